# A soft phone-key beep: two sine tones a fifth apart, a gentle start and a short ring-out.
length 0.16
lowpass 5000
tone f=784 attack=0.006 decay=0.07 wave=soft
tone f=1175 attack=0.006 decay=0.06 gain=0.6
