# A creature giggling "hee-hee-hee": three bright little chirps, each bending down.
length 0.5
lowpass 6500
tone f=1180 to=940 glide=0.07 at=0.00 dur=0.1 attack=0.004 decay=0.05 wave=soft
tone f=1250 to=990 glide=0.07 at=0.13 dur=0.1 attack=0.004 decay=0.05 wave=soft
tone f=1320 to=1040 glide=0.08 at=0.26 attack=0.004 decay=0.08 wave=soft vibrato=11 depth=35
