# A tiny squeak of surprise: up and straight back down, light as a toy.
length 0.24
lowpass 7000
tone f=1400 to=2100 glide=0.05 attack=0.004 dur=0.07 decay=0.05 wave=soft
tone f=2100 to=1500 glide=0.08 at=0.07 attack=0.003 decay=0.05 wave=soft
