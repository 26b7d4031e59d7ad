#!/usr/bin/env bash
# End-to-end checks of the real game in a real X window. Each check starts its own Xvfb on a
# free display, runs a copy of the built game (so that the player's saves and lock file in the
# build folder are never touched) from another current directory, and drives it with real
# X input events through xdotool.
#
# Usage: e2e.sh CHECK GAME_DIR XCLOSE OUT_DIR
#   CHECK    window | narrow_screen | second_copy | keys | version_dialog | close | terminate |
#            idle_cpu | missing_data | title_close | help_document | command_line | scale |
#            scale_depth16 | scale_click | scale_dpr2 | fullscreen | scale_kept | command_line | settings_keys
#            | key_latency (a measurement, not a test: run it by hand on the optimised game, e.g.
#            tests/e2e/e2e.sh key_latency build build/tools-bin/e2e_xclose /tmp/latency) |
#            scale_fit | scale_screen | help_scale
#   GAME_DIR the build folder holding tarvane, data/, wav/, BGM*.mid, Help.html
#   XCLOSE   the helper that asks a window to close (WM_DELETE_WINDOW)
#   OUT_DIR  where screenshots are written
set -euo pipefail

check=$1 game_dir=$2 xclose=$3 out=$4
picture_check="$(dirname "$xclose")/e2e_picture_check"
mkdir -p "$out"
# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# The checks of the window at its own size run it at 1x: by default the game takes the largest
# scale that fits the screen.
game_args=(--scale 1)

start_game() {
  # The desktop's document opener is a stand-in that notes what it was asked to open.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  (cd "$work/elsewhere" && PATH="$work/bin:$PATH" exec "$work/game/tarvane" "${game_args[@]}") >"$work/game.log" 2>&1 &
  game_pid=$!
}

# Starts the game and brings it to its main window, $1 pixels wide (through the title window
# when it comes first; its size $2 x $3 when not 400 x 300).
open_main_window() {
  copy_game
  start_game
  through_title "$@"
}

focus() {
  xdotool windowfocus --sync "$1"
  sleep 0.2
}

# Opens the game menu with its mnemonic (Alt+G) and checks that its pop-up appears, then
# closes it again with Escape. This fails when the window has no menu bar or is hung.
check_menu_opens() {
  local before after id w h found=""
  focus "$main"
  before=$(visible_windows "$game_pid" | wc -l)
  xdotool key alt+g
  for _ in $(seq 50); do
    for id in $(visible_windows "$game_pid"); do
      [ "$id" = "$main" ] && continue
      read -r w h < <(size_of "$id")
      # The game menu: seven entries and two separators, well above 60 pixels high.
      [ "$h" -gt 60 ] && found=$id
    done
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || fail "Alt+G opened no game menu (the window has no menu bar, or does not answer)"
  import -window root "$out/${check}_menu_open.png"
  xdotool key Escape
  for _ in $(seq 50); do
    after=$(visible_windows "$game_pid" | wc -l)
    [ "$after" -le "$before" ] && return 0
    sleep 0.1
  done
  fail "the game menu did not close on Escape"
}

# The help window, once F1 has shown it: the game's window titled with Help.html's title.
find_help() {
  help=""
  for _ in $(seq 50); do
    for id in $(visible_windows "$game_pid"); do
      [ "$(xdotool getwindowname "$id")" = "WAR Tarvane ゲームの説明" ] && help=$id
    done
    [ -n "$help" ] && break
    sleep 0.1
  done
}

colour_count() { convert "$1" -format '%k' info:; }

# Process CPU time (user + system) in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

if [ "$check" = command_line ]; then
  # The program itself answers --version, --help and a mistyped option without any display, and
  # without a display says so in one line instead of aborting.
  copy_game
  run_bare() {  # status, standard output and standard error of the game with no display at all
    status=0
    (cd "$work/elsewhere" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
       "$work/game/tarvane" "$@") >"$work/out" 2>"$work/err" || status=$?
  }
  run_bare --version
  [ "$status" = 0 ] || fail "--version ended with status $status"
  grep -qx 'tarvane [0-9][0-9.]*' "$work/out" || fail "--version printed: $(cat "$work/out")"
  run_bare --help
  [ "$status" = 0 ] && grep -q -- '--scale N' "$work/out" || fail "--help: status $status, $(cat "$work/out")"
  run_bare --bogus
  [ "$status" = 2 ] || fail "an unknown option ended with status $status"
  [ ! -s "$work/out" ] && grep -q -- "'--bogus'" "$work/err" || fail "an unknown option printed: $(cat "$work/err")"
  run_bare
  [ "$status" = 1 ] || fail "without a display the game ended with status $status: $(cat "$work/err")"
  [ "$(wc -l < "$work/err")" = 1 ] || fail "without a display the game printed: $(cat "$work/err")"
  echo "without a display: $(cat "$work/err")"
  [ -z "$(ls "$work/game/data" | grep -v -e '\.ite$' -e '\.uni$' -e '\.map$')" ] \
    || fail "the game wrote files although it never started: $(ls "$work/game/data")"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = missing_data ]; then
  # Without the item table the game says so in a message box and ends once it is closed.
  start_x 1280x1024
  copy_game
  rm -f "$work/game/data/item.ite"
  start_game
  box=""
  for _ in $(seq 300); do
    box=$(visible_windows "$game_pid" | head -1)
    [ -n "$box" ] && break
    alive || fail "the game ended without a message"
    sleep 0.1
  done
  [ -n "$box" ] || fail "no message box appeared within 30 s"
  sleep 0.5
  read -r w h < <(size_of "$box")
  echo "message box $w x $h"
  [ "$w" != 791 ] && [ "$w" != 400 ] || fail "a game window opened instead of a message box"
  import -window "$box" "$out/missing_data_message.png"
  focus "$box"
  xdotool key Return
  for _ in $(seq 100); do
    alive || break
    sleep 0.1
  done
  alive && fail "the game still runs 10 s after its message box was closed"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with status $status"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = title_close ]; then
  # Closing the title window with its close box ends the program.
  start_x 1280x1024
  copy_game
  start_game
  title=$(wait_window 400 300 30) || fail "no title window appeared within 30 s"
  wait_still "$title" || fail "the title window never showed a still picture"  # it fades in
  "$xclose" "$title" || fail "could not send the close request"
  for _ in $(seq 100); do
    alive || break
    sleep 0.1
  done
  alive && fail "the game still runs 10 s after its title window was closed"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with status $status"
  echo "PASS ($check)"
  exit 0
