#!/usr/bin/env bash
# Saves written in the middle of play, continued from the title in the real window: a new game,
# the leader selected and walked one cell, the whole map (F5) and back with a direction, F2;
# then, in the continued game, 味方再行動 (F8) up to turn 100 and once more and the debug menu's
# save (F7), and F2. After each save the game is ended and started again, and the slot is
# continued from the title into the main window. Real keys and clicks; checks use the save file
# and the windows.
#
# Usage: save_continue.sh GAME_DIR OUT_DIR
#   GAME_DIR the build folder holding tarvane, data/, wav/, BGM*.mid, Help.html
#   OUT_DIR  where the screenshots are left
# shellcheck source=play_start.sh
source "$(dirname "$0")/play_start.sh" "$@"

run_game() {  # at 1x, the window's own size, which the clicks count in
  (cd "$work/elsewhere" && exec "$work/game/tarvane" --scale 1) >>"$work/game.log" 2>&1 &
  game_pid=$!
}
end_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
unit_on_cell() { od -An -tu1 -j$((2 * (48 * $2 + $1) + 1)) -N1 "$save" | tr -d ' '; }  # X Y
# Every write replaces the file by a new one (written beside it, then renamed over it): a new
# inode. Waits up to 10 s for one after `mark`.
mark() { written_before=$(stat -c %i "$save"); }
wait_saved() {
  for _ in $(seq 100); do
    [ "$(stat -c %i "$save")" != "$written_before" ] && return 0
    alive || fail "the game ended"
    sleep 0.1
  done
  fail "$1 wrote no save"
}
# A fresh start of the game, slot 1 continued from the title with the mouse: the main window
# must come up and its loop run (a file the game cannot read keeps the title, with a message).
continue_slot_1() {
  run_game
  local title
  title=$(wait_window 400 300 30) || fail "no title window appeared"
  wait_still "$title" || fail "the title window never showed a still picture"
  click_changes "続きから" "$title" 190 216
  wait_still "$title" || fail "the slot list never showed a still picture"
  cp "$work/still.png" "$out/continue_$1_slots.png"
  click_at "$title" 200 75  # slot 1
  main=$(wait_window_width 791 30 "$title") || fail "$1: slot 1 was not continued into the main window"
  wait_main_loop
  import -window "$main" "$out/continue_$1.png"
  xdotool windowfocus --sync "$main"
  sleep 0.3
}

step "a new game"
run_game
through_title 791
wait_main_loop
[ -f "$save" ] || fail "a new game wrote no save1.sav"
read -r leader_x leader_y < <(leader_in_save)
xdotool windowfocus --sync "$main"
sleep 0.3

step "select the leader, walk one cell up, the whole map and back, F2"
mark
press x Up x  # the command menu opens where it stands now
sleep 1
press F5
sleep 1
press Down
sleep 0.5
press F2
wait_saved "F2 after the walk"
[ "$(leader_in_save)" = "$leader_x $leader_y" ] || fail "the save holds the leader at $(leader_in_save), not where it started ($leader_x $leader_y)"
[ "$(unit_on_cell "$leader_x" "$leader_y")" = 1 ] || fail "the save's unit layer has no leader on its cell"
import -window "$main" "$out/saved_mid_action.png"
end_game

step "continue it from the title"
continue_slot_1 mid_action

step "味方再行動 (F8) up to turn 100, then once more, and the debug menu's save (F7)"
for _ in $(seq 99); do xdotool key F8; sleep 0.1; done
sleep 1
mark
xdotool key F7
wait_saved "F7 at turn 100"
[ "$(turn_in_save)" = 100 ] || fail "F7 after 99 presses of F8 saved turn $(turn_in_save), not 100"
xdotool key F8
sleep 1
mark
xdotool key F7
wait_saved "F7 at turn 101"
[ "$(turn_in_save)" = 101 ] || fail "F7 after F8 at turn 100 saved turn $(turn_in_save), not 101"
cp "$save" "$work/f7.sav"
mark
press F2  # 味方再行動 allows saving again
wait_saved "F2 at turn 101"
cmp -s "$save" "$work/f7.sav" || fail "F2 saved another state than F7 just before"
grep -q "not written" "$work/game.log" && fail "the game refused one of its own saves"
end_game

step "continue turn 101 from the title"
continue_slot_1 turn_101
[ "$(turn_in_save)" = 101 ] || fail "continuing changed the save"
end_game
echo "PASS"
