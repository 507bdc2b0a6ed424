# Two tiny pops on top of each other, the second one a hair later and higher: "p-pop".
length 0.24
lowpass 7000
tone f=460 to=1380 glide=0.03 attack=0.002 decay=0.025 wave=soft
tone f=600 to=1760 glide=0.03 at=0.045 attack=0.002 decay=0.03 wave=soft gain=0.8
tone f=2200 to=3000 glide=0.02 at=0.045 attack=0.001 decay=0.01 gain=0.25
