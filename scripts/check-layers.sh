#!/usr/bin/env bash
# Fails when an include points up the layers of src/ (or sideways between folders of one layer),
# when a group includes a group above it, or when curses is included outside the terminal front
# end. The compiler refuses most of these too (each layer's include root holds only the layers it
# links); this check is the fast one, and it also sees headers no build compiles.
# Usage: check-layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}

# The groups, bottom up: a group's folders may include their own group's and those below it,
# as the table below allows. app/main.cpp ties the program together and may include any folder.
groups=(engine outputs ui app library)

# Each folder and the folders it may include: only those below it.
declare -A may_include=(
  [core]=""
  [unicode]=""
  [text]="core unicode"
  [loan]="core unicode text"
  [loan_entry]="core unicode text loan"
  [plan]="unicode"
  [formats]=""
  [words]="core unicode text loan"
  [loan_figures]="core unicode text loan loan_entry words"
  [loan_export]="core unicode text loan loan_entry words loan_figures formats"
  [plan_export]="unicode plan formats"
  [page]="core text unicode formats"
  [loan_page]="core unicode text loan loan_entry words loan_figures formats loan_export page"
  [plan_page]="unicode plan formats page"
  [platform]="core unicode text"
  [display]="core unicode platform text loan words"
  [print]="core unicode platform text loan words"
  [shell]="core unicode platform text loan loan_entry words display print"
  [terminal]="core unicode text platform"
  [cli]="core unicode platform text loan loan_entry plan"
  [books]="core unicode platform text loan loan_entry plan cli"
  [loan_runs]="core unicode platform text loan loan_entry words loan_figures formats loan_export page loan_page print cli books"
  [plan_runs]="core unicode platform plan formats plan_export page plan_page cli books"
  [web]="core unicode text platform plan formats plan_export page plan_page cli"
  [binding]="core unicode platform text loan loan_entry words loan_figures formats loan_export page loan_page plan plan_export plan_page print cli books loan_runs plan_runs"
  [c_api]="core unicode platform text loan loan_entry words loan_figures formats loan_export page loan_page plan plan_export plan_page print cli books loan_runs plan_runs binding"
)
declare -A group_of=()

status=0
complain() {
  echo "check-layers: $*" >&2
  status=1
}

rank() {
  local i
  for i in "${!groups[@]}"; do [[ ${groups[$i]} != "$1" ]] || echo "$i"; done
}

for dir in "$src"/*/; do
  group=$(basename "$dir")
  if [[ -z $(rank "$group") ]]; then
    complain "src/$group/ is no group of the layers (${groups[*]}); add it to $0"
    continue
  fi
  for layer_dir in "$dir"*/; do
    [[ -d $layer_dir ]] || continue
    folder=$(basename "$layer_dir")
    if [[ ! -v may_include[$folder] ]]; then
      complain "src/$group/$folder/ has no place in the layers; add it to $0"
    else
      group_of[$folder]=$group
    fi
  done
done

# A folder's table entry may not name a folder of a higher group.
for folder in "${!group_of[@]}"; do
  for below in ${may_include[$folder]}; do
    [[ -v group_of[$below] ]] || continue
    (($(rank "${group_of[$below]}") <= $(rank "${group_of[$folder]}"))) ||
      complain "$folder/ must not include $below/: ${group_of[$below]}/ stands above ${group_of[$folder]}/"
  done
done

while IFS= read -r file; do
  relative=${file#"$src"/}
  inside=${relative#*/}
  folder=${inside%%/*}
  [[ $inside == */* ]] || continue  # app/main.cpp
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
      complain "$inside:$line includes $shown without its folder"
    elif [[ $allowed != *" $included "* ]]; then
      complain "$inside:$line includes $shown: $folder/ may include only: ${may_include[$folder]:-nothing}"
    fi
  done < <(grep -nE '^\s*#\s*include\s*[<"]' "$file" |
    sed -E 's/^([0-9]+):.*#\s*include\s*([<"])([^">]*)[">].*/\1:\2:\3/')
  if [[ $folder != terminal ]] &&
    grep -qE '^\s*#\s*include\s*[<"](n?curses(w)?/)?(n?curses|term|panel|form|menu)\.h[>"]' "$file"; then
    complain "$inside includes curses: only src/ui/terminal/ may"
  fi
done < <(find "$src" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[[ $status == 0 ]] && echo "check-layers: every include of ${#group_of[@]} folders points down"
exit $status
