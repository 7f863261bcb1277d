#!/usr/bin/python3
"""Runs two builds of vantrel on the same command lines and prints where they differ.

  scripts/compare-command-lines.py OLD_BINARY NEW_BINARY [--list]

Each command line runs in a fresh folder of its own for each build, with the same standard
input; standard output, standard error, the exit status and every file the run leaves in its
folder are compared byte for byte (a workbook's parts without its time of writing). The lines
are the options of both commands in every form (each name shortened to each length, with '='
and without, with values that look like options), each option with each of the others in both
orders, the loans, books and plans of the usage texts, and their errors. The last line says how
many command lines were run and how many differ; the exit status is 1 when any does.
"""
import concurrent.futures
import itertools
import os
import re
import subprocess
import sys
import tempfile
import zipfile

LOAN = ["--balance", "100000", "--terms", "360", "--apr", "12"]
PLAN = ["--amount", "300,000", "--rate", "6.25", "--term", "30y", "--start", "2027-01-01"]
LOANS = "balance,terms,apr,payment,principals\n100000,360,12,,1\n5000,400,3,,\n1,2\n"
PLANS = "name,amount,rate,term,extra\na,\"1,200\",12%,2,\nb,300000,6,30y,100;50:2030-01..\n"
PLAN_FILE = 'amount = "300,000"\nrate = "6.25"\nterm = "30y"\nstart = "2027-01-01"\n' \
            '[[scenario]]\nname = "fast"\nextra = "200"\n'

VANTREL_NAMES = ["balance", "terms", "apr", "payment", "principals", "monthly-amount", "report",
                 "csv", "summary", "loans", "summary-csv", "jobs", "first-line", "html", "output",
                 "comparison", "printer", "help", "version"]
PLAN_NAMES = ["amount", "rate", "term", "period", "accelerated", "start", "payment",
              "interest-rounding", "extra", "yearly", "lump", "recast", "rate-change",
              "interest-only", "balloon", "tax", "insurance", "hoa", "pmi", "home-value", "vs",
              "schedule", "annual", "csv", "json", "html", "live", "xlsx", "output", "plans",
              "jobs", "first-line", "help", "version", "plan"]
AFFORD_NAMES = ["income", "debts", "ratios", "rate", "term", "down", "pmi", "tax", "insurance",
                "hoa", "json", "help", "afford"]
AFFORD = ["--income", "120000/y", "--debts", "600/m", "--rate", "6.5", "--term", "30y"]

# Pieces of command lines that go wrong or right together, in every pair and both orders.
VANTREL_PIECES = [[], ["--report", "1"], ["--report", "9"], ["--csv"], ["--summary"], ["--html"],
                  ["--output", "o.html"], ["--output="], ["--comparison"], ["--printer", "p.prn"],
                  ["--printer="], ["--loans", "-"], ["--loans="], ["--summary-csv"],
                  ["--jobs", "2"], ["--jobs", "0"], ["--first-line", "3"], ["--first-line", "x"],
                  ["--balance", "1"], ["--balance", "3,0"], ["--terms", "\x01"],
                  ["--principals", "1"], ["--monthly-amount", "100"], ["--payment="],
                  ["--colour"], ["x"], ["-v"], ["--"], ["--p"], ["--csv=1"], ["--apr"]]
PLAN_PIECES = [[], ["--amount", "1"], ["--rate", "5"], ["--term", "2"], ["--vs", "x"],
               ["--schedule"], ["--annual"], ["--yearly", "100:3"], ["--yearly"], ["--csv"],
               ["--json"], ["--html"], ["--live"], ["--xlsx", "w.xlsx"], ["--xlsx="],
               ["--output", "o.txt"], ["--output="], ["--plans", "-"], ["--plans="],
               ["--jobs", "2"],
               ["--first-line", "0"], ["--recast"], ["--recast=no"], ["--accelerated", "yes"],
               ["plan.toml"], ["b.toml"], ["--colour"], ["-x"], ["--in"], ["--"],
               ["--schedule=1"], ["--help"], ["--amount"]]


