# A soft round "boop" as a piece settles back: it dips a little and rings out warm, never a buzz.
length 0.32
lowpass 4500
tone f=659 to=554 glide=0.09 attack=0.006 decay=0.09 wave=soft
tone f=1318 to=1107 glide=0.09 attack=0.004 decay=0.03 gain=0.1
