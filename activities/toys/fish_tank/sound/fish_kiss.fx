# A fish's kiss on the glass: two quick smacks, the second higher.
length 0.32
lowpass 6500
tone f=1400 to=700 glide=0.03 attack=0.002 decay=0.03 wave=soft
tone f=1700 to=850 glide=0.03 at=0.13 attack=0.002 decay=0.04 wave=soft
tone f=3400 to=1700 glide=0.02 at=0.13 attack=0.002 decay=0.015 gain=0.2
