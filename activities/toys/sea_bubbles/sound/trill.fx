# A bubbly trill: five quick round notes climbing a happy scale.
length 0.5
lowpass 6000
tone f=659 at=0.00 dur=0.07 attack=0.003 decay=0.035 wave=soft
tone f=784 at=0.07 dur=0.07 attack=0.003 decay=0.035 wave=soft
tone f=880 at=0.14 dur=0.07 attack=0.003 decay=0.035 wave=soft
tone f=1047 at=0.21 dur=0.07 attack=0.003 decay=0.035 wave=soft
tone f=1319 at=0.28 attack=0.003 decay=0.08 wave=soft vibrato=8 depth=25
