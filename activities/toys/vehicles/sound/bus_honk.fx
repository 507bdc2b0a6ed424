# The bus says "honk honk": two round, friendly horn blasts, a major third played together.
length 0.5
lowpass 2600
tone f=330 dur=0.18 attack=0.015 wave=triangle gain=0.8
tone f=415 dur=0.18 attack=0.015 wave=triangle gain=0.6
tone f=330 at=0.25 dur=0.22 attack=0.015 decay=0.2 wave=triangle gain=0.8
tone f=415 at=0.25 dur=0.22 attack=0.015 decay=0.2 wave=triangle gain=0.6
