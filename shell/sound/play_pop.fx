# The play button: a round, bubbly pop that rises a little.
length 0.35
lowpass 7000
tone f=392 to=784 glide=0.08 attack=0.003 decay=0.12 wave=soft partials=3:0.2
tone f=1568 attack=0.001 decay=0.03 gain=0.15 at=0.05
