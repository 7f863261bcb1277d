"""The program's refinances against reference_refinance.py on generated cases: `vantrel plan`
with a scenario that refinances the base, dated before, on and after the base's periods (its
first payment and past its payoff refused), costs in cash or financed, horizons shorter and longer
than either loan, refinances that never break even. Every figure of the summary, every period of
the joined ledger, the refusals, and the sentence when the new loan ends later are checked.

Usage: compare_refinance.py COUNT [--seed SEED] VANTREL_COMMAND...
(the command: the program, after an emulator in a cross build)"""

import datetime
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_ledger  # noqa: E402
import reference_refinance  # noqa: E402

PERIODS = ["monthly", "monthly", "monthly", "biweekly", "weekly"]
PER_YEAR = {"monthly": 12, "biweekly": 26, "weekly": 52}


def cents_text(cents):
    sign = "-" if cents < 0 else ""
    return f"{sign}{abs(cents) // 100}.{abs(cents) % 100:02d}"


def rate(rng, low, high):
    return f"{rng.uniform(low, high):.{rng.choice([2, 3])}f}"


def generate(rng):
    period = rng.choice(PERIODS)
    term = rng.randrange(2, 31) * PER_YEAR[period] if rng.random() < 0.9 else rng.randrange(2, 40)
    start = datetime.date(2026, 1, 1) + datetime.timedelta(days=rng.randrange(3000))
    base = {"amount": rng.randrange(50_000_00, 900_000_00), "rate": rate(rng, 2, 9),
            "term": term, "period": period, "start": start.isoformat()}
    end = reference_ledger.term_dates(start, period, term)[-1]
    if rng.random() < 0.2:
        base["extras"] = [{"amount": rng.randrange(0, 500_00), "first": None, "last": None}]
    if rng.random() < 0.2:
        base["lumps"] = [{"amount": rng.randrange(0, 50_000_00),
                          "date": (start + (end - start) * rng.random()).isoformat()}]
    if rng.random() < 0.15:
        base["pmi"] = "0.5"
        base["home_value"] = base["amount"] * 100 // rng.randrange(82, 97)
    # Mostly within the base's periods; a few on or before its start, or after its payoff.
    roll = rng.random()
    if roll < 0.05:
        date = start - datetime.timedelta(days=rng.randrange(0, 60))
    elif roll < 0.1:
        date = end + datetime.timedelta(days=rng.randrange(1, 90))
    else:
        date = start + datetime.timedelta(days=1) + (end - start) * rng.random()
    scenario = {"date": date.isoformat(),
                "rate": rate(rng, 1, 10) if rng.random() < 0.9 else None,
                "term": None, "period": None,
                "points": rate(rng, 0, 3) if rng.random() < 0.4 else None,
                "fees": rng.randrange(0, 5_000_00) if rng.random() < 0.5 else 0,
                "closing_costs": rng.randrange(0, 15_000_00) if rng.random() < 0.7 else 0,
                "financed": rng.random() < 0.4,
                "horizon": None}
    new_period = period if rng.random() < 0.8 else rng.choice(PERIODS)
    if new_period != period:
        scenario["period"] = new_period
    # A term inherited in payments of another period could pass 50 years: give one.
    if new_period != period or rng.random() < 0.8:
        scenario["term"] = rng.randrange(1, 31) * PER_YEAR[new_period]
    if rng.random() < 0.5:
        # Shorter and longer than either loan.
        scenario["horizon"] = rng.choice([1, 12, 84, 200, 50 * PER_YEAR[new_period]])
    return base, scenario


