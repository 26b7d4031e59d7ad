# Shared by the scripted play checks, sourced with their arguments (GAME_DIR OUT_DIR): the
# harness, a private Xvfb, a fresh copy of the game and its first save file, real key presses,
# and the fields of the save file that the checks read.
set -euo pipefail

game_dir=$1 out=$2
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
# shellcheck source=../e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"

step() { echo "-- $*"; }

start_x 1280x1024
copy_game
save="$work/game/data/save1.sav"

press() {  # real key presses, each held 200 ms, shorter than the first repeat delay
  for k in "$@"; do
    # One xdotool for both, so that starting a second one on a busy machine cannot stretch
    # the press past the delay.
    xdotool keydown "$k" sleep 0.2 keyup "$k"
    sleep 0.25
  done
}
turn_in_save() { od -An -tu2 -j10469 -N2 "$save" | tr -d ' '; }
leader_in_save() { od -An -tu1 -j4656 -N2 "$save" | awk '{print $1, $2}'; }  # unit 1's X and Y
