"""The program's ledger against the reference on generated plans: every period's date, rate and
cents equal, the same plans refused, and on every plan the program computes, the invariants of a
ledger that reconciles: it ends at 0.00, each balance follows from the one before, the payments
are the amount plus the interest, extras and scheduled principal are the amount, the dates
strictly increase, PMI is charged exactly while the opening balance is above 78 % of the home's
value (by default; the reference's periods check the other rules), and the summary's totals are the sums of the periods; its rate, outlay, payment changes and
interest-only flag are the reference's.

Usage: compare_reference.py COUNT [--seed SEED] PLAN_DRIVER_COMMAND...
(the command: the driver, after an emulator in a cross build)"""

import json
import multiprocessing
import os
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_plans  # noqa: E402
import reference_ledger  # noqa: E402

FIELDS = ["n", "date", "rate", "opening", "interest", "principal", "extra", "balance", "escrow",
          "pmi"]


def reference(terms):
    try:
        return reference_ledger.compute(terms)
    except reference_ledger.PlanRefused as refused:
        return str(refused)


def invariant_faults(terms, periods, summary):
    faults = []
    amount = terms["amount"]
    pmi_each = pmi_per_period(terms)

    def check(holds, what):
        if not holds:
            faults.append(what)

    check(periods[-1][7] == 0, f"final balance {periods[-1][7]}")
    opening = amount
    for row in periods:
        n, _, _, row_opening, interest, principal, extra, balance, _, pmi = row
        check(row_opening == opening, f"period {n} opens at {row_opening}, not {opening}")
        check(balance == row_opening - principal - extra, f"period {n}'s balance")
        check(min(interest, principal, extra, balance) >= 0, f"period {n} has a negative figure")
        # PMI is one charge, made exactly while the opening balance is above 78 % of the value.
        if terms.get("pmi_until", "actual78") == "actual78":
            above = bool(terms.get("pmi")) and row_opening * 100 > terms["home_value"] * 78
            check(pmi == (pmi_each if above else 0), f"period {n}: PMI {pmi}, opening {row_opening}")
        else:
            check(pmi in (0, pmi_each), f"period {n}: PMI {pmi}, not 0 or {pmi_each}")
        opening = balance
    dates = [row[1] for row in periods]
    check(all(a < b for a, b in zip(dates, dates[1:])), "dates do not strictly increase")
    total_interest = sum(row[4] for row in periods)
    total_principal = sum(row[5] for row in periods)
    total_extra = sum(row[6] for row in periods)
    paid = total_interest + total_principal + total_extra
    check(paid == amount + total_interest, "payments are not the amount plus the interest")
    check(total_extra + total_principal == amount, "extras and principal are not the amount")
    totals = {"payments": len(periods), "payoff_date": dates[-1],
              "payment": periods[0][4] + periods[0][5], "total_interest": total_interest,
              "total_principal": total_principal, "total_extra": total_extra,
              "total_paid": paid, "total_escrow": sum(row[8] for row in periods),
              "total_pmi": sum(row[9] for row in periods)}
    totals["total_outlay"] = paid + totals["total_escrow"] + totals["total_pmi"]
    charged = [row[1] for row in periods if row[9] > 0]
    totals["last_pmi_date"] = charged[-1] if charged else None
    for key, value in totals.items():
        check(summary[key] == value, f"summary {key} {summary[key]}, the periods say {value}")
    return faults


def paid_faults(terms, wanted, summary):
    """The summary's rate, outlay, payment changes and interest-only flag against the
    reference's."""
    expected = reference_ledger.paid_summary(wanted)
    expected.update(reference_ledger.pmi_dates(terms, wanted))
    got = dict(summary)
    got["rate"] = Fraction(got["rate"])
    got["payment_changes"] = [(n, date, payment, Fraction(rate))
                              for n, date, payment, rate in got["payment_changes"]]
    return [f"summary {key} {got[key]}, the reference {value}"
            for key, value in expected.items() if got[key] != value]


