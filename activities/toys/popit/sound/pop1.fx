# A silicone bubble giving way under a finger: a hollow "pok" that drops in pitch, with a tiny
# bright click on top. The four pops differ in pitch only, like bubbles of different sizes.
length 0.16
lowpass 6500
tone f=760 to=330 glide=0.045 attack=0.002 decay=0.03 wave=soft
tone f=1900 to=1200 glide=0.015 attack=0.001 decay=0.01 gain=0.3
