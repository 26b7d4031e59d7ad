# Shared by the window checks: a work folder removed at the end, a private Xvfb, a copy of the
# game to run, and small window helpers. Sourced after the caller has set game_dir (the build
# folder holding tarvane and its files) and, optionally, check (named in failure messages).
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvane-e2e.XXXXXX")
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

start_x() {  # screen size, e.g. 1280x1024
  # Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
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
  for f in "$game_dir"/BGM*.mid "$game_dir/Help.html"; do
    [ -f "$f" ] && cp "$f" "$work/game/"
  done
  return 0
}

alive() { kill -0 "$game_pid" 2>/dev/null; }

size_of() {  # prints "WIDTH HEIGHT" of a window
  xwininfo -id "$1" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}'
}

click_at() {  # a real left click at a point of a window
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.2
  xdotool click 1
  sleep 0.6
}

visible_windows() {  # visible top-level windows of a process
  xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

# Waits up to $2 seconds for a visible window of the game that is $1 pixels wide (other than
# window $3, when given).
wait_window_width() {
  local want=$1 secs=$2 other=${3:-} id w h
  for _ in $(seq $((secs * 10))); do
    for id in $(visible_windows "$game_pid"); do
      [ "$id" = "$other" ] && continue
      read -r w h < <(size_of "$id")
      [ "$w" = "$want" ] && { echo "$id"; return 0; }
    done
    alive || fail "the game ended before its window appeared"
    sleep 0.1
  done
  return 1
}

# Brings the started game ($game_pid) to its main window, $1 pixels wide, and sets main to it:
# when the title window ($2 x $3 pixels, 400 x 300 by default) comes first, a new NORMAL game
# is started in the first free slot with the mouse, as a player would, wherever and at whatever
# scale the title shows (a full screen centres it on black; $picture_check finds it there).
through_title() {
  local want=$1 tw=${2:-400} th=${3:-300} id="" title="" w h px=0 py=0 pw ph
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
  sleep 1  # the title fades in
  import -window "$title" "$work/title_window.png"
  [ -z "${out:-}" ] || cp "$work/title_window.png" "$out/title_window.png"
  pw=$tw ph=$th
  if [ "$((tw * 3))" != "$((th * 4))" ]; then
    read -r px py pw ph _ < <("$picture_check" find "$work/title_window.png")
  fi
  title_at() { click_at "$title" $((px + $1 * pw / 400)) $((py + $2 * ph / 300)); }
  title_at 190 168  # "最初から"
  title_at 200 75   # slot 1, empty in the fresh copy
  title_at 196 172  # "NORMAL"
  main=$(wait_window_width "$want" 30 "$title") || fail "the main window did not appear after the title"
}