def features(terms, periods):
    """What of the ledger a computed plan exercised, so that a generator that stops covering an
    option is noticed."""
    per_year = generate_plans.PERIODS_A_YEAR[terms["period"]]
    seen = {terms["period"], "rounding " + terms["rounding"]}
    checks = {
        "accelerated": terms.get("accelerated"),
        "fixed payment": terms.get("payment"),
        "zero rate": Fraction(terms["rate"]) == 0,
        "one period": terms["term"] == 1,
        "50 years": terms["term"] == 50 * per_year,
        "month-end start": int(terms["start"][8:]) > 28,
        "extra paid": any(row[6] > 0 for row in periods),
        "yearly extra paid": terms["yearly"] and any(row[6] > 0 for row in periods),
        "recast after a lump sum": terms["recast"] and terms["lumps"] and any(
            row[6] > 0 for row in periods),
        "rate changed": len({row[2] for row in periods}) > 1,
        "interest-only": terms.get("interest_only"),
        "balloon": terms.get("balloon"),
        "escrow": any(row[8] > 0 for row in periods),
        "PMI stopped": any(row[9] > 0 for row in periods) and periods[-1][9] == 0,
        "paid off early": len(periods) < (terms.get("balloon") or terms["term"]),
        "full term": len(periods) == terms["term"],
        "PMI stopped on request": terms.get("pmi_until") == "request" and any(
            row[9] > 0 for row in periods) and periods[-1][9] == 0,
        "PMI stopped on the original schedule": terms.get("pmi_until") == "automatic" and (
            terms["extras"] or terms["lumps"]) and any(row[9] > 0 for row in periods)
        and periods[-1][9] == 0,
        "payment changed": any(row[4] + row[5] != before[4] + before[5]
                               for before, row in zip(periods[:-2], periods[1:-1])),
    }
    return seen | {name for name, holds in checks.items() if holds}


FEATURES = {"monthly", "biweekly", "weekly", "rounding nearest", "rounding down", "rounding up",
            "accelerated", "fixed payment", "zero rate", "one period", "50 years",
            "month-end start", "extra paid", "yearly extra paid", "recast after a lump sum",
            "rate changed", "interest-only", "balloon", "escrow", "PMI stopped",
            "paid off early", "full term", "payment changed", "PMI stopped on request",
            "PMI stopped on the original schedule"}


def pmi_per_period(terms):
    if not terms.get("pmi"):
        return 0
    per_year = generate_plans.PERIODS_A_YEAR[terms["period"]]
    return reference_ledger.half_up(terms["amount"] * Fraction(terms["pmi"]) / 100 / per_year)


def period_faults(periods, wanted):
    """The program's periods against the reference's: their count, and the first that differs."""
    faults = []
    if len(periods) != len(wanted):
        faults.append(f"{len(periods)} periods, the reference {len(wanted)}")
    for row, want in zip(periods, wanted):
        got = dict(zip(FIELDS, row))
        got["rate"] = Fraction(got["rate"])
        differing = [f for f in FIELDS if got[f] != want[f]]
        if differing:
            faults.append(f"period {want['n']}: " + ", ".join(
                f"{f} {got[f]} != {want[f]}" for f in differing))
            break
    return faults


def main():
    count = int(sys.argv[1])
    command = sys.argv[2:]
    seed = 22
    if command[:1] == ["--seed"]:
        seed = int(command[1])
        command = command[2:]
    plans = generate_plans.generate(count, seed)
    lines = "".join(json.dumps(terms) + "\n" for terms in plans)
    program = subprocess.run(command, input=lines, capture_output=True, text=True, check=True)
    results = [json.loads(line) for line in program.stdout.splitlines()]
    if len(results) != count:
        print(f"the driver wrote {len(results)} results for {count} plans")
        return 1
    with multiprocessing.Pool(min(2, os.cpu_count() or 1)) as pool:
        expected = pool.map(reference, plans, chunksize=50)

    failures = 0
    refused = computed = periods_compared = 0
    covered = set()
    for index, (terms, result, wanted) in enumerate(zip(plans, results, expected)):
        faults = []
        if isinstance(wanted, str) or "refused" in result:
            if not (isinstance(wanted, str) and "refused" in result):
                faults.append(f"reference: {wanted if isinstance(wanted, str) else 'computed'}, "
                              f"program: {result.get('refused', 'computed')}")
            refused += 1
        else:
            computed += 1
            periods = result["periods"]
            faults += period_faults(periods, wanted)
            periods_compared += len(periods)
            faults += invariant_faults(terms, periods, result["summary"])
            faults += paid_faults(terms, wanted, result["summary"])
            covered |= features(terms, periods)
        if faults:
            failures += 1
            if failures <= 10:
                print(f"plan {index}: {json.dumps(terms)}")
                for fault in faults[:5]:
                    print(f"  {fault}")
    print(f"{count} plans: {computed} computed ({periods_compared} periods), {refused} refused "
          f"by both; {failures} differ")
    missing = FEATURES - covered
    if missing:
        print("no generated plan exercised: " + ", ".join(sorted(missing)))
    if not refused:
        print("no generated plan was refused")
    return 1 if failures or missing or not refused else 0


if __name__ == "__main__":
    sys.exit(main())
