#!/usr/bin/env bash
# The game's peak memory: VmHWM of the process after a new game started from the title by real
# key presses and 30 s of play with music on (moving units, fighting, ending turns), under a
# private Xvfb on a fresh copy of the game. A measurement, not a test: run it by hand on the
# optimised game, e.g.
#   tests/e2e/memory.sh build 3          # three runs with music
#   tests/e2e/memory.sh build 1 silent   # without any sound device: the game without its audio
#   tests/e2e/memory.sh build 3 music 2  # at 2x (1, 1.5 or 2; 1 when not given)
# Usage: memory.sh GAME_DIR [RUNS] [music | silent] [SCALE]
set -euo pipefail

game_dir=$1 runs=${2:-1} sound=${3:-music} scale=${4:-1}
check=memory
# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# SDL's dummy device takes the sound as a sound card would, in real time, and drops it: the
# music is rendered and played as on a desktop. A driver that does not exist opens no device.
if [ "$sound" = silent ]; then export SDL_AUDIODRIVER=no-such-driver; else export SDL_AUDIODRIVER=dummy; fi

press() {  # real key presses, each held 100 ms
  for k in "$@"; do
    xdotool keydown "$k" sleep 0.1 keyup "$k"
    sleep 0.3
  done
}
status() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$game_pid/status"; }

# The windows at the scale: the title 400 x 300 and the main window 791 pixels wide at 1x.
at_scale() { awk -v n="$1" -v s="$scale" 'BEGIN {print int(n * s + 0.5)}'; }
start_x 2560x1440  # room for the window at 2x
copy_game
for run in $(seq "$runs"); do
  rm -f "$work/game/data/"*.sav
  (cd "$work/elsewhere" && exec "$work/game/tarvane" --scale "$scale") >"$work/game.log" 2>&1 &
  game_pid=$!
  title=$(wait_window "$(at_scale 400)" "$(at_scale 300)" 30) || fail "no title window appeared within 30 s"
  wait_still "$title" || fail "the title window never showed a still picture"
  xdotool windowfocus --sync "$title"
  # The first confirm shows the mark on 最初から, the second takes it, the third the first
  # (empty) slot; down to NORMAL and confirm.
  press x x x Down x
  main=$(wait_window_width "$(at_scale 791)" 30 "$title") || fail "the main window did not appear after the title"
  wait_main_loop
  xdotool windowfocus --sync "$main"
  # Next unit, confirm it, walk it, confirm the cell and the first command (attack where an
  # enemy stands by, else wait), cancel whatever is left open; the last unit's move ends the
  # turn and the enemy phase plays.
  end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do press s x Right Right Down x x x z z; done
  alive || fail "the game ended during play"
  # With music the sound device's thread runs and nothing was reported unplayable.
  if [ "$sound" != silent ] && { ! grep -qx 'SDLAudioP[0-9]*' "/proc/$game_pid/task/"*/comm ||
                                 grep -q "cannot play\|soundfont" "$work/game.log"; }; then
    fail "the music did not play: $(cat "$work/game.log")"
  fi
  echo "run $run ($sound, ${scale}x): VmHWM $(status VmHWM) kB, VmRSS $(status VmRSS) kB after 30 s of play"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
