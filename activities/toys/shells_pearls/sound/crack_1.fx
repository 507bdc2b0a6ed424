# A tap on the big shell: a crisp little "tick-tock" of shell, bright on top, woody below.
length 0.22
lowpass 7500
tone f=2300 to=1700 glide=0.015 attack=0.001 decay=0.01 wave=soft
tone f=760 to=620 glide=0.04 attack=0.002 decay=0.035 wave=soft partials=2.7:0.3,5.1:0.12
tone f=3400 at=0.012 attack=0.001 decay=0.006 gain=0.25
