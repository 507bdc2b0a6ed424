# A lower, rounder pop, like a big bubble letting go.
length 0.22
lowpass 6000
tone f=330 to=1050 glide=0.045 attack=0.002 decay=0.036 wave=soft
tone f=1500 to=2200 glide=0.025 attack=0.001 decay=0.014 gain=0.3
tone f=700 to=1400 glide=0.05 at=0.015 attack=0.003 decay=0.045 gain=0.3
