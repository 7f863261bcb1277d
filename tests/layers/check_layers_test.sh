#!/usr/bin/env bash
# The layer check passes on the tree as it is and on a small tree of the same shape, and fails on
# each kind of include it is there to stop, planted one at a time in that small tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
check_layers="$top/scripts/check-layers.sh"
source "$top/tests/process/lib/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check_layers" "$top/src" >/dev/null

# One file in each folder that the cases below plant into, each including a folder below it.
small_tree() {
  rm -rf "$work/src"
  local file
  for file in engine/core/fault.h engine/text/number_text.cpp engine/loan/schedules.cpp \
    engine/loan/summary.cpp engine/plan/ledger.cpp outputs/formats/csv_cell.cpp \
    outputs/words/mode_words.cpp outputs/loan_export/summary_csv.cpp outputs/page/svg_chart.cpp \
    outputs/loan_page/loan_page.cpp ui/platform/screen.cpp ui/display/table_row.cpp \
    ui/print/reports.cpp ui/shell/start_up.cpp ui/terminal/console.cpp app/cli/command_line.cpp \
    app/main.cpp; do
    mkdir -p "$(dirname "$work/src/$file")"
    echo '#pragma once' >"$work/src/$file"
  done
  echo '#include "core/fault.h"' >>"$work/src/engine/loan/schedules.cpp"
  echo '#include <curses.h>' >>"$work/src/ui/terminal/console.cpp"
  echo '#include "terminal/console.h"' >>"$work/src/app/main.cpp"
}

expect_refused() {
  local name=$1 file=$2 line=$3 expected=$4
  small_tree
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

small_tree
outcome=passed
"$check_layers" "$work/src" >/dev/null 2>&1 || outcome=refused
check "the small tree as it is" passed "$outcome"

# System headers in angle brackets are not the layers' business, even with a folder in the name.
small_tree
printf '#include <vector>\n#include <sys/types.h>\n' >>"$work/src/engine/loan/schedules.cpp"
outcome=passed
"$check_layers" "$work/src" >/dev/null 2>&1 || outcome=refused
check "system headers in angle brackets" passed "$outcome"

expect_refused "an include that points up" engine/loan/schedules.cpp \
  '#include "display/schedule_viewer.h"' 'loan/schedules.cpp'
expect_refused "an include between folders of one layer" ui/display/table_row.cpp \
  '#include "print/print_menu.h"' 'display/ may include only'
expect_refused "the outside world below it" engine/text/number_text.cpp \
  '#include "platform/screen.h"' 'text/ may include only: core'
expect_refused "a screen using the terminal" ui/shell/start_up.cpp '#include "terminal/console.h"' \
  'shell/ may include only'
expect_refused "curses outside the front end" ui/platform/screen.cpp '#include <curses.h>' \
  'only src/ui/terminal/ may'
expect_refused "the wide curses header" ui/print/reports.cpp '#include <ncursesw/ncurses.h>' \
  'only src/ui/terminal/ may'
expect_refused "an upward include in angle brackets" engine/loan/schedules.cpp \
  '#include <display/schedule_viewer.h>' 'includes <display/schedule_viewer.h>: loan/ may include only'
expect_refused "the page including the screen" outputs/page/svg_chart.cpp \
  '#include "display/summary_windows.h"' 'page/ may include only'
expect_refused "an output including the form" outputs/loan_export/summary_csv.cpp \
  '#include "shell/data_entry.h"' 'loan_export/ may include only'
expect_refused "the page including the outside world" outputs/loan_page/loan_page.cpp \
  '#include <platform/printer.h>' 'loan_page/ may include only'
expect_refused "the loan's runs typing into the form" app/loan_runs/batch_run.cpp \
  '#include "shell/program.h"' 'loan_runs/ may include only'
expect_refused "the plan's engine including the loan's" engine/plan/ledger.cpp \
  '#include "loan/summary.h"' 'plan/ may include only: unicode'
expect_refused "a folder the layers do not know" engine/extra/thing.h '#pragma once' 'has no place'
expect_refused "a group the layers do not know" extra/thing/thing.h '#pragma once' 'is no group'
expect_refused "an include without its folder" engine/loan/summary.cpp '#include "summary.h"' \
  'without its folder'

finish
