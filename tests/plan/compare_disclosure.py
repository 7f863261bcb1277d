"""The program's disclosure figures against the reference (reference_apr.py) on generated plans
with points, fees, closing costs and closing dates: every figure equal, the finance charge the
total of payments less the amount financed, and the plans whose points and fees leave nothing
financed refused.

Usage: compare_disclosure.py COUNT [--seed SEED] PLAN_DRIVER_COMMAND...
(the command: the driver, after an emulator in a cross build)"""

import datetime
import json
import multiprocessing
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_plans  # noqa: E402
import reference_apr  # noqa: E402

FIGURES = ["apr", "amount_financed", "finance_charge", "total_of_payments", "tip",
           "paid_in_5_years", "principal_in_5_years"]


def with_costs(terms, rng):
    """The generated terms with costs drawn from a stream of their own, so that the ledger's
    plans stay those of compare_reference.py."""
    amount = terms["amount"]
    if rng.random() < 0.6:
        terms["points"] = generate_plans.rate_text(rng, 0.125, 4) if rng.random() < 0.95 else "99"
    if rng.random() < 0.6:
        terms["fees"] = rng.randrange(0, max(1, min(amount // 20, 1_500_000)))
    if rng.random() < 0.4:
        terms["closing_costs"] = rng.randrange(0, 2_000_000)
    if rng.random() < 0.5:
        start = datetime.date.fromisoformat(terms["start"])
        days = rng.choice([rng.randrange(1, 80), rng.randrange(1, 15), rng.randrange(1, 800)])
        terms["closing"] = (start - datetime.timedelta(days=days)).isoformat()
    if rng.random() < 0.01:
        terms["fees"] = amount  # nothing left financed
    return terms


def features(terms, expected):
    whole, fraction = reference_apr.first_period(terms)
    return {name for name, holds in {
        "points": terms.get("points"),
        "fees": terms.get("fees"),
        "closing costs": terms.get("closing_costs"),
        "PMI": terms.get("pmi"),
        "odd days": fraction > 0,
        "first payment within a period": whole == 0,
        "first payment after more than a period": whole > 1,
        "extras left out": terms["extras"] or terms["lumps"] or terms["yearly"],
        "biweekly": terms["period"] == "biweekly",
        "weekly": terms["period"] == "weekly",
        "APR above the rate": expected["apr"] != reference_apr.percent_text(
            int(round(float(terms["rate"]) * 1000))),
    }.items() if holds}


FEATURES = {"points", "fees", "closing costs", "PMI", "odd days", "first payment within a period",
            "first payment after more than a period", "extras left out", "biweekly", "weekly",
            "APR above the rate"}


def main():
    count = int(sys.argv[1])
    command = sys.argv[2:]
    seed = 30
    if command[:1] == ["--seed"]:
        seed = int(command[1])
        command = command[2:]
    cost_rng = random.Random(seed + 1)
    plans = [with_costs(terms, cost_rng) for terms in generate_plans.generate(count, seed)]
    lines = "".join(json.dumps(terms) + "\n" for terms in plans)
    program = subprocess.run(command, input=lines, capture_output=True, text=True, check=True)
    results = [json.loads(line) for line in program.stdout.splitlines()]
    if len(results) != count:
        print(f"the driver wrote {len(results)} results for {count} plans")
        return 1
    with multiprocessing.Pool(min(2, os.cpu_count() or 1)) as pool:
        expected = pool.map(reference_apr.disclosure, plans, chunksize=10)

    failures = compared = nothing_financed = 0
    covered = set()
    for index, (terms, result, wanted) in enumerate(zip(plans, results, expected)):
        faults = []
        prepaid_all = wanted is not None and wanted["amount_financed"] <= 0
        if prepaid_all:
            nothing_financed += 1
            if "leave nothing" not in result.get("refused", ""):
                faults.append(f"nothing financed, the program: {result.get('refused', 'computed')}")
        elif "refused" in result:
            continue  # the ledger's own refusals are compare_reference.py's
        else:
            got = result["summary"]["disclosure"]
            if wanted is None or got is None:
                if (wanted is None) != (got is None):
                    faults.append(f"disclosure {got}, the reference {wanted}")
            else:
                compared += 1
                faults += [f"{name} {got[name]}, the reference {wanted[name]}"
                           for name in FIGURES if got[name] != wanted[name]]
                if got["finance_charge"] != got["total_of_payments"] - got["amount_financed"]:
                    faults.append("the finance charge is not the payments less the financed")
                covered |= features(terms, wanted)
        if faults:
            failures += 1
            if failures <= 10:
                print(f"plan {index}: {json.dumps(terms)}")
                for fault in faults[:5]:
                    print(f"  {fault}")
    print(f"{count} plans: {compared} disclosures compared, {nothing_financed} with nothing "
          f"financed; {failures} differ")
    missing = FEATURES - covered
    if missing:
        print("no generated plan exercised: " + ", ".join(sorted(missing)))
    if not nothing_financed:
        print("no generated plan left nothing financed")
    return 1 if failures or missing or not nothing_financed else 0


if __name__ == "__main__":
    sys.exit(main())
