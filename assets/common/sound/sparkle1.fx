# Four little bells rising, like a wand's twinkle.
length 0.55
# High bells sound louder than their level shows, so these sit a little under the other effects.
peak -5
lowpass 8000
tone f=1319 at=0.00 attack=0.002 decay=0.10 partials=2.76:0.25,5.4:0.08
tone f=1568 at=0.06 attack=0.002 decay=0.10 partials=2.76:0.25,5.4:0.08 gain=0.9
tone f=2093 at=0.12 attack=0.002 decay=0.11 partials=2.76:0.22,5.4:0.06 gain=0.8
tone f=2637 at=0.18 attack=0.002 decay=0.14 partials=2.76:0.2 gain=0.7 vibrato=7 depth=15
