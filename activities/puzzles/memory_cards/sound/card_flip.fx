# A soft papery "fwip" as a card turns: a quick rising rustle (tones wobbled so fast that they
# blur into a hiss) over a light body, all gone in a tenth of a second.
length 0.16
lowpass 5500
tone f=2400 to=4200 glide=0.07 attack=0.012 decay=0.025 vibrato=170 depth=700 gain=0.5
tone f=1500 to=3000 glide=0.07 attack=0.010 decay=0.03 vibrato=230 depth=900 gain=0.45
tone f=420 to=900 glide=0.05 attack=0.006 decay=0.025 wave=soft gain=0.35
