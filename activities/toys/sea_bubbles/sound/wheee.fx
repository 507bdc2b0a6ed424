# "Wheee!": a free creature's happy slide up, with a little wobble at the top.
length 0.55
lowpass 6000
tone f=520 to=1560 glide=0.32 attack=0.02 decay=0.2 wave=soft vibrato=7 depth=40
tone f=1040 to=3120 glide=0.32 attack=0.02 decay=0.12 gain=0.12
