# A pop a little higher than the first.
length 0.16
lowpass 6500
tone f=880 to=390 glide=0.045 attack=0.002 decay=0.03 wave=soft
tone f=2200 to=1400 glide=0.015 attack=0.001 decay=0.01 gain=0.3
