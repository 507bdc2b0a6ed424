# "Blub-blub": two low round bubbles from a creature's mouth, the second one higher.
length 0.38
lowpass 4000
tone f=240 to=520 glide=0.07 at=0.00 attack=0.004 decay=0.07 wave=soft
tone f=300 to=640 glide=0.07 at=0.16 attack=0.004 decay=0.08 wave=soft
tone f=600 to=1280 glide=0.07 at=0.16 attack=0.004 decay=0.03 gain=0.15
