# Two chimes a fifth apart with a quick shimmer between, like a star lighting up.
length 0.55
# High bells sound louder than their level shows, so these sit a little under the other effects.
peak -5
lowpass 8000
tone f=1760 at=0.00 attack=0.002 decay=0.12 partials=2.76:0.25,5.4:0.08
tone f=3520 at=0.04 attack=0.002 decay=0.03 gain=0.25
tone f=4186 at=0.08 attack=0.002 decay=0.03 gain=0.2
tone f=2637 at=0.11 attack=0.002 decay=0.16 partials=2.76:0.2 gain=0.85 vibrato=7 depth=18
