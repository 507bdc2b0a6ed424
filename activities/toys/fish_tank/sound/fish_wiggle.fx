# A happy wiggle: a wobbling tone that swims up and down and up again.
length 0.5
lowpass 4800
tone f=440 to=660 glide=0.2 attack=0.01 dur=0.45 decay=0.2 wave=soft vibrato=12 depth=80
tone f=880 to=1320 glide=0.2 attack=0.01 dur=0.45 decay=0.12 gain=0.2 vibrato=12 depth=80
