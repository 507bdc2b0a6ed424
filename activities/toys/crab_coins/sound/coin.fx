# A coin caught: two bright bell notes leaping up, "ting-ting!", with a little shimmer after.
length 0.5
peak -4
lowpass 8500
tone f=1568 at=0.00 attack=0.002 decay=0.07 partials=2.76:0.3,5.4:0.08
tone f=2093 at=0.08 attack=0.002 decay=0.16 partials=2.76:0.25,5.4:0.06 vibrato=6 depth=12
tone f=3136 at=0.10 attack=0.002 decay=0.05 gain=0.15
