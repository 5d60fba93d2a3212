#!/bin/bash
# The real game in a real window: a click on the start screen's skip button starts it, so that it saves; it falls
# silent while another window has the focus, and sounds again when it has it back; a second copy on the same saves
# says so in a message box, and exits once the player has read it; and a press in the bar beside the stage is no
# tap where it is released.
# Run under an X server: window_test.sh GAME DRIVER
set -euo pipefail
game=$1 driver=$2
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$folder"' EXIT

fail() {
    echo "$*"
    exit 1
}

# Where the driver finds a clip, in the window's pixels and in stage units: the window will be 1000x600, which puts
# the stage at 800x600 with a margin of 100 on either side.
coproc driven { "$driver" --save-dir "$folder/driver" 2>/dev/null; }
locate() {
    local answer
    echo "wait 5000" >&"${driven[1]}" && read -r answer <&"${driven[0]}"
    echo "find $1" >&"${driven[1]}" && read -r answer <&"${driven[0]}"
    [[ $answer =~ \"point\":\[([0-9]+)[.0-9]*,([0-9]+) ]] || fail "no $1: $answer"
    echo "tap ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >&"${driven[1]}" && read -r _ <&"${driven[0]}"
    stage_x=${BASH_REMATCH[1]} stage_y=${BASH_REMATCH[2]}
    x=$((100 + stage_x * 800 / 1024)) y=$((stage_y * 600 / 768))
}
locate button_skip_login

# The disk driver writes what the game plays, as it plays it.
sound=$folder/sound.raw
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound "$game" --save-dir "$folder/game" &
pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Vantrel$')
xdotool windowsize --sync "$window" 1000 600

save=$folder/game/Vantrel.json
[[ ! -e $save ]] || fail "the game saved before it was started"
for _ in {1..240}; do
    [[ -e $save ]] && break
    xdotool mousemove --window "$window" "$x" "$y" click 1 sleep 0.5
done
grep -q '"info"' "$save" || fail "the click did not start the game"

# Whether the last half second of sound, in 32-bit floats on two channels at 44.1 kHz, could be heard.
heard() {
    sleep 1.5
    tail -c $((44100 * 2 * 4 / 2)) "$sound" | od -An -v -f |
        awk '{ for (i = 1; i <= NF; ++i) if ($i > 0.01 || $i < -0.01) loud = 1 } END { exit !loud }'
}

# The map's music plays while the window has the focus.
xdotool windowfocus --sync "$window"
heard || fail "the map is silent"

# A message box has neither a class nor a name that xdotool can match: it is the window that is new.
windows() {
    xdotool search --onlyvisible --maxdepth 1 --class '' | sort
}
before=$(windows)
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --save-dir "$folder/game" 2>"$folder/second" &
second=$!
box=
for _ in {1..240}; do
    box=$(comm -13 <(echo "$before") <(windows))
    [[ -n $box ]] && break
    sleep 0.5
done
[[ -n $box ]] || fail "a second copy showed no message"
xdotool windowfocus --sync "$box"
! heard || fail "the game plays on in the background"

xdotool key Return
code=0
wait "$second" || code=$?
((code == 1)) || fail "the second copy ended with $code"
grep -q "already running" "$folder/second" || fail "the second copy said: $(cat "$folder/second")"

xdotool windowfocus --sync "$window"
heard || fail "the sound did not come back with the focus"

energy() {
    grep -o '"energy":[0-9][0-9]*' "$save" | cut -d: -f2
}
locate button_skip
xdotool mousemove --window "$window" "$x" "$y" click 1 sleep 4
locate level_0
# The row keeps the latest press that it saw, off the cards, ...
xdotool mousemove --window "$window" "$((x - 250))" "$y" click 1 sleep 1
# ... while the game never hears of one in the bar.
xdotool mousemove --window "$window" 50 "$y" mousedown 1 sleep 0.2 mousemove --window "$window" "$x" "$y" \
    sleep 0.2 mouseup 1 sleep 3
[[ $(energy) == 15 ]] || fail "a release on the card that was pressed in the bar spent a heart"
xdotool mousemove --window "$window" "$x" "$y" click 1 sleep 3
[[ $(energy) == 14 ]] || fail "a click on the card started no level"

kill -TERM "$pid"
wait "$pid"
trap 'rm -rf "$folder"' EXIT
