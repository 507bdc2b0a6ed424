# A fish blowing one big bubble that pops: a low swell and a bright little pop.
length 0.42
lowpass 5200
tone f=180 to=340 glide=0.22 attack=0.03 dur=0.24 decay=0.12 wave=soft
tone f=900 to=1900 glide=0.03 at=0.24 attack=0.003 decay=0.04 wave=soft
tone f=1900 to=2600 glide=0.03 at=0.24 attack=0.003 decay=0.025 gain=0.3
