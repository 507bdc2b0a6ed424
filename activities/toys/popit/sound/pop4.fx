# The highest, smallest pop.
length 0.15
lowpass 7000
tone f=1020 to=460 glide=0.04 attack=0.002 decay=0.026 wave=soft
tone f=2500 to=1600 glide=0.012 attack=0.001 decay=0.009 gain=0.3
