#!/usr/bin/env bash
# Fails when an include points up the layers of src/ (or sideways between folders of one layer)
# or when curses is included outside the terminal front end. Usage: check-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}

# Each folder and the folders it may include: only those below it. main.cpp, at the top of
# src/, ties the program together and may include any of them. page/ and export/ write files and
# are kept from the screen: they include no display/, shell/ or platform/ header.
declare -A may_include=(
  [core]=""
  [platform]="core"
  [text]="core"
  [loan]="core text"
  [plan]=""
  [table]="core text loan"
  [words]="core text loan"
  [display]="core platform text loan table words"
  [print]="core platform text loan table words"
  [shell]="core platform text loan table words display print"
  [export]="core text loan plan table words"
  [page]="core text loan plan table words export"
  [cli]="core platform text loan plan table words"
  [batch]="core platform text loan plan table words display print shell export page cli"
  [terminal]="core platform"
)

status=0
complain() {
  echo "check-layers: $*" >&2
  status=1
}

for writer in page export; do
  for screen in display shell platform; do
    [[ " ${may_include[$writer]} " != *" $screen "* ]] ||
      complain "$writer/ must not include $screen/: the table above lets it"
  done
done

for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [[ -v may_include[$folder] ]] || complain "src/$folder/ has no place in the layers; add it to $0"
done

while IFS= read -r file; do
  relative=${file#"$src"/}
  folder=${relative%%/*}
  [[ $relative == */* ]] || continue  # main.cpp
  allowed=" $folder ${may_include[$folder]:-} "
  # Quoted includes, and those in angle brackets whose first part names a folder of src/: system
  # headers such as <vector> or <sys/types.h> are not ours.
  while IFS=: read -r line bracket target; do
    included=${target%%/*}
    shown="\"$target\""
    if [[ $bracket == '<' ]]; then
      [[ $target == */* && -v may_include[$included] ]] || continue
      shown="<$target>"
    fi
    if [[ $target != */* ]]; then
      complain "$relative:$line includes $shown without its folder"
    elif [[ $allowed != *" $included "* ]]; then
      complain "$relative:$line includes $shown: $folder/ may include only: ${may_include[$folder]:-nothing}"
    fi
  done < <(grep -nE '^\s*#\s*include\s*[<"]' "$file" |
    sed -E 's/^([0-9]+):.*#\s*include\s*([<"])([^">]*)[">].*/\1:\2:\3/')
  if [[ $folder != terminal ]] &&
    grep -qE '^\s*#\s*include\s*[<"](n?curses(w)?/)?(n?curses|term|panel|form|menu)\.h[>"]' "$file"; then
    complain "$relative includes curses: only src/terminal/ may"
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[[ $status == 0 ]] && echo "check-layers: every include of $(find "$src" -mindepth 1 -maxdepth 1 -type d | wc -l) folders points down"
exit $status
