# A fish giggling: four quick bubbly plinks climbing, light and round.
length 0.5
lowpass 6000
tone f=520 to=640 glide=0.04 at=0.00 attack=0.003 decay=0.04 wave=soft
tone f=620 to=760 glide=0.04 at=0.08 attack=0.003 decay=0.04 wave=soft
tone f=740 to=900 glide=0.04 at=0.16 attack=0.003 decay=0.045 wave=soft
tone f=880 to=1080 glide=0.05 at=0.24 attack=0.003 decay=0.08 wave=soft vibrato=9 depth=30
