press 400 300
release 400 300
wheel -1
inputs press 10 10 release 10 10 key 72 wheel 2
window 844 390
window 1e10 1e10
shot a.png
reload
savefile none
frame
answer_base64 QW5uDQ==
savefile base64 W3NhdmUxXQpwbGF5ZXJfbmFtZT0i/yIK
