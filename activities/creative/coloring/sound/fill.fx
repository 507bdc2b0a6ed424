# A soft wet "bloop" as paint fills a shape: a round drop that dips, then a little bubble rising
# out of it; warm and short, so a run of fills never tires.
length 0.34
lowpass 4200
tone f=520 to=260 glide=0.07 attack=0.004 decay=0.08 wave=soft
tone f=300 to=640 glide=0.09 at=0.05 attack=0.006 decay=0.06 gain=0.55
tone f=1040 to=1500 glide=0.05 at=0.07 attack=0.003 decay=0.025 gain=0.12