def command_lines():
    lines = [[], ["--help"], ["--version"], ["plan"], ["plan", "--help"], ["plan", "--version"],
             ["--colour", "--help"], ["--printer", "--help"], ["--", "--version"], ["-"],
             ["--", "--p"], ["--", "--bal"], ["--=x"], ["-\xe9"], ["caf\xe9"], ["--bad\x1b[2J\n"],
             ["--printer", "|"], ["--printer", "-"], ["--printer", "--"], ["x", "plan"],
             ["--printer=x", "plan"]]
    for names, prefix in ((VANTREL_NAMES, []), (PLAN_NAMES, ["plan"]),
                          (AFFORD_NAMES, ["afford"])):
        for name in names:
            for length in range(1, len(name) + 1):
                short = "--" + name[:length]
                lines += [prefix + [short], prefix + [short + "=1"], prefix + [short, "1"],
                          prefix + [short, "--x"], prefix + [short, ""]]
        base = {(): [], ("plan",): ["--amount", "1", "--rate", "1", "--term", "1"],
                ("afford",): ["--income", "1/m", "--rate", "1", "--term", "1y"]}[tuple(prefix)]
        for name in names:
            lines += [prefix + base + ["--" + name, "2"], prefix + ["--" + name, "2"] + base]
    for first, second in itertools.product(VANTREL_PIECES, repeat=2):
        lines += [first + second, first + second + LOAN, LOAN + first + second]
    for first, second in itertools.product(PLAN_PIECES, repeat=2):
        lines += [["plan"] + first + second, ["plan"] + PLAN + first + second,
                  ["plan"] + first + PLAN + second]
    for report in ["1", "2", "3", "4", "5", "0", "6", "x", "11", ""]:
        lines += [["--report", report] + LOAN, ["--report=" + report, "--comparison"] + LOAN,
                  ["--report", report, "--printer", "p.prn"] + LOAN]
    for output in [["--csv"], ["--summary"], ["--html"], ["--html", "--output", "page.html"]]:
        lines += [output + LOAN, output + LOAN + ["--principals", "2"],
                  output + LOAN + ["--monthly-amount", "100"],
                  output + LOAN + ["--principals", "1", "--monthly-amount", "100"],
                  output + LOAN + ["--principals", "0", "--monthly-amount", "100"],
                  output + ["--balance", "300,000", "--terms", "360", "--apr", "12"],
                  output + ["--balance=", "--terms=", "--apr="],
                  output + ["--balance", "1e40", "--terms", "360", "--apr", "12"],
                  output + ["--balance", "100000", "--terms", "4000", "--apr", "12"],
                  output + ["--balance", "12345678901234", "--terms", "360", "--apr", "12"],
                  output + ["--balance", "\u00e9", "--terms", "360", "--apr", "12"],
                  output + ["--balance", "\u4e00", "--terms", "360", "--apr", "12"],
                  output + ["--bal", "100000", "--ter", "360", "--ap", "12", "--pay", "2000"]]
    for book in [["--summary"], ["--summary-csv"], ["--summary", "--jobs", "3"],
                 ["--summary-csv", "--first-line", "7"], ["--summary", "--first-line=1"],
                 ["--summary", "--first-line", "9007199254740990"],
                 ["--summary", "--first-line", "9007199254740991"],
                 ["--summary", "--first-line", "9007199254740992"],
                 ["--summary", "--first-line", "9007199254740993"],
                 ["--summary", "--jobs", "1025"], ["--summary", "--jobs=+2"], []]:
        lines += [["--loans", "-"] + book, book + ["--loans=-"],
                  ["--loans", "missing.csv"] + book]
    for output in [[], ["--schedule"], ["--annual"], ["--yearly"], ["--csv"], ["--json"],
                   ["--html"], ["--output", "plan.txt"], ["--schedule", "--output", "s.txt"],
                   ["--yearly", "5000:12"], ["--yearly=5000:12", "--yearly"],
                   ["--yearly", "--vs", "x", "--rate", "5"]]:
        lines += [["plan"] + PLAN + output, ["plan", "plan.toml"] + output,
                  ["plan"] + output + ["plan.toml"],
                  ["plan"] + PLAN + ["--vs", "fast", "--extra", "200", "--vs", "bi", "--period",
                                     "biweekly", "--accelerated"] + output]
    for book in [[], ["--csv"], ["--json"], ["--csv", "--json"], ["--jobs", "2"],
                 ["--first-line", "9007199254740991"], ["--first-line", "5"], ["--csv", "x.toml"]]:
        lines += [["plan", "--plans", "-"] + book, ["plan"] + book + ["--plans=-"]]
    lines += [["plan"] + PLAN + ["--pmi", "0.5"], ["plan"] + PLAN[:4],
              ["plan"] + PLAN + ["--accelerated"], ["plan", "--rate", "5", "--term", "2"],
              ["plan"] + PLAN + ["--vs", "", "--rate", "5"], ["plan"] + PLAN + ["--vs", "a"] * 2,
              ["plan"] + PLAN + ["--vs", "y", "--yearly", "none"],
              ["plan"] + PLAN + ["--yearly", "5000"], ["plan"] + PLAN + ["--yearly=-5:3"],
              ["plan", "--amount", "1", "--recast", "yes"],
              ["plan"] + PLAN + ["--xlsx", "w.xlsx"]]
    for more in [[], ["--json"], ["--tax", "1.1%/y", "--insurance", "1800/y"],
                 ["--down", "10%"], ["--down", "10%", "--pmi", "0.5", "--hoa", "200/m"],
                 ["--down", "90000", "--pmi", "0.5", "--tax", "5400/y"], ["--ratios", "31/43"],
                 ["--ratios", "43/31"], ["--debts", "4000/m"], ["--hoa", "2801/m"],
                 ["--term", "30"], ["--income", "0/y"], ["--help"], ["x"], ["--"]]:
        lines += [["afford"] + AFFORD + more, ["afford"] + more]
    return lines