fi

# ---- Scale and full screen ---------------------------------------------------------------------
# Waits until the game shows more visible windows than $1 (a menu's pop-up has opened).
wait_popup() {
  for _ in $(seq 50); do
    [ "$(visible_windows "$game_pid" | wc -l)" -gt "$1" ] && return 0
    sleep 0.1
  done
  fail "no menu opened"
}

# Picks entry $1 of the view menu with the keyboard: 0 画面に合わせる, 1 1倍, 2 1.5倍, 3 2倍, 4 3倍.
view_menu() {
  local before
  focus "$main"
  before=$(visible_windows "$game_pid" | wc -l)
  xdotool key alt+v
  wait_popup "$before"
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# Waits until the main window is $1 pixels wide and drawn at that size; prints its height.
wait_main_width() {
  local w h
  for _ in $(seq 100); do
    read -r w h < <(size_of "$main")
    if [ "$w" = "$1" ]; then
      wait_still "$main" || fail "the main window at $w x $h never showed a still picture"
      echo "$h"
      return 0
    fi
    sleep 0.1
  done
  fail "the main window did not become $1 pixels wide (it is $w x $h)"
}

# Clicks the check box at ($2, $3) of the settings dialog (520 x 384 at 1x, grown by the scale
# in percent $1 like the game's picture), then OK, with real clicks.
settings_option_click() {
  local p=$1 x=$2 y=$3 id w h dialog=""
  focus "$main"
  xdotool key alt+s
  dialog=$(wait_window $((520 * p / 100)) $((384 * p / 100)) 5) || fail "the settings dialog did not open at $p %"
  import -window "$dialog" "$out/settings_dialog_$p.png"
  click_at "$dialog" $((x * p / 100)) $((y * p / 100))
  click_at "$dialog" $((373 * p / 100)) $((345 * p / 100))  # OK
  for _ in $(seq 50); do
    visible_windows "$game_pid" | grep -qx "$dialog" || return 0
    sleep 0.1
  done
  fail "the settings dialog did not close with OK"
}
mouse_option_on() { settings_option_click "$1" 280 228; }  # "マウスで操作する"
music_option_off() { settings_option_click 100 280 252; }   # "音楽を流す", on in a new game

# The main window's picture once the main loop runs and it is drawn.
settled_main() {
  wait_main_loop
  wait_still "$main" || fail "the main window never showed a still picture"
}

# A new game at --scale 2, its main window settled: a 1582 x 1086 client area below a menu bar
# whose height goes to menubar2. $1 says where ("" or " on a ratio of 2").
main_at_2x() {
  game_args=(--scale 2)
  open_main_window 1582 800 600
  settled_main
  read -r w h < <(size_of "$main")
  menubar2=$((h - 1086))
  echo "main window at 2x$1: $w x $h (client 1582 x 1086 below a menu bar of $menubar2 pixels)"
  [ "$menubar2" -ge 20 ] && [ "$menubar2" -le 100 ] || fail "the window is $h pixels high: no menu bar above a 1086-pixel client area"
}

if [ "$check" = scale ] || [ "$check" = scale_depth16 ]; then
  # At 2x the client area is 1582 x 1086 below the menu bar, and its picture is the 1x one of
  # the same moment with every pixel doubled; at 1.5x it blends only neighbouring pixels. The
  # same on a screen of 16 bits per pixel, where the window's own image does not hold 32-bit
  # pixels and the picture is drawn from a scaled copy instead.
  if [ "$check" = scale_depth16 ]; then start_x 2560x1440 16; else start_x 2560x1440; fi
  main_at_2x ""
  import -window "$main" "$out/scale_2x.png"
  # The pointer over the right arrow of the horizontal scroll bar lights it, as it lights a
  # scroll bar on the screen, and moving off the bar puts it out again.
  arrow() { import -window "$main" -crop "28x32+1126+$((menubar2 + 1024))" +repage "$out/scale_arrow_$1.png"; }
  xdotool mousemove 2550 1430
  sleep 0.5
  arrow off
  xdotool mousemove --window "$main" 1140 $((menubar2 + 1040))
  sleep 0.7
  arrow over
  xdotool mousemove --window "$main" 600 600
  sleep 0.7
  arrow left
  lit=$(compare -metric AE "$out/scale_arrow_off.png" "$out/scale_arrow_over.png" /dev/null 2>&1) || true
  after=$(compare -metric AE "$out/scale_arrow_off.png" "$out/scale_arrow_left.png" /dev/null 2>&1) || true
  echo "scroll-bar arrow: $lit pixels change under the pointer, $after after it left"
  [ "$lit" -gt 0 ] 2>/dev/null || fail "the scroll-bar arrow does not light under the pointer ($lit)"
  [ "$after" = 0 ] || fail "the scroll-bar arrow stays lit after the pointer left ($after)"
  view_menu 1
  h=$(wait_main_width 791)
  menubar1=$((h - 543))
  import -window "$main" "$out/scale_1x.png"
  "$picture_check" whole "$out/scale_1x.png" 0 "$menubar1" 576 512 "$out/scale_2x.png" 0 "$menubar2" 2 \
    || fail "the map view at 2x is not the 1x one with its pixels doubled"
  "$picture_check" whole "$out/scale_1x.png" 0 "$menubar1" 791 543 "$out/scale_2x.png" 0 "$menubar2" 2 \
    || fail "the client area at 2x is not the 1x one with its pixels doubled"
  view_menu 2
  h=$(wait_main_width 1187)
  import -window "$main" "$out/scale_1_5x.png"
  "$picture_check" sharp "$out/scale_1x.png" 0 "$menubar1" 576 512 "$out/scale_1_5x.png" 0 $((h - 815)) 864 768 \
    || fail "the map view at 1.5x blurs across pixels"
  alive || fail "the game ended while its scale changed"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = scale_dpr2 ]; then
  # On a desktop that doubles every window (device pixel ratio 2) the scales count the screen's
  # own pixels: 2倍 is the game's 2x once (a client area of 1582 x 1086 screen pixels, not twice
  # that) with every game pixel exactly 2 x 2 of them, and 1倍 shows each as one, like a desktop
  # that does not scale; full screen is 2x, centred. The same moment on such a desktop at 1x
  # first.
  start_x 2560x1440
  open_main_window 791
  settled_main
  read -r w h < <(size_of "$main")
  menubar=$((h - 543))
  import -window "$main" "$out/scale_dpr1_1x.png"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  rm -f "$work/game/data/"*.sav  # the same empty slot for the second start
  export QT_SCALE_FACTOR=2
  main_at_2x " on a ratio of 2"
  import -window "$main" "$out/scale_dpr2_2x.png"
  view_menu 1
  # A window of whole desktop pixels: the 791 x 543 picture stands top-left in a client area of
  # 792 x 544 screen pixels.
  h=$(wait_main_width 792)
  menubar1=$((h - 544))
  echo "1x on a ratio of 2: 792 x $h (a menu bar of $menubar1 pixels)"
  import -window "$main" "$out/scale_dpr2_1x.png"
  "$picture_check" whole "$out/scale_dpr2_1x.png" 0 "$menubar1" 791 543 "$out/scale_dpr2_2x.png" 0 "$menubar2" 2 \
    || fail "on a ratio of 2 the client area at 2x is not the 1x one with its pixels doubled"
  # The game's own pixels, text included, are those of the desktop that does not scale: the map
  # view and the panels right of the scroll bars (whose arrows Qt draws from its own pictures at
  # the desktop's ratio).
  "$picture_check" whole "$out/scale_dpr1_1x.png" 0 "$menubar" 576 512 "$out/scale_dpr2_1x.png" 0 "$menubar1" 1 \
    || fail "on a ratio of 2 the map view at 1x is not the game's own pixels"
  "$picture_check" whole "$out/scale_dpr1_1x.png" 593 "$menubar" 198 543 "$out/scale_dpr2_1x.png" 593 "$menubar1" 1 \
    || fail "on a ratio of 2 the panels at 1x are not the game's own pixels"
  # Full screen: 2x (a whole factor that fills most of the 1440 lines), centred on black.
  focus "$main"
  xdotool key F11
  wait_main_width 2560 >/dev/null
  import -window "$main" "$out/scale_dpr2_full.png"
  read -r px py pw ph band < <("$picture_check" find "$out/scale_dpr2_full.png")
  echo "full screen on a ratio of 2: picture $pw x $ph at $px, $py below a menu bar of $band pixels"
  [ "$pw" = 1582 ] && [ "$ph" = 1086 ] || fail "the full-screen picture is $pw x $ph, not 2x"
  [ $((px - (2560 - px - pw))) -ge -1 ] && [ $((px - (2560 - px - pw))) -le 1 ] || fail "the picture is not centred across"
  [ $((py - band - (1440 - py - ph))) -ge -1 ] && [ $((py - band - (1440 - py - ph))) -le 1 ] || fail "the picture is not centred down"
  "$picture_check" whole "$out/scale_dpr1_1x.png" 0 "$menubar" 576 512 "$out/scale_dpr2_full.png" "$px" "$py" 2 \
    || fail "on a ratio of 2 the full-screen map view is not the game's pixels doubled"
  alive || fail "the game ended while its scale changed"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = help_scale ]; then
  # The help window's text grows with the player's scale, as the game's own does: its lines of
  # text stand twice as high at 2x as at 1x, also when the scale changed while it was closed
  # (it is made once, at 2x here, and shown again at 1x).
  start_x 2560x1440
  main_at_2x ""
  help_line_height() {  # the median height of the help window's lines of text at scale $1
    local heights
    focus "$main"
    xdotool key F1
    find_help
    [ -n "$help" ] || fail "F1 showed no help window at $1"
    wait_still "$help" || fail "the help window at $1 never showed a still picture"
    cp "$work/still.png" "$out/help_scale_$1.png"
    "$picture_check" lines "$out/help_scale_$1.png" > "$work/help_lines_$1"
    heights=$(awk '{print $2 - $1 + 1}' "$work/help_lines_$1" | sort -n)
    [ "$(echo "$heights" | wc -l)" -ge 10 ] || fail "the help window at $1 shows fewer than ten lines of text"
    echo "$heights" | awk '{h[NR] = $1} END {print h[int((NR + 1) / 2)]}'
    focus "$help"
    xdotool key Escape
    for _ in $(seq 50); do
      visible_windows "$game_pid" | grep -qx "$help" || return 0
      sleep 0.1
    done
    fail "Escape did not close the help window at $1"
  }
  high2=$(help_line_height 2x)
  view_menu 1
  wait_main_width 791 >/dev/null
  high1=$(help_line_height 1x)
  echo "the help's lines of text: $high1 pixels high at 1x, $high2 at 2x"
  [ "$high1" -ge 8 ] || fail "the help's text at 1x is only $high1 pixels high"
  [ $((high2 * 10)) -ge $((high1 * 17)) ] && [ $((high2 * 10)) -le $((high1 * 23)) ] \
    || fail "the help's text at 2x ($high2 pixels) is not about twice its height at 1x ($high1)"
  alive || fail "the game ended while its help was shown"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = scale_click ]; then
  # The same mouse moves and click on the same cells at 1x and at 2x leave the same picture:
  # the pointer finds the game's own cell at either scale.
  start_x 2560x1440
  for percent in 100 200; do
    rm -f "$work/game/data/"*.sav  # the same empty slot for the second start
    game_args=(--scale $((percent / 100)))
    open_main_window $((791 * percent / 100)) $((400 * percent / 100)) $((300 * percent / 100))
    settled_main
    mouse_option_on "$percent"
    read -r w h < <(size_of "$main")
    menubar=$((h - 543 * percent / 100))
    cell() { echo $((($1 * 32 + 16) * percent / 100)) $((menubar + ($2 * 32 + 16) * percent / 100)); }
    focus "$main"
    xdotool mousemove --window "$main" $(cell 4 3)
    sleep 0.5
    xdotool mousemove --window "$main" $(cell 9 8)
    sleep 0.5
    xdotool click 1
    sleep 1.5
    xdotool mousemove 2550 1430  # off the window, so that nothing follows the pointer
    sleep 0.5
    import -window "$main" "$out/scale_click_$percent.png"
    echo "$menubar" > "$work/menubar_$percent"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  done
  "$picture_check" whole "$out/scale_click_100.png" 0 "$(cat "$work/menubar_100")" 791 543 \
    "$out/scale_click_200.png" 0 "$(cat "$work/menubar_200")" 2 \
    || fail "the same moves and click at 2x left another picture than at 1x"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = fullscreen ]; then
  # --fullscreen centres the picture on black below the menu bar; F11 goes back to the window
  # at its scale (on this screen the largest that fits: 1.5x) and F11 again to the full screen.
  start_x 1920x1080
  game_args=(--fullscreen)
  open_main_window 1920 1920 1080
  settled_main
  read -r w h < <(size_of "$main")
  [ "$w" = 1920 ] && [ "$h" = 1080 ] || fail "the full-screen window is $w x $h"
  import -window "$main" "$out/fullscreen.png"
  read -r px py pw ph band < <("$picture_check" find "$out/fullscreen.png")
  echo "full screen: picture $pw x $ph at $px, $py below a menu bar of $band pixels"
  [ "$band" -ge 20 ] || fail "no menu bar above the picture"
  [ "$pw" -ge 1400 ] || fail "the picture is only $pw pixels wide"
  [ $((px - (1920 - px - pw))) -ge -1 ] && [ $((px - (1920 - px - pw))) -le 1 ] || fail "the picture is not centred across"
  [ $((py - band - (1080 - py - ph))) -ge -1 ] && [ $((py - band - (1080 - py - ph))) -le 1 ] || fail "the picture is not centred down"
  focus "$main"
  xdotool key F11
  h=$(wait_main_width 1187)
  echo "F11: a window of 1187 x $h"
  [ $((h - 815)) -ge 20 ] && [ $((h - 815)) -le 80 ] || fail "the window at 1.5x is $h pixels high"
  xdotool key Escape  # does not leave or enter anything
  sleep 0.5
  read -r w h < <(size_of "$main")
  [ "$w" = 1187 ] || fail "Escape changed the window to $w x $h"
  focus "$main"
  xdotool key F11
  wait_main_width 1920 >/dev/null
  alive || fail "the game ended while going full screen"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = scale_fit ]; then
  # On a 1920 x 1080 screen: a settings file with 3x opens at the largest scale that fits
  # (1.5x); the view menu offers only the scales at which the window fits (2x and 3x greyed
  # out), and at each one offered the window, menu bar included, lies on the screen. The
  # command line's 3x holds for its run: the window's top-left stays on the screen, and the
  # view menu's longest entry is three times as wide as at 1x, not cut.
  start_x 1920x1080
  game_args=()
  copy_game
  printf '[display]\nscale=300\n' > "$work/game/data/settings.ini"
  start_game
  through_title 1187 600 450
  on_screen() {  # the main window lies wholly on the screen; $1 names the scale
    read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
    read -r w h < <(size_of "$main")
    echo "$1: the window is $w x $h at $x, $y"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ] \
      || fail "at $1 the window ($w x $h at $x, $y) leaves the screen"
  }
  wait_main_loop
  on_screen "the remembered 3x"
  view_menu 1
  wait_main_width 791 >/dev/null
  on_screen 1x
  # The view menu's lines of black text: its first entry is lit (white on the highlight), the
  # greyed-out ones are grey; 1倍, 1.5倍, 全画面表示, 言語 / Language, 戦闘記録(F10) and
  # 敵の攻撃範囲(F9) are left.
  view_menu_lines() {  # the open view menu's screenshot to $1, its lines of text to $1.lines
    local before popup
    focus "$main"
    before=$(visible_windows "$game_pid")
    xdotool key alt+v
    wait_popup "$(echo "$before" | wc -l)"
    popup=$(visible_windows "$game_pid" | grep -vxF "$before" | head -1)
    import -window "$popup" "$1"
    xdotool key Escape
    "$picture_check" lines "$1" > "$1.lines"
  }
  view_menu_lines "$out/scale_fit_menu_1x.png"
  lines=$(wc -l < "$out/scale_fit_menu_1x.png.lines")
  echo "the view menu at 1x shows $lines entries in black besides the first"
  [ "$lines" = 6 ] || fail "the view menu offers other scales than 1x and 1.5x on a 1080-line screen: $(cat "$out/scale_fit_menu_1x.png.lines")"
  view_menu 2
  wait_main_width 1187 >/dev/null
  on_screen 1.5x
  view_menu 0
  wait_main_width 1187 >/dev/null
  on_screen "the scale that fits"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  rm -f "$work/game/data/"*.sav
  game_args=(--scale 3)
  start_game
  through_title 2373 1200 900
  wait_main_loop
  read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
  echo "3x from the command line: the window's top-left at $x, $y"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "at 3x the window's top-left ($x, $y) is off the screen"
  view_menu_lines "$out/scale_fit_menu_3x.png"
  read -r _ _ l1 r1 < <(tail -1 "$out/scale_fit_menu_1x.png.lines")
  read -r _ _ l3 r3 < <(tail -1 "$out/scale_fit_menu_3x.png.lines")
  read -r mw _ < <(identify -format '%w %h\n' "$out/scale_fit_menu_3x.png")
  echo "敵の攻撃範囲(F9): $((r1 - l1 + 1)) pixels wide at 1x, $((r3 - l3 + 1)) at 3x in a menu $mw wide"
  [ $(((r3 - l3 + 1) * 100)) -ge $(((r1 - l1 + 1) * 285)) ] && [ "$r3" -lt $((mw - 1)) ] \
    || fail "at 3x the view menu's last entry is cut ($((r3 - l3 + 1)) pixels, $((r1 - l1 + 1)) at 1x)"
  alive || fail "the game ended"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = scale_screen ]; then
  # Two monitors side by side, the larger one the primary: the main window moved onto the
  # smaller one fits that one (画面に合わせる gives 1.5x there, 2x on the larger), stands in its
  # middle, and goes full screen on it.
  start_x 3840x1440
  xrandr --setmonitor '*large' 2560/677x1440/381+0+0 screen >/dev/null
  xrandr --setmonitor small 1280/338x1024/271+2560+0 none >/dev/null
  game_args=()
  open_main_window 1582 800 600
  wait_main_loop
  place() {  # LEFT TOP WIDTH HEIGHT of the main window
    xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}'
  }
  echo "2x on the larger monitor: $(place)"
  xdotool windowmove "$main" 2600 0
  for _ in $(seq 50); do
    [ "$(place | cut -d' ' -f1)" = 2600 ] && break
    sleep 0.1
  done
  view_menu 0
  wait_main_width 1187 >/dev/null
  read -r x y w h < <(place)
  echo "画面に合わせる on the smaller monitor: $w x $h at $x, $y"
  [ "$x" = $((2560 + (1280 - w) / 2)) ] && [ "$y" = $(((1024 - h) / 2)) ] \
    || fail "the window ($w x $h at $x, $y) does not stand in the middle of the monitor it is on"
  focus "$main"
  xdotool key F11
  wait_main_width 1280 >/dev/null
  read -r x y w h < <(place)
  echo "full screen: $w x $h at $x, $y"
  [ "$x $y $w $h" = "2560 0 1280 1024" ] || fail "full screen is $w x $h at $x, $y, not the monitor the window is on"
  alive || fail "the game ended"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = scale_kept ]; then
  # By default the game takes the largest scale that fits (1.5x on this screen); a scale chosen
  # in the view menu is there again at the next start; a damaged settings file gives the default.
  start_x 1280x1024
  game_args=()
  open_main_window 1187 600 450
  wait_main_loop
  view_menu 1
  wait_main_width 791 >/dev/null
  "$xclose" "$main" || fail "could not send the close request"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  grep -q 'scale=100' "$work/game/data/settings.ini" || fail "the settings file does not keep the scale: $(cat "$work/game/data/settings.ini")"
  start_game
  wait_window_width 400 30 >/dev/null || fail "the title window is not at 1x after a restart"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  head -c 300 /dev/urandom > "$work/game/data/settings.ini"
  printf '[display]\nscale=250\nfullscreen=maybe\n\0\377' >> "$work/game/data/settings.ini"
  start_game
  wait_window_width 600 30 >/dev/null || fail "with a damaged settings file the title window is not at the default 1.5x"
  alive || fail "a damaged settings file ended the game"
  echo "PASS ($check)"
  exit 0
