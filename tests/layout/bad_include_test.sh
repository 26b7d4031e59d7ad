#!/usr/bin/env bash
# The include check must catch a bad include: in a copy of src/, folders include folders above
# them (the bottom folder, and the edges that once made a circle: combat, enemy and display
# including player), a rule draws, and game folders include Qt and FluidSynth; the check fails
# and names each line. A stack with a folder listed twice, or narrowed to a folder below it,
# fails too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/src"
"$here/check_includes.sh" "$work/src" "$here/folders.txt" || { echo "the clean copy fails"; exit 1; }
echo '#include "chapter/chapter.h"' >>"$work/src/core/state.cpp"
echo '#include "player/movement.h"' >>"$work/src/combat/forecast.cpp"
echo '#include "player/map_events.h"' >>"$work/src/enemy/enemy_ai.cpp"
echo '#include "player/controller.h"' >>"$work/src/display/layout.cpp"
echo '#include "display/renderer.h"' >>"$work/src/rules/flood.cpp"
echo '#include "platform/platform.h"' >>"$work/src/rules/path.cpp"
echo '#include <QString>' >>"$work/src/data/saves.cpp"
echo '#include <fluidsynth.h>' >>"$work/src/audio/audio.cpp"
if out=$("$here/check_includes.sh" "$work/src" "$here/folders.txt"); then
  echo "the check passed a tree with bad includes"
  exit 1
fi
echo "$out"
expect() {
  grep -q "$1" <<<"$out" || { echo "not reported: $2"; exit 1; }
}
expect '^core/state.cpp:.*core may not include chapter' "the bottom folder including one above"
expect '^combat/forecast.cpp:.*combat may not include player' "combat including player"
expect '^enemy/enemy_ai.cpp:.*enemy may not include player' "enemy including player"
expect '^display/layout.cpp:.*display may not include player' "display including player"
expect '^rules/flood.cpp:.*rules may not include display' "a rule that draws"
expect '^rules/path.cpp:.*rules may not include platform' "a rule that reaches the platform"
expect '^data/saves.cpp:.*data includes Qt, SDL or FluidSynth' "the Qt rule"
expect '^audio/audio.cpp:.*audio includes Qt, SDL or FluidSynth' "the FluidSynth rule"

# The stack itself: a folder listed twice, and a narrowed line naming a folder below it.
cp -r "$src" "$work/clean"
sed -e 's/^rules: core$/rules: core combat/' -e '$a enemy' "$here/folders.txt" >"$work/folders.txt"
if out=$("$here/check_includes.sh" "$work/clean" "$work/folders.txt"); then
  echo "the check passed a stack with faults"
  exit 1
fi
echo "$out"
expect 'rules may include only folders above it, not combat' "a narrowed line naming a folder below"
expect 'enemy is listed twice' "a folder listed twice"
