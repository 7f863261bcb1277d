#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails on each kind of include it is there to
# stop, planted one at a time in a copy of the tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
check_layers="$top/scripts/check-layers.sh"
source "$top/tests/process/lib/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check_layers" "$top/src" >/dev/null

expect_refused() {
  local name=$1 file=$2 line=$3 expected=$4
  rm -rf "$work/src"
  cp -r "$top/src" "$work/src"
  mkdir -p "$(dirname "$work/src/$file")"
  echo "$line" >>"$work/src/$file"
  # What the check did: passed, or refused with the expected words when its message holds them
  # and with all of its message when not.
  local output outcome
  if output=$("$check_layers" "$work/src" 2>&1); then
    outcome="passed"
  elif [[ $output == *"$expected"* ]]; then
    outcome="refused: $expected"
  else
    outcome="refused: $output"
  fi
  check "$name" "refused: $expected" "$outcome"
}

# System headers in angle brackets are not the layers' business, even with a folder in the name.
rm -rf "$work/src"
cp -r "$top/src" "$work/src"
printf '#include <vector>\n#include <sys/types.h>\n' >>"$work/src/loan/schedules.cpp"
outcome=passed
"$check_layers" "$work/src" >/dev/null 2>&1 || outcome=refused
check "system headers in angle brackets" passed "$outcome"

expect_refused "an include that points up" loan/schedules.cpp '#include "display/schedule_viewer.h"' \
  'loan/schedules.cpp'
expect_refused "an include between folders of one layer" display/table_row.cpp \
  '#include "print/print_menu.h"' 'display/ may include only'
expect_refused "the outside world below it" text/number_text.cpp '#include "platform/screen.h"' \
  'text/ may include only: core'
expect_refused "a screen using the terminal" shell/start_up.cpp '#include "terminal/console.h"' \
  'shell/ may include only'
expect_refused "curses outside the front end" platform/screen.cpp '#include <curses.h>' \
  'only src/terminal/ may'
expect_refused "the wide curses header" print/reports.cpp '#include <ncursesw/ncurses.h>' \
  'only src/terminal/ may'
expect_refused "an upward include in angle brackets" loan/schedules.cpp \
  '#include <display/schedule_viewer.h>' 'includes <display/schedule_viewer.h>: loan/ may include only'
expect_refused "the page including the screen" page/svg_chart.cpp '#include "display/summary_windows.h"' \
  'page/ may include only'
expect_refused "an export including the form" export/summary_csv.cpp '#include "shell/data_entry.h"' \
  'export/ may include only'
expect_refused "the page including the outside world" page/loan_page.cpp \
  '#include <platform/code_page.h>' 'page/ may include only'
expect_refused "a folder the layers do not know" extra/thing.h '#pragma once' 'has no place'
expect_refused "an include without its folder" loan/summary.cpp '#include "summary.h"' \
  'without its folder'

finish
