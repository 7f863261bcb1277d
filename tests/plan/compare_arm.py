"""The program's adjustable rates against tests/plan/reference_arm.py on generated notes: every
period's date, rate and cents, the rate path (each reset's payment, date, rate and payment),
the highest payment and its date equal, and the same notes refused. The notes cover the caps
(first, later, lifetime), the floor, the rounding step, index paths and the worst case, monthly,
biweekly and weekly payments, and terms cut short by extras; a generator that stops reaching
one of them fails the test.

Usage: compare_arm.py COUNT [--seed SEED] PLAN_DRIVER_COMMAND..."""

import calendar
import datetime
import json
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_arm  # noqa: E402
from compare_reference import period_faults  # noqa: E402
PERIODS_A_YEAR = {"monthly": 12, "biweekly": 26, "weekly": 52}


def rate_text(rng, low, high, places=None):
    places = rng.choice([0, 1, 2, 2, 3, 3]) if places is None else places
    digits = round(rng.uniform(low, high) * 10 ** places)
    text = str(digits).rjust(places + 1, "0")
    return text[:-places] + "." + text[-places:] if places else text


def arm_note(rng):
    """An ARM as notes state them, with now and then a term that cannot be meant."""
    period = rng.choices(["monthly", "biweekly", "weekly"], [6, 3, 1])[0]
    per_year = PERIODS_A_YEAR[period]
    fixed = rng.choice([1, 3, 5, 5, 7, 10, rng.randrange(1, 31)])
    years = rng.choice([15, 30, 30, rng.randrange(1, 41)])
    year, month = rng.randrange(2020, 2035), rng.randrange(1, 13)
    day = rng.choice([1, 1, 15, 28, 29, 30, 31])
    start = datetime.date(year, month, min(day, calendar.monthrange(year, month)[1]))
    caps = rng.choice([["2", "2", "5"], ["5", "2", "5"], ["2", "1", "5"], ["1", "1", "6"],
                       [rate_text(rng, 0, 3), rate_text(rng, 0, 2), rate_text(rng, 3, 7)]])
    arm = {"fixed_years": fixed,
           "reset_months": rng.choice([12, 12, 6, rng.randrange(1, 61)]),
           "index": rate_text(rng, 0, 8),
           "margin": rng.choice(["2.75", "2.25", rate_text(rng, 0, 5)]),
           "caps": caps,
           "floor": None if rng.random() < 0.6 else rate_text(rng, 0, 9),
           "rounding": rng.choice(["0.125", "0.125", "0.25", "0.01", "1", "0.001"]),
           "index_changes": [],
           "worst_case": rng.random() < 0.2}
    if not arm["worst_case"] or rng.random() < 0.05:
        for _ in range(rng.choice([0, 1, 2, 4, 8])):
            day = start + datetime.timedelta(days=rng.randrange(-400, years * 366))
            arm["index_changes"].append({"rate": rate_text(rng, 0, 12), "date": day.isoformat()})
    # Now and then a note out of range, each kind of refusal in turn.
    odd = rng.random()
    if odd < 0.02:
        arm["reset_months"] = rng.choice([0, 61])
    elif odd < 0.04:
        arm["margin"] = "25"
    elif odd < 0.06:
        arm["caps"] = ["6", "1", "5"]
    elif odd < 0.08:
        arm["rounding"] = rng.choice(["0", "2"])
    elif odd < 0.10:
        arm["caps"] = ["2", "2", "21"]
    terms = {"amount": rng.randrange(5_000_000, 100_000_000), "rate": rate_text(rng, 1, 9),
             "term": years * per_year, "period": period, "start": start.isoformat(),
             "rounding": rng.choices(["nearest", "down", "up"], [6, 1, 1])[0], "arm": arm}
    if rng.random() < 0.03:
        terms["rate_changes"] = [{"rate": "6", "date": start.isoformat()}]
    if rng.random() < 0.15:
        terms["extras"] = [{"amount": rng.randrange(10_000, 300_000), "first": None,
                            "last": None}]
    if rng.random() < 0.1:
        terms["interest_only"] = rng.randrange(1, min(fixed, years) * per_year)
    return terms


def features(terms, path):
    arm = terms["arm"]
    seen = {terms["period"], "worst case" if arm["worst_case"] else "index path"
            if arm["index_changes"] else "index held"}
    bounds = [bound for _, _, bound in reference_arm.resets(terms)]
    if bounds and bounds[0] == "cap":
        seen.add("first cap")
    if "cap" in bounds[1:]:
        seen.add("later cap")
    seen |= {bound for bound in bounds if bound in ("lifetime", "floor", "index")}
    if len(path) < len(bounds):
        seen.add("paid off before a reset")
    if arm["rounding"] != "0.001" and any(
            bound == "index" and not arm["worst_case"] for bound in bounds):
        seen.add("rounded")
    return seen


FEATURES = {"monthly", "biweekly", "weekly", "worst case", "index path", "index held",
            "first cap", "later cap", "lifetime", "floor", "index", "paid off before a reset",
            "rounded"}


def faults_of(result, wanted):
    periods_wanted, path, highest, highest_date = wanted
    faults = period_faults(result["periods"], periods_wanted)
    summary = result["summary"]
    got_path = [(n, date, Fraction(rate), payment) for n, date, rate, payment in
                summary.get("rate_path", [])]
    if got_path != path:
        faults.append(f"rate path {got_path[:3]}..., the reference {path[:3]}...")
    if (summary.get("max_payment"), summary.get("max_payment_date")) != (highest, highest_date):
        faults.append(f"max payment {summary.get('max_payment')} on "
                      f"{summary.get('max_payment_date')}, the reference {highest} on "
                      f"{highest_date}")
    return faults


def main():
    count = int(sys.argv[1])
    command = sys.argv[2:]
    seed = 30
    if command[:1] == ["--seed"]:
        seed = int(command[1])
        command = command[2:]
    rng = random.Random(seed)
    notes = [arm_note(rng) for _ in range(count)]
    lines = "".join(json.dumps(terms) + "\n" for terms in notes)
    program = subprocess.run(command, input=lines, capture_output=True, text=True, check=True)
    results = [json.loads(line) for line in program.stdout.splitlines()]
    if len(results) != count:
        print(f"the driver wrote {len(results)} results for {count} notes")
        return 1
    failures = refused = computed = 0
    covered = set()
    for index, (terms, result) in enumerate(zip(notes, results)):
        try:
            wanted = reference_arm.compute(terms)
        except reference_arm.PlanRefused as why:
            wanted = str(why)
        if isinstance(wanted, str) or "refused" in result:
            faults = [] if isinstance(wanted, str) and "refused" in result else [
                f"reference: {wanted if isinstance(wanted, str) else 'computed'}, "
                f"program: {result.get('refused', 'computed')}"]
            refused += 1
        else:
            computed += 1
            faults = faults_of(result, wanted)
            covered |= features(terms, wanted[1])
        if faults:
            failures += 1
            if failures <= 10:
                print(f"note {index}: {json.dumps(terms)}")
                for fault in faults[:5]:
                    print(f"  {fault}")
    print(f"{count} notes: {computed} computed, {refused} refused by both; {failures} differ")
    missing = FEATURES - covered
    if missing:
        print("no generated note exercised: " + ", ".join(sorted(missing)))
    return 1 if failures or missing or not refused else 0


if __name__ == "__main__":
    sys.exit(main())
