#!/usr/bin/env bash
# The game on Qt's Wayland plug-in shows the very pixels it shows under X11: the title and a new
# game's opening at 1x and at 1.5x, and the full screen F11 then gives, each compared with the
# X11 picture of the same moment; and,
# with the mouse option on, a right click's "next unit", which moves the pointer onto the cursor
# where it can (Wayland lets no program move it), leaves the same picture as under X11.
# The compositor is sway, of the wlroots family, which blends a window with what lies behind it
# by the window's alpha (a window whose pixels carry alpha 0 shows the desktop through them;
# weston draws the area a window declares opaque without blending, and would hide that fault);
# it runs nested in the check's own Xvfb, so that xdotool's keys and clicks on its output reach
# the game as a player's would, and it draws its own title bar above each window (left out of
# the comparison: only the window's own area is compared).
#
# Usage: wayland.sh GAME_DIR OUT_DIR
#   GAME_DIR the build folder holding tarvane and its files
#   OUT_DIR  where screenshots are written
set -euo pipefail

check=wayland game_dir=$1 shots=$2
mkdir -p "$shots"
# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

# The game from its fresh copy with an empty first slot, at scale $1, in the environment given
# after it.
start_at() {
  local scale=$1
  shift
  rm -f "$work/game/data/"*.sav "$work/game/data/settings.ini"
  (cd "$work/elsewhere" && exec env "$@" "$work/game/tarvane" --scale "$scale") >"$work/game.log" 2>&1 &
  game_pid=$!
}

stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Waits up to 10 seconds until `$1 FILE` takes another picture than the file $2.
changed_from() {
  local shot=$1 before=$2
  for _ in $(seq 100); do
    $shot "$work/changed.png"
    [ "$(pixels_differ "$before" "$work/changed.png")" != 0 ] && return 0
    alive || fail "the game ended"
    sleep 0.1
  done
  return 1
}

# With the mouse option turned on in the settings dialog (whose left and top `$4` prints once it
# has drawn itself and stands still: a click on a dialog just mapped can come before it takes
# any; `$6` tells whether it is still open), the pointer onto the map's cell (9, 8), which
# takes the cursor there, and a right click: "next unit" takes the cursor back to the leader,
# and the pointer onto it where the pointer can be moved. $1 and $2 are the main window's left
# and top, $3 its menu bar's height; `$5 FILE` takes a picture of the main window. Each step
# waits for what the one before did: the pointer goes onto the map only once the dialog is gone
# (a move that still ends on the dialog gives the map no motion of its own), and the picture
# before the click is taken once the cursor has followed the pointer.
right_click_next() {
  local left=$1 top=$2 menubar=$3 find_dialog=$4 shot=$5 dialog_open=$6 dx dy
  xdotool key alt+s
  read -r dx dy < <($find_dialog) || fail "Alt+S opened no settings dialog"
  click_on $((dx + 280)) $((dy + 228))  # マウスで操作する
  click_on $((dx + 373)) $((dy + 345))  # OK
  for _ in $(seq 100); do
    $dialog_open || break
    sleep 0.1
  done
  ! $dialog_open || fail "OK did not close the settings dialog"
  $shot "$work/before_point.png"
  point_at $((left + 9 * 32 + 16)) $((top + menubar + 8 * 32 + 16))
  changed_from "$shot" "$work/before_point.png" || fail "the cursor did not follow the pointer onto the map"
  wait_still_by "$shot" || fail "the map never stood still under the pointer"
  cp "$work/still_by.png" "$work/before_next.png"
  xdotool click 3
  changed_from "$shot" "$work/before_next.png" || true  # (the count of changed pixels below tells)
}

# Waits up to 10 seconds until two pictures `$1 FILE` takes 0.2 s apart are the same; leaves
# it in $work/still_by.png.
wait_still_by() {
  local shot=$1
  $shot "$work/still_by.png"
  for _ in $(seq 50); do
    sleep 0.2
    $shot "$work/still_by_next.png"
    [ "$(pixels_differ "$work/still_by.png" "$work/still_by_next.png")" = 0 ] && return 0
    mv "$work/still_by_next.png" "$work/still_by.png"
    alive || fail "the game ended"
  done
  return 1
}

