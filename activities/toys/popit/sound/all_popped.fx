# Every bubble popped: a quick run of rising pops that ends in two soft bells.
length 0.6
peak -4
lowpass 7500
tone f=620 to=300 glide=0.04 at=0.00 attack=0.002 dur=0.09 decay=0.03 wave=soft
tone f=760 to=360 glide=0.04 at=0.06 attack=0.002 dur=0.09 decay=0.03 wave=soft
tone f=920 to=430 glide=0.04 at=0.12 attack=0.002 dur=0.09 decay=0.03 wave=soft
tone f=1100 to=520 glide=0.04 at=0.18 attack=0.002 dur=0.09 decay=0.03 wave=soft
tone f=1319 at=0.26 attack=0.003 decay=0.12 partials=2.76:0.22,5.4:0.06 gain=0.7
tone f=1976 at=0.34 attack=0.003 decay=0.16 partials=2.76:0.2 gain=0.6 vibrato=6 depth=12
