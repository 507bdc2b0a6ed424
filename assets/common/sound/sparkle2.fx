# Bells falling and shimmering, a softer twinkle.
length 0.55
# High bells sound louder than their level shows, so these sit a little under the other effects.
peak -5
lowpass 8000
tone f=2637 at=0.00 attack=0.002 decay=0.09 partials=2.76:0.2 gain=0.7
tone f=2349 at=0.05 attack=0.002 decay=0.09 partials=2.76:0.2 gain=0.75
tone f=1976 at=0.10 attack=0.002 decay=0.10 partials=2.76:0.22,5.4:0.06 gain=0.8
tone f=1568 at=0.15 attack=0.002 decay=0.15 partials=2.76:0.25,5.4:0.08 vibrato=6 depth=20
