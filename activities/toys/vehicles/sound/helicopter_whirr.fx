# The helicopter's "whup whup whup": the rotor's soft thumps, quick and even, over a low
# hum, the last ones fading as it hovers.
length 0.56
lowpass 2400
tone f=220 attack=0.05 decay=0.4 wave=soft vibrato=11 depth=60 gain=0.2
tone f=170 to=95 glide=0.06 at=0.00 dur=0.08 attack=0.006 decay=0.03 wave=soft partials=2:0.6,3:0.3 gain=1.0
tone f=170 to=95 glide=0.06 at=0.09 dur=0.08 attack=0.006 decay=0.03 wave=soft partials=2:0.6,3:0.3 gain=0.9
tone f=170 to=95 glide=0.06 at=0.18 dur=0.08 attack=0.006 decay=0.03 wave=soft partials=2:0.6,3:0.3 gain=0.8
tone f=170 to=95 glide=0.06 at=0.27 dur=0.08 attack=0.006 decay=0.03 wave=soft partials=2:0.6,3:0.3 gain=0.7
tone f=170 to=95 glide=0.06 at=0.36 dur=0.08 attack=0.006 decay=0.03 wave=soft partials=2:0.6,3:0.3 gain=0.6
tone f=170 to=95 glide=0.06 at=0.45 dur=0.08 attack=0.006 decay=0.03 wave=soft partials=2:0.6,3:0.3 gain=0.5
