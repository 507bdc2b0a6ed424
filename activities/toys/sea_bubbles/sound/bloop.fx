# "Bloop": a round drop in pitch that bounces up once, like a jelly wobbling.
length 0.34
lowpass 4500
tone f=700 to=380 glide=0.08 attack=0.004 dur=0.11 decay=0.07 wave=soft
tone f=380 to=860 glide=0.09 at=0.1 attack=0.005 decay=0.08 wave=soft
