# A lower, rounder shell knock.
length 0.24
lowpass 6500
tone f=1900 to=1400 glide=0.015 attack=0.001 decay=0.012 wave=soft
tone f=640 to=520 glide=0.05 attack=0.002 decay=0.045 wave=soft partials=2.7:0.3,5.1:0.1
tone f=3000 at=0.01 attack=0.001 decay=0.006 gain=0.2
