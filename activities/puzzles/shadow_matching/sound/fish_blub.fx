# A happy fish: "blub-blub", two round bubbles rising one after the other.
length 0.4
lowpass 5000
tone f=320 to=660 glide=0.06 attack=0.004 decay=0.06 wave=soft
tone f=640 to=1320 glide=0.06 attack=0.004 decay=0.03 gain=0.2
tone f=400 to=820 glide=0.06 at=0.14 attack=0.004 decay=0.07 wave=soft
tone f=800 to=1640 glide=0.06 at=0.14 attack=0.004 decay=0.03 gain=0.2
