# Junk caught: a soft round "boop" sliding down, more a shrug than a buzzer.
length 0.4
# Low and round, it carries more than its peak shows; a little under the other effects.
peak -5
lowpass 3000
tone f=392 to=262 glide=0.22 attack=0.01 decay=0.16 wave=soft
tone f=196 to=131 glide=0.22 attack=0.01 decay=0.12 gain=0.35 wave=soft
