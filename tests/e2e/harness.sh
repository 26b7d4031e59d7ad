# Shared by the window checks: a work folder removed at the end, a private Xvfb, a copy of the
# game to run, and small window helpers. Sourced after the caller has set game_dir (the build
# folder holding tarvane and its files) and, optionally, check (named in failure messages).
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvane-e2e.XXXXXX")
watch="$game_dir/tools-bin/e2e_watch"  # looks at a window until it changes or stands still
xvfb_pid="" game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL${check:+ ($check)}: $*" >&2
  if [ -f "$work/game.log" ]; then
    echo "--- game output ---" >&2
    cat "$work/game.log" >&2
  fi
  exit 1
}

start_x() {  # screen size, e.g. 1280x1024, and bits per pixel (24 when not given)
  # Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$1x${2:-24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    grep -q '[0-9]' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  grep -q '[0-9]' "$work/display" || fail "Xvfb gave no display number"
  export DISPLAY=":$(head -1 "$work/display")"
}

# The game and its content in $work/game, run from $work/elsewhere, so no player's save or lock
# file in the build folder is ever touched.
copy_game() {
  mkdir -p "$work/game/data" "$work/elsewhere"
  cp "$game_dir/tarvane" "$work/game/"
  find "$game_dir/data" -maxdepth 1 -type f ! -name '*.sav' ! -name settings.ini -exec cp {} "$work/game/data/" \;
  [ -d "$game_dir/wav" ] && cp -r "$game_dir/wav" "$work/game/"
  for f in "$game_dir"/BGM*.mid "$game_dir"/Help*.html; do
    [ -f "$f" ] && cp "$f" "$work/game/"
  done
  [ -d "$game_dir/locale" ] && cp -r "$game_dir/locale" "$work/game/"
  return 0
}

alive() { kill -0 "$game_pid" 2>/dev/null; }

size_of() {  # prints "WIDTH HEIGHT" of a window
  xwininfo -id "$1" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}'
}

# A real left click at a point of a window. The caller waits for what the click does (the X
# server hands the game its events in order, so a later click never overtakes this one).
click_at() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.2
  xdotool click 1
}

# A click that changes what window $2 shows ($1 names what is clicked): waits until it has, so
# that the next click meets the new picture. The picture before is taken once the pointer is
# there, since what lies under the pointer may change then (an entry of the title rises).
click_changes() {  # WHAT WINDOW X Y
  xdotool mousemove --window "$2" "$3" "$4"
  sleep 0.2
  "$watch" grab "$2" "$work/click_before"
  xdotool click 1
  wait_change "$2" "$work/click_before" 10 || fail "the window did not answer a click on $1"
}

# Pixels that differ between two pictures (not a number when their sizes differ).
pixels_differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# Waits up to $3 seconds (5 by default) until window $1 shows another picture than the one
# `$watch grab` kept in the file $2; a window that is gone has changed too.
wait_change() {
  local status=0
  "$watch" change "$1" "$2" "${3:-5}" "$game_pid" || status=$?
  [ "$status" != 3 ] || fail "the game ended"
  return "$status"
}

# Waits up to $2 seconds (10 by default) until window $1 shows a picture (more than one colour)
# that two looks 0.2 s apart find the same, and leaves it in $work/still.png.
wait_still() {
  local status=0
  "$watch" still "$1" "${2:-10}" "$game_pid" || status=$?
  [ "$status" != 3 ] || fail "the game ended"
  [ "$status" = 0 ] || return "$status"
  import -window "$1" "$work/still.png"
}

# Waits until the game's main loop runs, $main being its main window: the first pass of the loop
# (after the opening transition and the first chapter's title) writes the chapter and the passes
# a second into the window's caption.
wait_main_loop() {
  for _ in $(seq 300); do
    case "$(xdotool getwindowname "$main" 2>/dev/null)" in *FPS) return 0 ;; esac
    alive || fail "the game ended before its main loop started"
    sleep 0.1
  done
  fail "the main loop did not start within 30 s (caption: $(xdotool getwindowname "$main" 2>/dev/null))"
}

visible_windows() {  # visible top-level windows of a process
  xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

# Waits up to $3 seconds for a visible window of the game that is $1 x $2 pixels ($2 "any":
# of any height), other than window $4 when given, and prints its id.
wait_window() {
  local want_w=$1 want_h=$2 secs=$3 other=${4:-} id w h
  for _ in $(seq $((secs * 10))); do
    for id in $(visible_windows "$game_pid"); do
      [ "$id" = "$other" ] && continue
      read -r w h < <(size_of "$id")
      [ "$w" = "$want_w" ] && { [ "$want_h" = any ] || [ "$h" = "$want_h" ]; } && { echo "$id"; return 0; }
    done
    alive || fail "the game ended before its window appeared"
    sleep 0.1
  done
  return 1
}
wait_window_width() { wait_window "$1" any "$2" "${3:-}"; }  # width, seconds, other window

# Brings the started game ($game_pid) to its main window, $1 pixels wide, and sets main to it:
# when the title window ($2 x $3 pixels, 400 x 300 by default) comes first, a new NORMAL game
# is started in the first free slot with the mouse, as a player would, wherever and at whatever
# scale the title shows (a full screen centres it on black; $picture_check finds it there).
through_title() {
  local want=$1 tw=${2:-400} th=${3:-300} id="" title="" w h px=0 py=0 pw ph x y
  for _ in $(seq 300); do
    for id in $(visible_windows "$game_pid"); do
      read -r w h < <(size_of "$id")
      if [ "$w" = "$tw" ] && [ "$h" = "$th" ]; then title=$id
      elif [ "$w" = "$want" ]; then main=$id; return 0; fi
    done
    [ -n "$title" ] && break
    alive || fail "the game ended before any window appeared"
    sleep 0.1
  done
  [ -n "$title" ] || fail "no window appeared within 30 s"
  wait_still "$title" || fail "the title window never showed a still picture"  # it fades in
  cp "$work/still.png" "$work/title_window.png"
  [ -z "${out:-}" ] || cp "$work/title_window.png" "$out/title_window.png"
  pw=$tw ph=$th
  if [ "$((tw * 3))" != "$((th * 4))" ]; then
    read -r px py pw ph _ < <("$picture_check" find "$work/title_window.png")
  fi
  at() { echo $((px + $1 * pw / 400)) $((py + $2 * ph / 300)); }  # a point of the title at 1x
  read -r x y < <(at 190 168)
  click_changes "最初から" "$title" "$x" "$y"
  read -r x y < <(at 200 75)
  click_changes "slot 1" "$title" "$x" "$y"  # empty in the fresh copy
  read -r x y < <(at 196 172)
  click_at "$title" "$x" "$y"  # "NORMAL"
  main=$(wait_window_width "$want" 30 "$title") || fail "the main window did not appear after the title"
}
