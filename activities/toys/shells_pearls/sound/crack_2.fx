# Another shell tick, a little higher, with a second small chip after it.
length 0.24
lowpass 7500
tone f=2600 to=1900 glide=0.015 attack=0.001 decay=0.01 wave=soft
tone f=880 to=700 glide=0.04 attack=0.002 decay=0.03 wave=soft partials=2.7:0.3,5.1:0.12
tone f=2100 to=1600 glide=0.012 at=0.05 attack=0.001 decay=0.008 gain=0.45
