"""The compiler itself keeps the layers apart: a copy of one of a layer's sources compiles with
that layer's own command, and fails to once an include of a folder above it, or beside it, is
planted in the copy. Run with the build folder (its compile_commands.json)."""
import json
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

build = Path(sys.argv[1])
commands = json.loads((build / "compile_commands.json").read_text())

# (a source of a layer, what is planted, whether that still compiles)
CASES = [
    ("src/engine/loan/summary.cpp", '#include "text/money_text.h"', True),
    ("src/engine/loan/summary.cpp", '#include "display/schedule_viewer.h"', False),
    ("src/engine/loan/summary.cpp", '#include "plan/ledger.h"', False),
    ("src/engine/plan/ledger.cpp", '#include "core/fault.h"', False),
    ("src/outputs/plan_export/plan_csv.cpp", '#include "loan_export/summary_csv.h"', False),
    ("src/outputs/loan_page/loan_page.cpp", '#include "platform/printer.h"', False),
    ("src/ui/display/table_row.cpp", '#include "print/print_menu.h"', False),
    ("src/ui/shell/start_up.cpp", '#include "terminal/console.h"', False),
    ("src/app/loan_runs/batch_run.cpp", '#include "shell/program.h"', False),
    ("src/app/loan_runs/batch_run.cpp", '#include "display/schedule_viewer.h"', False),
]


def command_of(source):
    for entry in commands:
        if entry["file"].endswith("/" + source):
            return entry
    raise SystemExit(f"{source} is not in {build}/compile_commands.json")


failures = 0
with tempfile.TemporaryDirectory() as work:
    for source, planted, compiles in CASES:
        entry = command_of(source)
        copy = Path(work) / Path(source).name
        copy.write_text(planted + "\n" + Path(entry["file"]).read_text())
        words = shlex.split(entry["command"])
        # The same command on the copy, to an object of its own and with no dependency file.
        out = []
        skip = False
        for word in words:
            if skip:
                skip = False
                continue
            if word in ("-o", "-MF", "-MT"):
                skip = True
                continue
            if word in ("-MD",):
                continue
            out.append(str(copy) if word == entry["file"] else word)
        result = subprocess.run(out + ["-fsyntax-only"], cwd=entry["directory"],
                                capture_output=True, text=True)
        header = planted.split('"')[1]
        ok = (result.returncode == 0) == compiles
        if not compiles and ok:
            ok = f"{header}: No such file or directory" in result.stderr
        print(("ok   " if ok else "FAIL ") + f"{source} with {planted}: " +
              ("compiles" if result.returncode == 0 else "refused"))
        if not ok:
            print(result.stderr[-2000:])
            failures += 1
sys.exit(1 if failures else 0)
