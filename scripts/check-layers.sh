#!/usr/bin/env bash
# Fails when an include points up the layers of src/ (or sideways between folders of one layer)
# or when curses is included outside the terminal front end. Usage: check-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}

# Each folder and the folders it may include: only those below it. main.cpp, at the top of
# src/, ties the program together and may include any of them.
declare -A may_include=(
  [core]=""
  [platform]="core"
  [text]="core"
  [loan]="core text"
  [plan]=""
  [page]="plan"
  [export]="plan page"
  [table]="core text loan"
  [display]="core platform text loan table"
  [print]="core platform text loan table"
  [shell]="core platform text loan table display print"
  [cli]="core platform text loan table display print shell plan page export"
  [terminal]="core platform"
)

status=0
complain() {
  echo "check-layers: $*" >&2
  status=1
}

for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [[ -v may_include[$folder] ]] || complain "src/$folder/ has no place in the layers; add it to $0"
done

while IFS= read -r file; do
  relative=${file#"$src"/}
  folder=${relative%%/*}
  [[ $relative == */* ]] || continue  # main.cpp
  allowed=" $folder ${may_include[$folder]:-} "
  while IFS=: read -r line target; do
    included=${target%%/*}
    if [[ $target != */* ]]; then
      complain "$relative:$line includes \"$target\" without its folder"
    elif [[ $allowed != *" $included "* ]]; then
      complain "$relative:$line includes \"$target\": $folder/ may include only: ${may_include[$folder]:-nothing}"
    fi
  done < <(grep -nE '^\s*#\s*include\s*"' "$file" | sed -E 's/^([0-9]+):.*#\s*include\s*"([^"]*)".*/\1:\2/')
  if [[ $folder != terminal ]] &&
    grep -qE '^\s*#\s*include\s*[<"](n?curses(w)?/)?(n?curses|term|panel|form|menu)\.h[>"]' "$file"; then
    complain "$relative includes curses: only src/terminal/ may"
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[[ $status == 0 ]] && echo "check-layers: every include of $(find "$src" -mindepth 1 -maxdepth 1 -type d | wc -l) folders points down"
exit $status
