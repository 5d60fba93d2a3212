#!/bin/bash
# The real game in a real window: a click on the start screen's skip button starts it, so that it saves.
# Run under an X server: window_test.sh GAME DRIVER
set -euo pipefail
game=$1 driver=$2
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$folder"' EXIT

point=$(printf 'wait 5000\nfind button_skip_login\n' | "$driver" --save-dir "$folder/driver" 2>/dev/null)
[[ $point =~ \"point\":\[([0-9]+)[.0-9]*,([0-9]+) ]] || { echo "no skip button: $point"; exit 1; }
# The window will be 1000x600, which puts the stage at 800x600 with a margin of 100.
x=$((100 + BASH_REMATCH[1] * 800 / 1024)) y=$((BASH_REMATCH[2] * 600 / 768))

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --save-dir "$folder/game" &
pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Vantrel$')
xdotool windowsize --sync "$window" 1000 600

save=$folder/game/Vantrel.json
[[ ! -e $save ]] || { echo "the game saved before it was started"; exit 1; }
for _ in {1..240}; do
    [[ -e $save ]] && break
    xdotool mousemove --window "$window" "$x" "$y" click 1 sleep 0.5
done
grep -q '"info"' "$save" || { echo "the click did not start the game"; exit 1; }

kill -TERM "$pid"
wait "$pid"
trap 'rm -rf "$folder"' EXIT
