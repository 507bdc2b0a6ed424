# The boat's horn, "toot toooot": a short blast and a long one, low and mellow like a tugboat's.
length 0.58
lowpass 1800
tone f=196 dur=0.14 attack=0.02 wave=triangle gain=0.9
tone f=294 dur=0.14 attack=0.02 wave=soft gain=0.4
tone f=196 at=0.2 dur=0.38 attack=0.03 decay=0.5 wave=triangle vibrato=5 depth=12 gain=0.9
tone f=294 at=0.2 dur=0.38 attack=0.03 decay=0.5 wave=soft vibrato=5 depth=12 gain=0.4