def arguments(base, scenario):
    args = ["plan", "--json", "--amount", cents_text(base["amount"]), "--rate", base["rate"],
            "--term", f"{base['term']}p", "--period", base["period"], "--start", base["start"]]
    for extra in base.get("extras", []):
        args += ["--extra", cents_text(extra["amount"])]
    for lump in base.get("lumps", []):
        args += ["--lump", f"{cents_text(lump['amount'])}:{lump['date']}"]
    if base.get("pmi"):
        args += ["--pmi", base["pmi"], "--home-value", cents_text(base["home_value"])]
    args += ["--vs", "refi", "--refinance", scenario["date"]]
    if scenario["rate"] is not None:
        args += ["--rate", scenario["rate"]]
    if scenario["period"] is not None:
        args += ["--period", scenario["period"]]
    if scenario["term"] is not None:
        args += ["--term", f"{scenario['term']}p"]
    if scenario["points"] is not None:
        args += ["--points", scenario["points"]]
    if scenario["fees"]:
        args += ["--fees", cents_text(scenario["fees"])]
    if scenario["closing_costs"]:
        args += ["--closing-costs", cents_text(scenario["closing_costs"])]
    if scenario["financed"]:
        args.append("--finance-costs")
    if scenario["horizon"]:
        args += ["--horizon", f"{scenario['horizon']}p"]
    return args


def money(text):
    if text is None:
        return None
    whole, _, cents = text.lstrip("-").partition(".")
    value = int(whole) * 100 + int(cents)
    return -value if text.startswith("-") else value


def faults_of(program, base, scenario):
    args = arguments(base, scenario)
    try:
        expected = reference_refinance.compute(base, scenario)
    except reference_ledger.PlanRefused as refused:
        expected = str(refused)
    run = subprocess.run(program + args, capture_output=True, text=True)
    if isinstance(expected, str):
        if run.returncode == 0:
            return [f"{' '.join(args)}: computed, the reference refuses ({expected})"]
        return []
    if run.returncode != 0:
        return [f"{' '.join(args)}: refused ({run.stderr.strip()}), the reference computes it"]
    refi = json.loads(run.stdout)["scenarios"][1]
    summary = refi["summary"]
    faults = []

    def check(holds, what):
        if not holds:
            faults.append(f"{' '.join(args)}: {what}")

    for name in ("refinance_date", "stay_payoff_date", "break_even_date", "horizon_date",
                 "costs_financed"):
        check(summary[name] == expected[name], f"{name} {summary[name]}, not {expected[name]}")
    for name in ("refinance_balance", "refinance_costs", "net_savings", "horizon_savings"):
        check(money(summary[name]) == expected[name],
              f"{name} {summary[name]}, not {expected[name]}")
    check(money(summary["net_savings"]) == expected["identity"],
          "net savings are not the interest and PMI saved less the costs")
    periods = refi["periods"]
    check(len(periods) == len(expected["periods"]),
          f"{len(periods)} periods, not {len(expected['periods'])}")
    for got, want in zip(periods, expected["periods"]):
        row = (got["n"], got["date"], money(got["interest"]), money(got["principal"]),
               money(got["extra"]), money(got["balance"]), money(got["pmi"]))
        ref = (want["n"], want["date"], want["interest"], want["principal"], want["extra"],
               want["balance"], want["pmi"])
        if row != ref:
            check(False, f"period {row}, not {ref}")
            break
    text = subprocess.run(program + [a for a in args if a != "--json"], capture_output=True,
                          text=True).stdout
    check(("refi: The new loan ends " in text) == expected["later"],
          "the sentence of a later payoff" + (" missing" if expected["later"] else " written"))
    return faults


def main():
    count = int(sys.argv[1])
    rest = sys.argv[2:]
    seed = 30
    if rest[:1] == ["--seed"]:
        seed, rest = int(rest[1]), rest[2:]
    program = rest
    rng = random.Random(seed)
    faults, kinds = [], {"refused": 0, "never": 0, "financed": 0, "horizon": 0, "later": 0}
    for _ in range(count):
        base, scenario = generate(rng)
        faults += faults_of(program, base, scenario)
        try:
            result = reference_refinance.compute(base, scenario)
        except reference_ledger.PlanRefused:
            kinds["refused"] += 1
            continue
        kinds["never"] += result["break_even_date"] is None
        kinds["financed"] += result["costs_financed"]
        kinds["horizon"] += result["horizon_date"] is not None
        kinds["later"] += result["later"]
    for fault in faults[:20]:
        print(fault)
    print(f"{count} refinances ({kinds}), {len(faults)} faults")
    # The cases must reach each kind, or the comparison proves less than it says.
    missing = [kind for kind, seen in kinds.items() if seen == 0]
    if missing:
        print("no case of: " + ", ".join(missing))
    return 1 if faults or missing else 0


if __name__ == "__main__":
    sys.exit(main())
