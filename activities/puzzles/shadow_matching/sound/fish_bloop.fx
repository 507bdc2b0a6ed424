# A fish's "bloop": a soft drop that bounces back up, like a bubble leaving a mouth.
length 0.36
lowpass 4500
tone f=620 to=300 glide=0.09 attack=0.005 dur=0.12 decay=0.08 wave=soft
tone f=300 to=760 glide=0.1 at=0.1 attack=0.006 decay=0.09 wave=soft
tone f=600 to=1520 glide=0.1 at=0.1 attack=0.006 decay=0.04 gain=0.15
