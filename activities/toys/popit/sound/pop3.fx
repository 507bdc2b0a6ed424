# A lower, rounder pop.
length 0.17
lowpass 6000
tone f=640 to=280 glide=0.05 attack=0.002 decay=0.034 wave=soft
tone f=1700 to=1050 glide=0.015 attack=0.001 decay=0.01 gain=0.3
