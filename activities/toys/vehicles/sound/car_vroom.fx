# The little car's "vroom": a soft engine note that revs up and settles, with a quick putter in
# it, and a brighter edge on top so it carries on a phone speaker.
length 0.55
lowpass 3200
tone f=95 to=170 glide=0.22 attack=0.03 decay=0.4 wave=soft vibrato=22 depth=90 gain=1
tone f=190 to=340 glide=0.22 attack=0.03 decay=0.32 wave=soft vibrato=22 depth=90 gain=0.6
tone f=380 to=560 glide=0.2 attack=0.04 decay=0.18 vibrato=22 depth=120 gain=0.25
