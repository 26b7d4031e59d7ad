#!/usr/bin/env bash
# The include check must catch a bad include: in a copy of src/, the bottom folder includes a
# folder above it and game folders include Qt and FluidSynth; the check fails and names each line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/src"
"$here/check_includes.sh" "$work/src" "$here/folders.txt" || { echo "the clean copy fails"; exit 1; }
echo '#include "chapter/chapter.h"' >>"$work/src/core/state.cpp"
echo '#include <QString>' >>"$work/src/data/saves.cpp"
echo '#include <fluidsynth.h>' >>"$work/src/audio/audio.cpp"
if out=$("$here/check_includes.sh" "$work/src" "$here/folders.txt"); then
  echo "the check passed a tree with bad includes"
  exit 1
fi
echo "$out"
grep -q '^core/state.cpp:.*core may not include chapter' <<<"$out" || { echo "the folder rule was not reported"; exit 1; }
grep -q '^data/saves.cpp:.*data includes Qt, SDL or FluidSynth' <<<"$out" || { echo "the Qt rule was not reported"; exit 1; }
grep -q '^audio/audio.cpp:.*audio includes Qt, SDL or FluidSynth' <<<"$out" || { echo "the FluidSynth rule was not reported"; exit 1; }
