#!/bin/bash
# The real game in a real window: a click on the start screen's skip button starts it, so that it saves; it falls
# silent while another window has the focus, and sounds again when it has it back; and a second copy on the same
# saves says so in a message box, and exits once the player has read it.
# Run under an X server: window_test.sh GAME DRIVER
set -euo pipefail
game=$1 driver=$2
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$folder"' EXIT

fail() {
    echo "$*"
    exit 1
}

point=$(printf 'wait 5000\nfind button_skip_login\n' | "$driver" --save-dir "$folder/driver" 2>/dev/null)
[[ $point =~ \"point\":\[([0-9]+)[.0-9]*,([0-9]+) ]] || fail "no skip button: $point"
# The window will be 1000x600, which puts the stage at 800x600 with a margin of 100.
x=$((100 + BASH_REMATCH[1] * 800 / 1024)) y=$((BASH_REMATCH[2] * 600 / 768))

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

kill -TERM "$pid"
wait "$pid"
trap 'rm -rf "$folder"' EXIT
