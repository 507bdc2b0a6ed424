# The bubble's pop: a quick round "pok" that leaps up in pitch, with a tiny bright tick on top.
length 0.2
lowpass 7000
tone f=420 to=1300 glide=0.035 attack=0.002 decay=0.03 wave=soft
tone f=1800 to=2600 glide=0.02 attack=0.001 decay=0.012 gain=0.3
tone f=900 to=1800 glide=0.05 at=0.01 attack=0.003 decay=0.04 gain=0.35