fi

if [ "$check" = key_latency ]; then
  # From a key going down to the first changed pixel of the cursor's step, over 60 cursor steps
  # at random moments of the main loop's pass, at 1x and at 2x.
  latency="$(dirname "$xclose")/e2e_key_latency"
  start_x 2560x1440
  open_main_window 791
  settled_main
  focus "$main"
  at1x=$("$latency" "$main" 60 576) || fail "no measurement at 1x"
  echo "key to changed picture at 1x: $at1x"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  rm -f "$work/game/data/"*.sav  # the same empty slot for the second start
  main_at_2x ""
  focus "$main"
  at2x=$("$latency" "$main" 60 1152) || fail "no measurement at 2x"
  echo "key to changed picture at 2x: $at2x"
  exit 0
fi

if [ "$check" = narrow_screen ]; then
  # On a screen 800 pixels wide the window opens maximised.
  start_x 800x600
  open_main_window 800
elif [ "$check" = idle_cpu ]; then
  start_x 2560x1440  # room for the window at 2x too
  open_main_window 791
else
  start_x 1280x1024
  open_main_window 791
fi

if [ "$check" = window ]; then
  # A new game prints the first chapter's title in white on the map view and holds it for a
  # second with a plain sleep: the text must reach the screen although no events run then.
  # The band is watched in one process (a screenshot program per look could take longer than
  # the second on a busy machine and miss it).
  read -r w h < <(size_of "$main")
  band_top=$((h - 543 + 150))
  white=$("$watch" white "$main" 0 "$band_top" 576 50 300 15 "$game_pid") || true
  echo "white pixels of the chapter title on screen: $white"
  [ "${white:-0}" -ge 300 ] || fail "the chapter title never appeared on the map view"
