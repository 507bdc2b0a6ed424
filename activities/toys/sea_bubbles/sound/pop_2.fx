# A higher pop, a little wetter: the leap and then a short sparkle ringing after it.
length 0.24
lowpass 7500
tone f=520 to=1560 glide=0.03 attack=0.002 decay=0.028 wave=soft
tone f=2100 to=2900 glide=0.02 attack=0.001 decay=0.01 gain=0.28
tone f=2349 at=0.03 attack=0.002 decay=0.05 gain=0.18 partials=2.76:0.2
