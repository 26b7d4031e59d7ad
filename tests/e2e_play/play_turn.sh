#!/usr/bin/env bash
# One scripted turn of chapter 1 in the real game, played as a player would: a new game through
# the title window with the mouse, then real key presses of 200 ms, as a player presses, to
# select the leader, move it, wait, end the turn through the map menu, watch the enemy phase and
# the next player phase, save with F2, read the fight log with F10, change the map, load with
# F4, look at the whole map with F5 and cycle the colours with the "情　報" label. The game looks
# at the keyboard every 100 ms, so each press is seen by two looks: it must still act once (the
# leader ends three cells up after three presses of Up). Checks use screenshots and the save file.
#
# Usage: play_turn.sh GAME_DIR OUT_DIR
#   GAME_DIR the build folder holding tarvane, data/, wav/, BGM*.mid, Help.html
#   OUT_DIR  where the screenshots are left
# Runs its own Xvfb on a free display and a copy of the game in a temporary folder, so no save
# file lands in the build folder.
# shellcheck source=play_start.sh
source "$(dirname "$0")/play_start.sh" "$@"

# ---- Start ------------------------------------------------------------------------------------

# At 1x, the window's own size, which the clicks and screenshots below count in.
(cd "$work/elsewhere" && exec "$work/game/tarvane" --scale 1) >"$work/game.log" 2>&1 &
game_pid=$!

windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null || true; }

# ---- Title: a new NORMAL game in slot 1 -------------------------------------------------------
step "title window"
main="" title=""
for _ in $(seq 300); do
  for id in $(windows); do
    read -r w h < <(size_of "$id")
    [ "$w" = 791 ] && main=$id
    [ "$w" = 400 ] && [ "$h" = 300 ] && title=$id
  done
  [ -n "$main$title" ] && break
  alive || fail "the game ended before any window appeared"
  sleep 0.1
done
if [ -n "$title" ]; then
  wait_still "$title" || fail "the title window never showed a still picture"  # the fade-in
  cp "$work/still.png" "$out/play_title.png"
  click_changes "最初から" "$title" 190 168
  click_changes "slot 1" "$title" 200 75  # empty in the fresh copy
  wait_still "$title" || fail "the difficulty choice never showed a still picture"
  cp "$work/still.png" "$out/play_difficulty.png"
  click_at "$title" 196 172  # "NORMAL"
  for _ in $(seq 300); do
    for id in $(windows); do
      read -r w h < <(size_of "$id")
      [ "$w" = 791 ] && main=$id
    done
    [ -n "$main" ] && break
    alive || fail "the game ended after the title"
    sleep 0.1
  done
fi
[ -n "$main" ] || fail "the main window did not appear"
read -r win_w win_h < <(size_of "$main")
mb=$((win_h - 543))  # the menu bar above the 791 x 543 client area
wait_main_loop  # after the opening mosaic and the chapter title
alive || fail "the game ended after opening its window"

[ -f "$save" ] || fail "a new game wrote no save1.sav"
[ "$(turn_in_save)" = 1 ] || fail "the new game's save holds turn $(turn_in_save)"
read -r leader_x leader_y < <(leader_in_save)

