# A bubble's "bloop" rising: a quick upward sweep that fades.
length 0.25
lowpass 6000
tone f=380 to=1150 glide=0.07 attack=0.003 decay=0.06
tone f=760 to=2300 glide=0.07 attack=0.003 decay=0.03 gain=0.1
