#!/usr/bin/env bash
# Checks the folders of src/ against the stack in folders.txt: a file may include only its own
# folder and the folders listed above its folder's line (or, for a line "name: a b", only the
# folders named there, which must themselves stand above it), and only src/platform/qt and the
# program's entry may include Qt, SDL or FluidSynth. Prints every include that breaks a rule,
# and every fault of the stack itself (a folder listed twice, a narrowed line naming a folder
# that is not above it), and exits 1; exits 0 when there is none.
# Usage: check_includes.sh SRC_DIR RULES_FILE
set -uo pipefail
src=${1:?source folder}
rules=${2:?rules file}

bad=0
declare -A allowed
below=" "
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*([a-z_/]+)[[:space:]]*(:(.*))?$ ]] || continue
  name=${BASH_REMATCH[1]}
  if [[ -n ${allowed[$name]+set} ]]; then
    echo "$rules: $name is listed twice"
    bad=1
    continue
  fi
  if [[ -n ${BASH_REMATCH[2]} ]]; then
    allowed[$name]=" "
    for to in ${BASH_REMATCH[3]}; do
      if [[ $below != *" $to "* ]]; then
        echo "$rules: $name may include only folders above it, not $to"
        bad=1
      fi
      allowed[$name]+="$to "
    done
  else
    allowed[$name]=$below
  fi
  below+="$name "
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

# Only include lines matter: one grep lists them, with their files and numbers, for every file.
file_seen=""
while IFS= read -r entry; do
  file=${entry%%:*} entry=${entry#*:}
  n=${entry%%:*} line=${entry#*:}
  rel=${file#"$src"/}
  [[ $file == "$file_seen" ]] || { from=$(folder_of "$rel"); file_seen=$file; }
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
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
         xargs -0 grep -nH '^[[:space:]]*#[[:space:]]*include')
exit $bad