# ---- Helpers for keys and pictures ------------------------------------------------------------
xdotool windowfocus --sync "$main"
sleep 0.3
shot() { import -window "$main" "$out/play_$1.png"; }
map_view="576x512+0+$mb"
message_window="179x189+600+$((144 + mb))"
# Pixels that differ between two screenshots inside a region.
changed() {
  convert "$out/play_$1.png" -crop "$3" +repage "$work/a.png"
  convert "$out/play_$2.png" -crop "$3" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1 || true
}
# Takes screenshot NAME2 until at least MIN pixels of REGION differ from NAME1 (for up to
# 10 s, so that a busy machine only makes the check slower).
expect_change() {  # NAME1 NAME2 REGION MIN WHAT
  local n
  for _ in $(seq 40); do
    shot "$2"
    n=$(changed "$1" "$2" "$3")
    [ "${n%.*}" -ge "$4" ] && break
    alive || fail "the game ended"
    sleep 0.25
  done
  echo "   $5: $n pixels changed"
  [ "${n%.*}" -ge "$4" ] || fail "$5: only $n pixels changed"
}
# Takes screenshot NAME2 until at most MAX pixels of REGION differ from NAME1 (up to 20 s).
expect_same() {  # NAME1 NAME2 REGION MAX WHAT
  local n
  for _ in $(seq 80); do
    shot "$2"
    n=$(changed "$1" "$2" "$3")
    [ "${n%.*}" -le "$4" ] && break
    alive || fail "the game ended"
    sleep 0.25
  done
  echo "   $5: $n pixels differ"
  [ "${n%.*}" -le "$4" ] || fail "$5: $n pixels differ"
}
white_in() {  # FILE REGION: count of white pixels
  convert "$1" -crop "$2" +repage -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
pixel() { convert "$out/play_$1.png" -format "%[pixel:p{$2,$3}]" info:; }

# ---- Turn 1 -----------------------------------------------------------------------------------
shot start
step "threat view on and off with F9"
press F9
expect_change start threat_on "$map_view" 2000 "F9 marks the cells the enemy can strike"
grep -rqs --include=settings.ini '^threatview=true' "$work" || fail "the threat view is not kept in settings.ini"
press F9
expect_same start threat_off "$map_view" 0 "F9 again takes the marks away"

step "select the leader"
press x
expect_change start selected "$map_view" 500 "range marks around the leader"

step "move it three cells up and open the command menu"
press Up Up Up x
expect_change selected command_menu "$message_window" 300 "the command menu in the message window"

step "wait"
press x
expect_change command_menu waited "$map_view" 100 "the leader drawn as having acted"
expect_change command_menu waited "$message_window" 300 "the command menu closed"

step "open the map menu, close it, open it again, end the turn"
press Up  # an empty cell: nothing in the message window
sleep 0.5
shot empty_cell
press x
expect_change empty_cell map_menu "$message_window" 300 "the map menu"
press z
expect_same empty_cell map_menu_closed "$message_window" 0 "the message window after the map menu closed"
press x
expect_change empty_cell map_menu "$message_window" 300 "the map menu again"
press Up  # the hand wraps to "ターン終了"
xdotool keydown x sleep 0.2 keyup x
banner=0 player_banner=0
for i in $(seq 150); do
  import -window "$main" "$work/frame.png"
  # "ENEMY PHASE" and "PLAYER PHASE" at y 200 of the map view, "ターン数　2" below the latter.
  [ "$(white_in "$work/frame.png" "400x50+130+$((200 + mb))")" -ge 300 ] && {
    banner=1
    cp "$work/frame.png" "$out/play_banner_$i.png"
  }
  [ "$(white_in "$work/frame.png" "200x50+200+$((260 + mb))")" -ge 150 ] && {
    player_banner=1
    cp "$work/frame.png" "$out/play_player_phase.png"
    break
  }
  alive || fail "the game ended during the enemy phase"
done
[ "$banner" = 1 ] || fail "no phase banner was seen on the map view"
echo "   phase banner seen; player phase banner seen: $player_banner"

step "save the new turn with F2"
for _ in $(seq 60); do
  press F2
  [ "$(turn_in_save)" = 2 ] && break
  sleep 0.5
done
[ "$(turn_in_save)" = 2 ] || fail "after the enemy phase, F2 saved turn $(turn_in_save) instead of 2"
read -r x y < <(leader_in_save)
echo "   leader from ($leader_x, $leader_y) to ($x, $y) by three presses of Up"
[ "$x,$y" = "$leader_x,$((leader_y - 3))" ] || fail "three presses of Up moved the leader to ($x, $y)"
sleep 2  # "SAVEしました。" stays 1.5 s unless a key is pressed
shot turn2
[ "$player_banner" = 1 ] || expect_change waited turn2 "$map_view" 500 "the map of the new turn"

step "the fight log with F10"
press F10
expect_change turn2 fight_log "$map_view" 5000 "the fight log over the map view"
press z
expect_same turn2 fight_log_closed "$map_view" 0 "the map view after the fight log closed"

step "move the leader, then load with F4"
press x Up x
sleep 1  # the walk
press x  # "待機"
expect_change turn2 moved "$map_view" 100 "the leader moved"
press F4
sleep 1  # the closing mosaic
expect_same turn2 loaded "$map_view" 200 "the map view after F4 against the saved turn"
sleep 1  # the panels after the load
shot loaded

step "whole map with F5"
press F5
legend="200x100+580+$((20 + mb))"
expect_change loaded whole_map "$legend" 200 "the whole-map legend"
expect_change loaded whole_map "$map_view" 5000 "the shrunk map"
press z
expect_same loaded whole_map_closed "$map_view" 200 "the map view after leaving the whole map"

step "the colour label"
before=$(pixel whole_map_closed 775 $((144 + mb + 185)))
click_at "$main" 690 $((128 + mb + 7))
for _ in $(seq 40); do
  shot colours
  after=$(pixel colours 775 $((144 + mb + 185)))
  [ "$before" != "$after" ] && break
  sleep 0.25
done
echo "   message window background: $before -> $after"
[ "$before" != "$after" ] || fail "clicking \"情　報\" did not change the colours"

alive || fail "the game ended during the play"
echo "PASS (one turn of chapter 1 played; screenshots in $out)"