def run(binary, arguments, folder):
    stdin = PLANS if arguments[:1] == ["plan"] else LOANS
    with open(os.path.join(folder, "plan.toml"), "w") as plan_file:
        plan_file.write(PLAN_FILE)
    done = subprocess.run([binary] + arguments, input=stdin.encode(), cwd=folder,
                          capture_output=True, timeout=60,
                          env={"PATH": "/usr/bin:/bin", "COLUMNS": "100", "LC_ALL": "C.UTF-8"})
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(".xlsx") and zipfile.is_zipfile(path):
            files[name] = workbook_parts(path)
            continue
        with open(path, "rb") as written:
            files[name] = written.read()
    return done.returncode, done.stdout, done.stderr, files


def workbook_parts(path):
    """A workbook's parts, its time of writing left out."""
    with zipfile.ZipFile(path) as workbook:
        parts = {name: workbook.read(name) for name in workbook.namelist()}
    if "docProps/core.xml" in parts:
        parts["docProps/core.xml"] = re.sub(rb"<dcterms:(created|modified)[^>]*>[^<]*",
                                            b"", parts["docProps/core.xml"])
    return parts


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    lines = command_lines()
    if "--list" in sys.argv[3:]:
        for arguments in lines:
            print(repr(arguments))
        return
    def both(arguments):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            return run(old, arguments, a), run(new, arguments, b)

    differing = 0
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        results = list(pool.map(both, lines))
    for arguments, (before, after) in zip(lines, results):
        if before == after:
            continue
        differing += 1
        print("== differs:", repr(arguments))
        for name, x, y in zip(("status", "out", "err"), before, after):
            if x != y:
                print("  %s\n    old: %r\n    new: %r" % (name, x if name == "status" else x[:600],
                                                      y if name == "status" else y[:600]))
        for name in sorted(set(before[3]) | set(after[3])):
            if before[3].get(name) != after[3].get(name):
                print("  file %s differs" % name)
    print("%d command lines, %d differ" % (len(lines), differing))
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
