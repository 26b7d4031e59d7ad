#!/usr/bin/env bash
# Checks the folders of src/ against the stack in folders.txt: a file may include only its own
# folder and the folders its line names, and only src/platform/qt and the program's entry may
# include Qt, SDL or FluidSynth. Prints every include that breaks a rule and exits 1; exits 0
# when none does.
# Usage: check_includes.sh SRC_DIR RULES_FILE
set -uo pipefail
src=${1:?source folder}
rules=${2:?rules file}

declare -A allowed
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*([a-z_/]+):(.*)$ ]] || continue
  allowed[${BASH_REMATCH[1]}]=" ${BASH_REMATCH[2]} "
done <"$rules"

# The folder a file belongs to, as the rules name it: platform/qt and platform/headless are
# folders of their own, every other file belongs to the first folder under src/.
folder_of() {
  case $1 in
    platform/qt/*) echo platform/qt ;;
    platform/headless/*) echo platform/headless ;;
    */*) echo "${1%%/*}" ;;
    *) echo "${1%.*}" ;;  # main.cpp
  esac
}

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  from=$(folder_of "$rel")
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|Qt[A-Za-z]*/|SDL2?/|SDL_|SDL\.h|fluidsynth) ]]; then
      case $from in
        platform/qt | main) ;;
        *) echo "$rel:$n: $from includes Qt, SDL or FluidSynth: $line"; bad=1 ;;
      esac
      continue
    fi
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+(/[a-z_]+)?)/[^/\"]+\" ]] || continue
    to=${BASH_REMATCH[1]}
    [[ $to == platform/* ]] || to=${to%%/*}
    [[ $to == "$from" ]] && continue
    if [[ -z ${allowed[$from]+set} ]]; then
      echo "$rel:$n: folder $from has no line in the rules"
      bad=1
    elif [[ ${allowed[$from]} != *" $to "* ]]; then
      echo "$rel:$n: $from may not include $to: $line"
      bad=1
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit $bad