# ---- Under X11: the pictures to compare with --------------------------------------------------
start_x 1920x1080
copy_game
for scale in 1 1.5; do
  p=100
  [ "$scale" = 1 ] || p=150
  xdotool mousemove 0 0  # off every window, so that nothing lights under the pointer
  start_at "$scale" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
  through_title $(((791 * p + 50) / 100)) $((400 * p / 100)) $((300 * p / 100))
  cp "$work/title_window.png" "$shots/wayland_x11_title_$p.png"
  wait_main_loop
  wait_still "$main" || fail "the main window under X11 never showed a still picture"
  cp "$work/still.png" "$shots/wayland_x11_opening_$p.png"
  if [ "$p" = 100 ]; then
    point_at() { xdotool mousemove "$1" "$2"; }
    click_on() { point_at "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.3; }
    x11_dialog() {
      local id
      id=$(wait_window 520 384 5) && wait_still "$id" || return 1
      xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'
    }
    read -r mx my < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
    read -r _ mh < <(size_of "$main")
    xdotool windowfocus --sync "$main"
    x11_dialog_open() {
      local id
      for id in $(visible_windows "$game_pid"); do [ "$(size_of "$id")" = "520 384" ] && return 0; done
      return 1
    }
    right_click_next "$mx" "$my" $((mh - 543)) x11_dialog "import -window $main" x11_dialog_open
    wait_still "$main" || fail "the main window under X11 never showed a still picture after the right click"
    cp "$work/still.png" "$shots/wayland_x11_next.png"
  else
    xdotool windowfocus --sync "$main"
    xdotool key F11
    wait_window 1920 1080 10 >/dev/null || fail "F11 gave no full screen under X11"
    wait_still "$main" || fail "the full screen under X11 never showed a still picture"
    cp "$work/still.png" "$shots/wayland_x11_full.png"
  fi
  stop_game
done

# ---- sway, nested in the Xvfb --------------------------------------------------------------------
# Its runtime folder belongs to the user it runs as: sway refuses to run as root, so root's
# check runs it as nobody (the game, its client, reaches its socket as root).
runtime=$(mktemp -d "${TMPDIR:-/tmp}/tarvane-wayland.XXXXXX")
sway_pid=""
stop_sway() {
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null || true
  rm -rf "$runtime"
  cleanup
}
trap stop_sway EXIT
cat > "$runtime/sway.config" <<'EOF'
xwayland disable
output * bg #408060 solid_color
output X11-1 mode 1920x1080
EOF
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$runtime"
chmod 644 "$runtime/sway.config"
# Its output is the one X window it adds.
top_windows() { xwininfo -root -children | awk '/^ +0x/ {print $1}'; }
top_windows > "$work/before_sway"
echo none >> "$work/before_sway"
XDG_RUNTIME_DIR=$runtime WLR_BACKENDS=x11 WLR_RENDERER=pixman \
  "${as_user[@]}" sway -c "$runtime/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
socket="" sway_window=""
for _ in $(seq 100); do
  socket=$(cd "$runtime" && ls wayland-[0-9] 2>/dev/null | head -1) || true
  sway_window=$(top_windows | grep -vxF -f "$work/before_sway" | head -1) || true
  # (xwininfo without a window would wait for a click on one)
  [ -n "$socket" ] && [ -n "$sway_window" ] && [ "$(size_of "$sway_window")" = "1920 1080" ] && break
  kill -0 "$sway_pid" 2>/dev/null || fail "sway did not start: $(cat "$work/sway.log")"
  sleep 0.1
done
[ -n "$socket" ] && [ -n "$sway_window" ] && [ "$(size_of "$sway_window")" = "1920 1080" ] || fail "sway gave no 1920 x 1080 output: $(cat "$work/sway.log")"
SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
export SWAYSOCK

# The game's windows that sway shows: "LEFT TOP WIDTH HEIGHT TITLE" of each one's own area.
wl_windows() {
  swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$game_pid" '.. | objects
    | select(.pid? == $pid and .visible == true)
    | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.name)"'
}

# Waits up to $3 seconds for a window of the game of $1 x $2 pixels; prints its left and top.
wl_window() {
  local x y w h name
  for _ in $(seq $(($3 * 10))); do
    while read -r x y w h name; do
      [ "$w" = "$1" ] && [ "$h" = "$2" ] && { echo "$x $y"; return 0; }
    done < <(wl_windows)
    alive || fail "the game ended before its window appeared"
    sleep 0.1
  done
  return 1
}

wl_shot() {  # LEFT TOP WIDTH HEIGHT FILE: that part of sway's output
  import -window "$sway_window" -crop "$3x$4+$1+$2" +repage "$5"
}

# Waits until the game's window of $1 x $2 pixels stands still and shows a picture (more than
# one colour) that two screenshots 0.2 s apart find the same; leaves it in $3 and sets wx, wy
# to the window's left and top (sway may move a window it has just mapped).
wl_still() {
  local at="" was=""
  for _ in $(seq 50); do
    at=$(wl_window "$1" "$2" 5) || fail "no $1 x $2 window of the game"
    wl_shot $at "$1" "$2" "$work/wl_next.png"
    if [ "$at" = "$was" ] && [ "$(pixels_differ "$3" "$work/wl_next.png")" = 0 ] &&
       [ "$(convert "$3" -format '%k' info:)" -gt 1 ]; then
      read -r wx wy <<<"$at"
      return 0
    fi
    mv "$work/wl_next.png" "$3"
    was=$at
    alive || fail "the game ended"
    sleep 0.2
  done
  fail "the $1 x $2 window never showed a still picture"
}

