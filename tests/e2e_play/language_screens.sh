#!/usr/bin/env bash
# The screens of the game in the real window in both languages, played with real keys and
# clicks: the title, the new game's difficulty choice, the chapter's opening map, the command
# menu, the map menu, its status screen, the whole map, a forecast and the settings dialog.
# Three runs on a desktop of no language (LANG=C): without --lang, with --lang ja and with
# --lang en. The Japanese runs must be the same pixel for pixel; the English one must differ
# from them on every screen. A fourth run, in English, goes through the debug menu's chapter
# clears to the ending, which are only kept. The screenshots stay in OUT_DIR as
# NAME_{default,ja,en,en_end}.png.
#
# Each run is a step of its own, so that the runs can play at the same time, each on its own
# Xvfb; the step `compare` then compares the screenshots the first three left.
#
# Usage: language_screens.sh GAME_DIR OUT_DIR default|ja|en|en_end|compare
set -euo pipefail

game_dir=$1 out=$2 step=$3 check=language_screens.$3
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy LANG=C LC_ALL= LC_MESSAGES= LANGUAGE=
# shellcheck source=../e2e/harness.sh
source "$(dirname "$0")/../e2e/harness.sh"

press() {
  for k in "$@"; do
    xdotool keydown "$k" sleep 0.2 keyup "$k"
    sleep 0.25
  done
}

# Waits until the main window stands still, and keeps its client area (or a region of it).
keep_still() {  # NAME REGION
  wait_still "$main" 20 || fail "$1: the window never stood still"
  convert "$work/still.png" -crop "$2" +repage "$out/$1_$run.png"
}

# Of the frames of the next N looks (0.2 s apart), keeps the one whose REGION holds the most
# white; with "boxed", only frames with the ending's red box behind its text count (the text
# at its resting size, not one zoomed past the view).
keep_brightest() {  # NAME REGION N [boxed]
  local best=-1 white red
  for _ in $(seq "$3"); do
    alive || break  # the ending ends the program; a look at a window gone would wait for ever
    timeout 5 import -window "$main" -crop "$2" +repage "$work/region.png" 2>/dev/null || break
    white=$(convert "$work/region.png" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
    if [ "${4:-}" = boxed ]; then
      red=$(convert "$work/region.png" -fill black -opaque white -fill white -opaque red -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
      [ "$red" -gt 5000 ] || white=-1
    fi
    if [ "$white" -gt "$best" ]; then
      best=$white
      cp "$work/region.png" "$out/$1_$run.png"
    fi
    sleep 0.2
  done
  [ "$best" -gt 500 ] || fail "$1: no text was seen"
}

# Waits until the main loop of chapter N runs: its first pass names the chapter in the caption
# (in English), which the clear and the next chapter's title before it leave as it was.
wait_chapter() {  # N
  for _ in $(seq 300); do
    case "$(xdotool getwindowname "$main" 2>/dev/null)" in "Chapter $1 "*FPS) return 0 ;; esac
    alive || fail "the game ended before chapter $1"
    sleep 0.1
  done
  fail "chapter $1 did not start within 30 s"
}

play() {  # RUN [--lang X]
  run=$1
  shift
  rm -f "$out"/*_"$run".png  # a run that fails leaves none of its pictures to compare
  start_x 1280x1024
  copy_game
  (cd "$work/elsewhere" && exec "$work/game/tarvane" --scale 1 "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
  local title="" id w h
  for _ in $(seq 300); do
    for id in $(visible_windows "$game_pid"); do
      read -r w h < <(size_of "$id")
      [ "$w" = 400 ] && [ "$h" = 300 ] && title=$id
    done
    [ -n "$title" ] && break
    alive || fail "the game ended before its title window"
    sleep 0.1
  done
  [ -n "$title" ] || fail "no title window"
  wait_still "$title" || fail "the title never stood still"
  cp "$work/still.png" "$out/title_$run.png"
  click_changes "the first entry" "$title" 190 168
  click_changes "slot 1" "$title" 200 75
  wait_still "$title" || fail "the difficulty choice never stood still"
  cp "$work/still.png" "$out/new_game_$run.png"
  click_at "$title" 196 172  # NORMAL
  main=$(wait_window_width 791 30) || fail "no main window"
  read -r _ win_h < <(size_of "$main")
  mb=$((win_h - 543))
  wait_main_loop
  xdotool windowfocus --sync "$main"
  sleep 0.3
  local side="179x189+600+$((144 + mb))" client="791x543+0+$mb"
  if [ "$run" = en_end ]; then
    # A chapter's clear and the ending, in English (they move, so no two runs would catch the
    # same moment): the debug menu's この章を制圧 (F6) clears a chapter and shows the next one's
    # title, and the fifth clear is the ending. Of each, the frame with the most white is kept.
    press F6
    keep_brightest chapter_clear "$client" 40
    for c in 2 3 4 5; do
      wait_chapter "$c"
      press F6
    done
    keep_brightest ending "$client" 100 boxed
    return
  fi
  keep_still opening "$client"
  press x Up Up Up x
  keep_still command_menu "$client"
  press x  # wait
  press Up x
  keep_still map_menu "$client"
  press x  # the first entry: the status screen
  keep_still status "$side"
  press z
  press F5
  keep_still whole_map "$client"
  press x
  press z  # the map menu, which the whole map came back to, closes
  sleep 0.5
  # A forecast: the debug menu's 味方再行動 (F8) lets the leader walk twice more, beside the
  # bandit north-west of it, and attack. Nothing random is drawn before the fight.
  xdotool windowfocus --sync "$main"
  sleep 0.3
  press F8 Down x Up Up Up Up Left x
  sleep 1.5  # the walk
  press x F8 x Left Left Left Left Up x
  sleep 1.5
  press x x  # Attack, the first weapon
  keep_still forecast "$client"
  # The settings dialog: a bar entry of its own (Alt+S).
  local before dialog=""
  before=$(visible_windows "$game_pid")
  xdotool key alt+s
  for _ in $(seq 50); do
    dialog=$(visible_windows "$game_pid" | grep -vxF "$before" | head -1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "the settings dialog did not open"
  wait_still "$dialog" || fail "the settings dialog never stood still"
  cp "$work/still.png" "$out/settings_$run.png"
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

case $step in
  default) play default; exit 0 ;;
  ja) play ja --lang ja; exit 0 ;;
  en | en_end) play "$step" --lang en; exit 0 ;;
  compare) ;;
  *) fail "no step $step" ;;
esac

for s in title new_game opening command_menu map_menu status whole_map settings forecast; do
  same=$(pixels_differ "$out/${s}_default.png" "$out/${s}_ja.png")
  english=$(pixels_differ "$out/${s}_default.png" "$out/${s}_en.png")
  echo "$s: --lang ja differs from the default in $same pixels, --lang en in $english"
  [ "$same" = 0 ] || fail "$s: --lang ja is not the Japanese game pixel for pixel"
  [ "$english" != 0 ] || fail "$s: --lang en shows the Japanese screen"
done
echo "1 passed, 0 failed"