fi
wait_main_loop  # after the opening transition and the first chapter's title (a one-second pause)
alive || fail "the game ended right after opening its window"

case "$check" in
  narrow_screen)
    read -r w h < <(size_of "$main")
    echo "main window $w x $h on an 800 x 600 screen"
    [ "$h" -ge 580 ] || fail "the window is only $h pixels high: not maximised"
    import -window "$main" "$out/narrow_screen.png"
    check_menu_opens
    ;;

  window)
    read -r w h < <(size_of "$main")
    menubar=$((h - 543))
    echo "main window $w x $h (client 791 x 543 below a menu bar of $menubar pixels)"
    [ "$w" = 791 ] || fail "the window is $w pixels wide, not 791"
    [ "$menubar" -ge 15 ] && [ "$menubar" -le 40 ] || fail "the window is $h pixels high: no menu bar above a 543-pixel client area"
    import -window "$main" "$out/main_window.png"
    read -r sw sh < <(identify -format '%w %h\n' "$out/main_window.png")
    [ "$sw" = "$w" ] && [ "$sh" = "$h" ] || fail "the screenshot is $sw x $sh"
    colours=$(colour_count "$out/main_window.png")
    echo "screenshot $out/main_window.png: $colours colours"
    [ "$colours" -ge 8 ] || fail "the window shows only $colours colours: nothing is drawn"
    check_menu_opens
    ;;

  second_copy)
    windows_before=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
    start=$(date +%s%N)
    (cd "$work/elsewhere" && exec "$work/game/tarvane") >"$work/second.log" 2>&1 &
    second=$!
    while kill -0 "$second" 2>/dev/null; do
      [ -z "$(visible_windows "$second")" ] || fail "the second copy opened a window"
      [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 10000 ] || { kill "$second"; fail "the second copy is still running after 10 s"; }
      sleep 0.05
    done
    status=0
    wait "$second" || status=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "second copy ended after $ms ms with status $status"
    [ "$status" = 0 ] || fail "the second copy ended with status $status: $(cat "$work/second.log")"
    windows_after=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
    [ "$windows_after" = "$windows_before" ] || fail "visible windows went from $windows_before to $windows_after"
    alive || fail "the first copy ended when the second one started"
    check_menu_opens
    ;;

  keys)
    focus "$main"
    import -window "$main" "$out/keys_before.png"
    # Cursor steps, a held direction, confirm and cancel, accelerate, next unit.
    xdotool key --delay 150 Right Right Down Down Left Up
    xdotool keydown Right
    sleep 0.8
    xdotool keyup Right
    xdotool key --delay 150 x z z a s z
    xdotool keydown a keydown Down
    sleep 0.5
    xdotool keyup Down keyup a
    sleep 0.5
    alive || fail "the game ended while keys were pressed"
    import -window "$main" "$out/keys_after.png"
    changed=$(compare -metric AE "$out/keys_before.png" "$out/keys_after.png" null: 2>&1 || true)
    echo "pixels changed by the key presses: $changed"
    # The cursor ends far from where it started, so the map view and its panels differ.
    [ "$changed" -gt 500 ] 2>/dev/null || fail "the key presses changed nothing on screen ($changed)"
    check_menu_opens
    ;;

  version_dialog)
    # "バージョン情報(&A)" of the help menu: a 265 x 109 dialog 30 and 50 pixels right of and
    # below the main window's corner, closed by its default button.
    focus "$main"
    before=$(visible_windows "$game_pid" | wc -l)
    xdotool key alt+h
    wait_popup "$before"
    xdotool key a
    dialog=$(wait_window 265 109 5) || fail "the version dialog did not open"
    read -r mx my < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
    read -r dx dy < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
    echo "main window at $mx, $my; version dialog at $dx, $dy"
    [ "$dx" = $((mx + 30)) ] && [ "$dy" = $((my + 50)) ] || fail "the dialog is not 30, 50 pixels from the main window's corner"
    import -window "$dialog" "$out/version_dialog.png"
    focus "$dialog"
    xdotool key Return
    for _ in $(seq 50); do
      [ -z "$(visible_windows "$game_pid" | grep -x "$dialog")" ] && break
      sleep 0.1
    done
    [ -z "$(visible_windows "$game_pid" | grep -x "$dialog")" ] || fail "Enter did not close the version dialog"
    alive || fail "the game ended with the version dialog"
    check_menu_opens
    ;;

  settings_keys)
    # The settings dialog opened with its shortcut and closed with the keyboard, once with
    # Enter (OK) and once with Escape, gives the keys back to the main window: the very first
    # press of confirm selects the leader under the cursor. The pointer is left off the game's
    # windows, so no key reaches the window only by lying under it.
    map_view="576x512+0+$(( $(size_of "$main" | cut -d' ' -f2) - 543 ))"
    for key in Return Escape; do
      focus "$main"
      xdotool key alt+s
      dialog=$(wait_window 520 384 5) || fail "Alt+S opened no settings dialog"
      # The key boxes take every key as a binding: a click on a check box (twice, so that it
      # stays as it was) leaves them, as a player does before Enter or Escape.
      click_at "$dialog" 60 180
      click_at "$dialog" 60 180
      xdotool mousemove 1270 1010
      sleep 0.3
      xdotool key "$key"
      for _ in $(seq 50); do
        [ -z "$(visible_windows "$game_pid" | grep -x "$dialog")" ] && break
        sleep 0.1
      done
      [ -z "$(visible_windows "$game_pid" | grep -x "$dialog")" ] || fail "$key did not close the settings dialog"
      sleep 0.5
      import -window "$main" "$work/closed.png"
      xdotool keydown x sleep 0.2 keyup x
      n=0
      for _ in $(seq 20); do
        sleep 0.25
        import -window "$main" "$work/confirmed.png"
        n=$(compare -metric AE "$work/closed.png" "$work/confirmed.png" -crop "$map_view" null: 2>&1 | cut -d' ' -f1 || true)
        [ "${n%.*}" -ge 500 ] && break
      done
      echo "closed with $key: the first confirm changed $n pixels of the map view"
      [ "${n%.*}" -ge 500 ] || fail "the first confirm after closing the settings dialog with $key did nothing"
      cp "$work/confirmed.png" "$out/settings_keys_$key.png"
      xdotool key z  # the leader's range goes again
      sleep 0.5
    done
    ;;

  help_document)
    # F1 shows Help.html in the game's own help window, titled with the document's title; no
    # browser is asked. A link of its contents moves the page to its section. Without the file
    # a message box says so.
    focus "$main"
    xdotool key F1
    find_help
    [ -n "$help" ] || fail "F1 showed no window with the title of Help.html"
    [ ! -s "$work/opened" ] || fail "F1 asked the desktop to open $(cat "$work/opened")"
    focus "$help"
    import -window "$help" "$out/help_window.png"
    xdotool key Tab Tab Tab Tab Return  # the fourth link of the contents: the controls
    for _ in $(seq 50); do
      import -window "$help" "$out/help_link.png"
      moved=$(pixels_differ "$out/help_window.png" "$out/help_link.png")
      [ "${moved%.*}" -ge 2000 ] 2>/dev/null && break
      sleep 0.1
    done
    echo "pixels changed by following a link: $moved"
    [ "${moved%.*}" -ge 2000 ] || fail "following a link of the help changed only $moved pixels"
    alive || fail "the game ended when the help opened"

    # Escape closes the help and gives the keys back to the game; F1 opens it again, the
    # game's Down button (the arrow key) turns a page, and the game's cancel button (Z) closes it.
    help_closes_on() {
      xdotool key "$1"
      for _ in $(seq 50); do
        visible_windows "$game_pid" | grep -qx "$help" || break
        sleep 0.1
      done
      ! visible_windows "$game_pid" | grep -qx "$help" || fail "$1 did not close the help window"
      [ "$(xdotool getwindowfocus)" = "$main" ] || fail "after $1 the game's window does not have the keyboard"
    }
    help_closes_on Escape
    focus "$main"
    xdotool key F1
    find_help
    [ -n "$help" ] || fail "F1 did not show the help again after Escape"
    focus "$help"
    import -window "$help" "$out/help_again.png"
    xdotool key Down
    for _ in $(seq 30); do
      import -window "$help" "$out/help_page.png"
      moved=$(pixels_differ "$out/help_again.png" "$out/help_page.png")
      [ "${moved%.*}" -ge 2000 ] 2>/dev/null && break
      sleep 0.1
    done
    [ "${moved%.*}" -ge 2000 ] || fail "the game's Down button in the help changed only $moved pixels"
    help_closes_on z

    rm "$work/game/Help.html"
    focus "$main"
    xdotool key F1
    box=""
    for _ in $(seq 50); do
      for id in $(visible_windows "$game_pid"); do
        [ "$id" = "$main" ] || [ "$id" = "$help" ] || box=$id
      done
      [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || fail "without Help.html, F1 showed no message box"
    echo "without Help.html: a window \"$(xdotool getwindowname "$box")\""
    import -window "$box" "$out/help_missing.png"
    xdotool key Return
    alive || fail "the game ended when Help.html was missing"
    ;;

  close)
    "$xclose" "$main" || fail "could not send the close request"
    for _ in $(seq 100); do
      alive || break
      sleep 0.1
    done
    alive && fail "the game still runs 10 s after its window was closed"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    echo "closing the window ended the game with status $status"
    [ "$status" = 0 ] || fail "the game ended with status $status"
    ;;

  terminate)
    # Stopped from outside (a desktop logging out, kill), the game ends at once.
    kill -TERM "$game_pid"
    for _ in $(seq 50); do
      alive || break
      sleep 0.1
    done
    alive && fail "the game still runs 5 s after SIGTERM"
    game_pid=""
    echo "SIGTERM ended the game"
    ;;

  idle_cpu)
    # The main loop waits for its next pass and the music plays from memory once rendered;
    # idle, the game must leave the processor alone, with its music and without, and at 2x
    # (where a whole picture presented each pass would cost four times as much) as at 1x.
    hz=$(getconf CLK_TCK)
    idle_percent() {  # sets $2 to the processor time of the whole game over $1 s, in % of one core
      local t0 t1 s0 s1
      t0=$(cpu_ticks "$game_pid")
      s0=$(date +%s%N)
      sleep "$1"
      t1=$(cpu_ticks "$game_pid")
      s1=$(date +%s%N)
      alive || fail "the game ended while idle"
      printf -v "$2" '%s' "$(awk -v d=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) \
        'BEGIN {printf "%.2f", 100 * d / hz / (ns / 1e9)}')"
    }
    # The chapter's piece is rendered ahead once, in its first second or so: idle starts after.
    for _ in $(seq 300); do
      grep -qx 'music render' /proc/"$game_pid"/task/*/comm 2>/dev/null || break
      sleep 0.1
    done
    grep -qx 'music render' /proc/"$game_pid"/task/*/comm 2>/dev/null && fail "the music was still being rendered after 30 s"
    idle_percent 10 with
    echo "idle CPU over 10 s with music: $with % of one core (load $(cut -d' ' -f1-3 /proc/loadavg))"
    music_option_off
    sleep 1
    idle_percent 10 without
    echo "idle CPU over 10 s without music: $without % of one core (load $(cut -d' ' -f1-3 /proc/loadavg))"
    view_menu 3
    wait_main_width 1582 >/dev/null
    idle_percent 10 at2x
    echo "idle CPU over 10 s without music at 2x: $at2x % of one core (load $(cut -d' ' -f1-3 /proc/loadavg))"
    # A spinning loop shows as 100 %; the budget of the game is 1.5 % with music and 0.5 %
    # without, the bound here leaves room for a loaded test machine.
    for percent in "$with" "$without" "$at2x"; do
      awk -v p="$percent" 'BEGIN {exit !(p < 10)}' || fail "idle CPU is $percent % of one core"
    done
    ;;

  *)
    fail "unknown check $check"
    ;;
esac

echo "PASS ($check)"
