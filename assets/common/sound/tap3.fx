# A soft wooden plink; the four taps sit on a pentatonic scale so any run of taps sounds tuned.
length 0.3
lowpass 6500
tone f=1319 attack=0.002 decay=0.07 wave=soft partials=4:0.12
tone f=2638 attack=0.001 decay=0.012 gain=0.12
tone f=660 attack=0.003 decay=0.05 gain=0.35