wl_click() {  # X Y on sway's output; waits until the picture of the area $3..$6 changes
  xdotool mousemove --window "$sway_window" "$1" "$2"
  sleep 0.2
  wl_shot "$3" "$4" "$5" "$6" "$work/wl_before.png"
  xdotool click 1
  for _ in $(seq 100); do
    wl_shot "$3" "$4" "$5" "$6" "$work/wl_after.png"
    [ "$(pixels_differ "$work/wl_before.png" "$work/wl_after.png")" != 0 ] && return 0
    alive || fail "the game ended"
    sleep 0.1
  done
  fail "the window did not answer a click at $1, $2"
}

# Compares a picture on Wayland with the X11 one; $3 names the moment. The check goes on to the
# other moments, so that it tells each one's count.
differing=""
same_pixels() {
  local n
  n=$(pixels_differ "$1" "$2")
  echo "$3: $n pixels differ from X11"
  [ "$n" = 0 ] || differing+="${differing:+; }$3 ($n pixels, $1)"
}

wayland_env=(-u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland)
for scale in 1 1.5; do
  p=100
  [ "$scale" = 1 ] || p=150
  tw=$((400 * p / 100)) th=$((300 * p / 100)) mw=$(((791 * p + 50) / 100))
  xdotool mousemove --window "$sway_window" 1 1
  start_at "$scale" "${wayland_env[@]}"
  wl_window "$tw" "$th" 30 >/dev/null || fail "no $tw x $th title window on Wayland within 30 s"
  wl_still "$tw" "$th" "$shots/wayland_title_$p.png"
  tx=$wx ty=$wy
  same_pixels "$shots/wayland_title_$p.png" "$shots/wayland_x11_title_$p.png" "the title at $scale x"
  # A new NORMAL game in the first slot, with the mouse, as through the title under X11.
  at() { echo $((tx + $1 * p / 100)) $((ty + $2 * p / 100)); }
  wl_click $(at 190 168) "$tx" "$ty" "$tw" "$th"  # 最初から
  wl_click $(at 200 75) "$tx" "$ty" "$tw" "$th"   # slot 1
  xdotool mousemove --window "$sway_window" $(at 196 172)
  sleep 0.2
  xdotool click 1  # NORMAL
  # The opening, once the main loop runs (it writes the passes a second into the caption).
  main=""
  for _ in $(seq 300); do
    main=$(wl_windows | awk -v w="$mw" '$3 == w && $NF ~ /FPS$/ {print $1, $2, $3, $4; exit}')
    [ -n "$main" ] && break
    alive || fail "the game ended before its main loop started"
    sleep 0.1
  done
  [ -n "$main" ] || fail "the main window at $scale x did not reach its main loop within 30 s"
  read -r _ _ mw mh <<<"$main"
  wl_still "$mw" "$mh" "$shots/wayland_opening_$p.png"
  mx=$wx my=$wy
  same_pixels "$shots/wayland_opening_$p.png" "$shots/wayland_x11_opening_$p.png" "the opening at $scale x"
  if [ "$p" = 100 ]; then
    point_at() { xdotool mousemove --window "$sway_window" "$1" "$2"; }
    click_on() { point_at "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.3; }
    wl_dialog() { wl_still 520 384 "$work/dialog.png" && echo "$wx $wy"; }
    wl_dialog_open() { wl_windows | awk '$3 == 520 && $4 == 384 {open = 1} END {exit !open}'; }
    right_click_next "$mx" "$my" $((mh - 543)) wl_dialog "wl_shot $mx $my $mw $mh" wl_dialog_open
    wl_still "$mw" "$mh" "$shots/wayland_next.png"
    moved=$(pixels_differ "$work/before_next.png" "$shots/wayland_next.png")
    echo "the right click changed $moved pixels"
    [ "$moved" -gt 1000 ] 2>/dev/null || fail "on Wayland a right click's next unit did not move the cursor ($moved pixels)"
    same_pixels "$shots/wayland_next.png" "$shots/wayland_x11_next.png" "a right click's next unit"
    ! grep -i 'cursor position' "$work/game.log" || fail "the game asked Wayland to move the pointer"
  else
    # (sway lays a full-screen window over black, where a pixel's alpha does not show: this
    # compares where the picture and the menu bar stand and how the picture is scaled.)
    xdotool key F11
    wl_still 1920 1080 "$shots/wayland_full.png"
    same_pixels "$shots/wayland_full.png" "$shots/wayland_x11_full.png" "the full screen"
  fi
  stop_game
done
[ -z "$differing" ] || fail "on Wayland the game shows other pixels than under X11: $differing"
echo "PASS ($check)"
