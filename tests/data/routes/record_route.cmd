# A route for the record-and-replay tests: a new game through the look and the
# name prompt, a restart, then continue at the saved chapter 2 through its choice.
tick 600
tap 400 300
tick 30
tap button_newgame
tick 5
tap 400 300
tap 400 300
tap player_look_choose
tap button_confirm_look
tick 2
answer Zoë "Q" Smith
tap 400 300
tick 20
key 8
tick 600
tap 400 300
tick 30
tap button_continue
tick 5
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tap 400 300
tick 3
tap button_choice_b
tick 12
press 400 300
tick 3
release 400 300
inputs press 400 300 release 400 300 key 67
tick 100
