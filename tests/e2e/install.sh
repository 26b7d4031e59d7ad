#!/usr/bin/env bash
# The installed game. The build is installed into a temporary DESTDIR under /usr and the
# installed tree made read-only; its file list is checked, the desktop entry and the AppStream
# file validated, the icons measured. Then a player with a fresh home starts the installed
# program under Xvfb: a new game through the title, F2, and the saves are in the player's XDG
# folder, a second copy ends at once, and the installed tree is unchanged.
#
# Usage: install.sh BUILD_DIR APP_ID OUT_DIR
set -euo pipefail

build=$1 app_id=$2 out=$3 check=install
game_dir=$build  # the harness finds its tools there
mkdir -p "$out"
# shellcheck source=harness.sh
source "$(dirname "$0")/harness.sh"

root=$work/root
trap 'chmod -R u+w "$root" 2>/dev/null; cleanup' EXIT  # a read-only tree is removed too
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || fail "cmake --install failed: $(cat "$work/install.log")"

# ---- What is installed -------------------------------------------------------------------
expected=(
  usr/games/tarvane
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man6/tarvane.6.gz usr/share/man/ja/man6/tarvane.6.gz
  usr/share/doc/tarvane/copyright usr/share/doc/tarvane/changelog.gz
  usr/share/games/tarvane/Help.html usr/share/games/tarvane/Help.en.html
  usr/share/games/tarvane/locale/en.mo
)
for n in 1 2 3 4 5; do expected+=("usr/share/games/tarvane/BGM$n.mid" "usr/share/games/tarvane/data/map$n.map"); done
for f in item.ite unit.uni unit2.uni; do expected+=("usr/share/games/tarvane/data/$f"); done
for e in 決定 キャンセル 選択 決定2 移動 移動2 扉 アイテム 攻撃 必殺 ミス 死 LVUP 回復; do
  expected+=("usr/share/games/tarvane/wav/$e.wav")
done
sizes=(16 22 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x$s/apps/tarvane.png"); done
printf '%s\n' "${expected[@]}" | LC_ALL=C sort >"$work/expected"
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/installed"
diff -u "$work/expected" "$work/installed" >"$work/list.diff" || fail "installed files differ: $(cat "$work/list.diff")"
echo "installed files: $(wc -l <"$work/installed"), as listed"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 \
  || fail "appstreamcli validate: $(cat "$work/as.log")"
for s in "${sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${s}x$s/apps/tarvane.png
  [ "$(identify -format '%wx%h' "$icon")" = "${s}x$s" ] || fail "the ${s}px icon is $(identify -format '%wx%h' "$icon")"
done
# Scaled without blurring: the large icons have no colour the 32-pixel original lacks.
[ "$(identify -format '%k' "$root/usr/share/icons/hicolor/256x256/apps/tarvane.png")" = \
  "$(identify -format '%k' "$root/usr/share/icons/hicolor/32x32/apps/tarvane.png")" ] \
  || fail "the 256px icon has colours the 32px one lacks: it was blurred"
zcat "$root/usr/share/man/man6/tarvane.6.gz" | grep -q '^\.TH TARVANE 6 ' || fail "no section 6 manual page"
zcat "$root/usr/share/man/ja/man6/tarvane.6.gz" | grep -q '^\.SH 名前' || fail "no Japanese manual page"

# ---- The player plays the installed game -------------------------------------------------
chmod -R a-w "$root"
snapshot() { (cd "$root" && find . -printf '%p %y %m %s %T@\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
snapshot >"$work/tree.before"
mkdir -p "$work/home" "$work/elsewhere"
player=(env HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$root/usr/games/tarvane")

version=$(cd "$work/elsewhere" && "${player[@]}" --version) || fail "--version failed"
echo "installed: $version"
[[ $version == "tarvane "* ]] || fail "--version printed $version"

start_x 1280x1024
(cd "$work/elsewhere" && exec "${player[@]}" --scale 1) >"$work/game.log" 2>&1 &
game_pid=$!
through_title 791
saves=$work/xdg/tarvane
wait_main_loop  # after the opening transition and the first chapter's title
[ -f "$saves/save1.sav" ] || fail "the new game wrote no save1.sav into $saves"
rm "$saves/save1.sav"
xdotool windowfocus --sync "$main"
sleep 0.2
xdotool key F2
for _ in $(seq 50); do
  [ -f "$saves/save1.sav" ] && break
  sleep 0.1
done
[ "$(stat -c %s "$saves/save1.sav" 2>/dev/null)" = 10555 ] || fail "F2 wrote no 10555-byte save1.sav into $saves"
echo "F2 saved into $saves/save1.sav"
# Docks group the running game with its launcher by the window's class.
class=$(xprop -id "$main" WM_CLASS | sed 's/.*= "\([^"]*\)".*/\1/')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[ -n "$wm_class" ] && [ "$class" = "$wm_class" ] || fail "the window's class is '$class', the desktop entry's StartupWMClass '$wm_class'"
echo "window class $class, as the desktop entry says"
[ "$(stat -c %a "$saves")" = 700 ] && [ "$(stat -c %a "$work/xdg")" = 700 ] \
  || fail "the player's folders are $(stat -c %a "$work/xdg") and $(stat -c %a "$saves"), not 700"
others=$(ls -A "$saves" | grep -v -x -e 'save[0-4]\.sav' -e settings.ini -e tarvane.lock || true)
[ -z "$others" ] || fail "unexpected files in the player's folder: $others"
[ -f "$saves/tarvane.lock" ] || fail "the lock is not in the player's folder"
echo "player's folder (mode 700): $(ls "$saves" | tr '\n' ' ')"

# A second copy for the same player ends at once, silently.
status=0
(cd "$work/elsewhere" && exec timeout 10 "${player[@]}") >"$work/second.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "a second copy ended with status $status"
alive || fail "the game ended"

kill -TERM "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
snapshot >"$work/tree.after"
diff -u "$work/tree.before" "$work/tree.after" >"$work/tree.diff" || fail "the installed tree changed: $(cat "$work/tree.diff")"
echo "installed tree unchanged"
echo "PASS ($check)"
