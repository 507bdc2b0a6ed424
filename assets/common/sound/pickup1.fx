# A light rising "bwip": the piece lifts into the finger.
length 0.22
lowpass 6000
tone f=440 to=880 glide=0.08 attack=0.004 decay=0.07 wave=soft
tone f=880 to=1760 glide=0.08 attack=0.004 decay=0.04 gain=0.15
