# The plane flies past: a propeller's buzz (a low note fluttered fast) under a "neeow" that swoops
# down as it goes by.
length 0.58
lowpass 4000
tone f=150 to=120 attack=0.06 decay=0.35 wave=soft vibrato=32 depth=140 gain=0.8
tone f=900 to=420 glide=0.5 attack=0.08 decay=0.25 vibrato=9 depth=30 gain=0.45
tone f=1350 to=630 glide=0.5 attack=0.08 decay=0.18 gain=0.15
