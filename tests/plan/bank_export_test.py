"""A bank's export of 2,000 loans as `vantrel plan --plans` reads it with --columns,
--ignore-columns and --date-format: its own header names (`Loan ID, Principal, Note Rate, Term
(Months), First Payment`, a `Rate Change` column matched without its blank and an `Officer` column
skipped), amounts with '$' and thousands separators, rates with '%', dates as MM/DD/YYYY with
one digit or two. Every row is checked against the reference ledger given the same loan, its
dates read here with datetime; a sample of rows against the same plan given on the command line
with ISO dates; and the rows whose dates are not in the form are refused on their own lines.

Usage: bank_export_test.py VANTREL"""

import datetime
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_ledger  # noqa: E402

ROWS = 2000
COLUMNS = ("Loan ID=name,Principal=amount,Note Rate=rate,Term (Months)=term,"
           "First Payment=start")


def cents_text(cents):
    return f"{cents // 100}.{cents % 100:02d}"


def bank_amount(rng, cents):
    """As exports write money: '$300,000.00', '300,000', '300000.50'."""
    whole = f"{cents // 100:,}"
    style = rng.randrange(3)
    if style == 0:
        return f"${whole}.{cents % 100:02d}"
    if style == 1 and cents % 100 == 0:
        return whole
    return cents_text(cents)


def bank_date(rng, date):
    """MM/DD/YYYY, the month and day with a leading zero or without."""
    if rng.random() < 0.5:
        return f"{date.month:02d}/{date.day:02d}/{date.year}"
    return f"{date.month}/{date.day}/{date.year}"


def loan(rng, number):
    cents = rng.randrange(50_000, 1_500_000) * 100 + rng.choice([0, 0, 0, rng.randrange(100)])
    rate = f"{rng.randrange(200, 950) / 100:.3f}".rstrip("0").rstrip(".")
    months = rng.choice([120, 180, 240, 360, 360, 360])
    start = datetime.date(rng.randrange(2024, 2031), rng.randrange(1, 13),
                          rng.choice([1, 1, 1, 15, rng.randrange(1, 29)]))
    changes = []
    if rng.random() < 0.25:
        date = start + datetime.timedelta(days=rng.randrange(30, 3650))
        changes.append({"rate": f"{rng.randrange(200, 1100) / 100:.2f}", "date": date})
    return {"id": f"L{number:05d}", "cents": cents, "rate": rate, "months": months,
            "start": start, "changes": changes}


def reference_terms(plan):
    return {"amount": plan["cents"], "rate": plan["rate"], "term": plan["months"],
            "period": "monthly", "start": plan["start"].isoformat(),
            "rate_changes": [{"rate": c["rate"], "date": c["date"].isoformat()}
                             for c in plan["changes"]]}


def expected_line(line, plan):
    """The book's line for `plan`, from the reference ledger's periods."""
    periods = reference_ledger.compute(reference_terms(plan))
    interest = sum(p["interest"] for p in periods)
    principal = sum(p["principal"] + p["extra"] for p in periods)
    first = periods[0]
    return {"Line": line, "name": plan["id"], "payments": len(periods),
            "payoff_date": periods[-1]["date"],
            "payment": cents_text(first["interest"] + first["principal"]),
            "total_interest": cents_text(interest), "total_principal": cents_text(principal),
            "total_extra": "0.00", "total_paid": cents_text(interest + principal),
            "total_escrow": "0.00", "total_pmi": "0.00", "last_pmi_date": None,
            "total_outlay": cents_text(interest + principal)}


def main():
    program = sys.argv[1]
    rng = random.Random(30)
    plans = [loan(rng, i) for i in range(ROWS)]
    rows = ["Loan ID,Officer,Principal,Note Rate,Term (Months),First Payment,Rate Change"]
    for plan in plans:
        changes = ";".join(f"{c['rate']}%:{bank_date(rng, c['date'])}" for c in plan["changes"])
        cells = [plan["id"], rng.choice(["Smith", "Jones, A.", ""]),
                 bank_amount(rng, plan["cents"]), plan["rate"] + rng.choice(["", "%"]),
                 str(plan["months"]), bank_date(rng, plan["start"]), changes]
        rows.append(",".join(f'"{c}"' if "," in c else c for c in cells))
    # Dates not in the form, each refused on its line: ISO, day first past the 12th, no year.
    refused = {ROWS + 2: "2027-01-01", ROWS + 3: "25/12/2027", ROWS + 4: "12/25"}
    for line, date in refused.items():
        rows.append(f"X{line},,100000,6,360,{date},")
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        book = os.path.join(folder, "bank.csv")
        with open(book, "w", newline="") as file:
            file.write("\r\n".join(rows) + "\r\n")
        run = subprocess.run([program, "plan", "--plans", book, "--columns", COLUMNS,
                              "--ignore-columns", "--date-format", "MM/DD/YYYY", "--jobs", "4"],
                             capture_output=True, text=True, check=False)
    if run.returncode != 1 or run.stderr:
        faults.append(f"status {run.returncode} (1: the refused rows), stderr {run.stderr!r}")
    lines = [json.loads(text) for text in run.stdout.splitlines()]
    if len(lines) != ROWS + len(refused):
        faults.append(f"{len(lines)} lines for {ROWS + len(refused)} rows")
    for index, (got, plan) in enumerate(zip(lines, plans)):
        want = expected_line(index + 2, plan)
        if got != want:
            faults.append(f"line {index + 2}: {got} != {want}")
    for got, (line, date) in zip(lines[ROWS:], refused.items()):
        want = {"Line": line, "Error": f'First Payment "{date}": expected a date in the form MM/DD/YYYY '
                                       f'such as 02/01/2027'}
        if got != want:
            faults.append(f"line {line}: {got} != {want}")
    # The same plans one by one on the command line, with ISO dates.
    for index in range(0, ROWS, 100):
        plan = plans[index]
        options = ["--amount", cents_text(plan["cents"]), "--rate", plan["rate"],
                   "--term", f"{plan['months']}p", "--start", plan["start"].isoformat()]
        for change in plan["changes"]:
            options += ["--rate-change", f"{change['rate']}:{change['date'].isoformat()}"]
        single = subprocess.run([program, "plan", *options, "--json"], capture_output=True,
                                text=True, check=True)
        summary = json.loads(single.stdout)["scenarios"][0]["summary"]
        got = lines[index]
        differing = [key for key in got if key not in ("Line", "name") and got[key] != summary[key]]
        if differing:
            faults.append(f"line {index + 2}: {differing} differ from the command line's plan")
    for fault in faults[:20]:
        print(fault)
    if faults:
        print(f"{len(faults)} faults")
        return 1
    checked = sum(1 for plan in plans if plan["changes"])
    print(f"{ROWS} rows as the reference ledger computes them ({checked} with a rate change), "
          f"{ROWS // 100} as the command line does, {len(refused)} refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
