# The mermaid's tail swishing the water as a fish slips back into its row: a soft rising swirl.
length 0.45
lowpass 3800
tone f=260 to=520 glide=0.3 attack=0.04 decay=0.16 wave=soft vibrato=7 depth=45
tone f=390 to=780 glide=0.3 at=0.05 attack=0.04 decay=0.14 gain=0.45 wave=soft vibrato=7 depth=45
tone f=1040 to=1560 glide=0.12 at=0.28 attack=0.006 decay=0.05 gain=0.25
