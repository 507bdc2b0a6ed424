# The submarine's "blub blub": bubbles of different sizes rising and popping, a low one first.
length 0.55
lowpass 6000
tone f=260 to=700 glide=0.07 dur=0.08 attack=0.006 decay=0.04 gain=0.9
tone f=420 to=1100 glide=0.06 at=0.1 dur=0.07 attack=0.005 decay=0.035 gain=0.7
tone f=330 to=900 glide=0.07 at=0.19 dur=0.08 attack=0.005 decay=0.04 gain=0.8
tone f=560 to=1400 glide=0.05 at=0.29 dur=0.06 attack=0.004 decay=0.03 gain=0.6
tone f=300 to=820 glide=0.07 at=0.37 dur=0.08 attack=0.005 decay=0.04 gain=0.75
tone f=480 to=1250 glide=0.05 at=0.46 dur=0.07 attack=0.004 decay=0.03 gain=0.55
