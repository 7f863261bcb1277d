"""`vantrel afford` against the reference (reference_afford.py) on generated households: every
figure of --json equal, the text's price, loan and binding ratio the same, the same households
refused with status 1; and every answer's housing payment the reference ledger's first outlay
for its loan. A few command lines refused with status 2. The households cover the front and the back ratio binding, PMI charged and not,
the down payment as a share and as an amount, the tax as a share and as an amount.

Usage: compare_afford.py COUNT PROGRAM [--seed SEED]"""

import json
import multiprocessing
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_afford  # noqa: E402

MONEY = ["price", "down_payment", "loan", "debts", "total_debt", "income", "front_limit",
         "back_limit"]
PARTS = ["principal_interest", "tax", "insurance", "hoa", "pmi"]
FEATURES = {"front binds", "back binds", "PMI charged", "no PMI", "down share", "down amount",
            "down default", "tax share", "tax amount", "refused: debts", "refused: no loan",
            "refused: pmi"}


def decimal_text(rng, low, high, most_places):
    places = rng.randrange(most_places + 1)
    digits = rng.randrange(round(low * 10 ** places), round(high * 10 ** places) + 1)
    text = str(digits).rjust(places + 1, "0")
    return text[:-places] + "." + text[-places:] if places else text


def money_text(cents):
    return f"{cents // 100}.{cents % 100:02d}"


def charge(rng, yearly_low, yearly_high):
    if rng.random() < 0.5:
        return {"amount": rng.randrange(yearly_low, yearly_high), "per": "y"}
    return {"amount": rng.randrange(yearly_low // 12, yearly_high // 12 + 1), "per": "m"}


def charge_text(charge_value):
    return f"{money_text(charge_value['amount'])}/{charge_value['per']}"


def household(rng):
    h = {"income": charge(rng, 2_000_000, 50_000_000), "rate": decimal_text(rng, 0, 12, 3),
         "term": rng.choice([120, 180, 240, 300, 360, 360, 480, 186])}
    if rng.random() < 0.05:
        h["rate"] = "0"
    if rng.random() < 0.7:
        h["debts"] = charge(rng, 0, 3_600_000)
    shape = rng.random()
    if shape < 0.45:
        h["down"] = {"share": decimal_text(rng, 0, 40, 2)}
    elif shape < 0.85:
        h["down"] = {"amount": rng.randrange(0, 25_000_000)}
    if rng.random() < 0.7:
        h["tax"] = ({"share": decimal_text(rng, 0.2, 2.6, 3)} if rng.random() < 0.5
                    else charge(rng, 0, 1_500_000))
    if rng.random() < 0.6:
        h["insurance"] = charge(rng, 0, 500_000)
    if rng.random() < 0.3:
        h["hoa"] = charge(rng, 0, 600_000)
    if rng.random() < 0.8:
        h["pmi"] = decimal_text(rng, 0, 1.5, 3)
    if rng.random() < 0.5:
        front = rng.randrange(200, 401)  # tenths of a percent
        back = rng.randrange(front, 501)
        h["ratios"] = [f"{tenths // 10}.{tenths % 10}" if tenths % 10 else str(tenths // 10)
                       for tenths in (front, back)]
    # Some whose debts or costs leave nothing.
    if rng.random() < 0.04:
        h["debts"] = {"amount": h["income"]["amount"] // 2, "per": h["income"]["per"]}
    if rng.random() < 0.04:
        h["hoa"] = {"amount": h["income"]["amount"] // 3, "per": h["income"]["per"]}
    return h


def arguments(h):
    line = ["afford", "--income", charge_text(h["income"]), "--rate", h["rate"], "--term",
            f"{h['term']}p"]
    if "debts" in h:
        line += ["--debts", charge_text(h["debts"])]
    down = h.get("down")
    if down is not None:
        line += ["--down", f"{down['share']}%" if "share" in down else money_text(down["amount"])]
    tax = h.get("tax")
    if tax is not None:
        line += ["--tax", f"{tax['share']}%/y" if "share" in tax else charge_text(tax)]
    for name in ("insurance", "hoa"):
        if name in h:
            line += [f"--{name}", charge_text(h[name])]
    if "pmi" in h:
        line += ["--pmi", h["pmi"]]
    if "ratios" in h:
        line += ["--ratios", "/".join(h["ratios"])]
    return line


def cents(text):
    whole, _, fraction = text.partition(".")
    return int(whole) * 100 + int(fraction) if not whole.startswith("-") else -(
        int(whole[1:]) * 100 + int(fraction))


def check(job):
    program, h = job
    faults = []
    features = set()
    try:
        wanted = reference_afford.afford(h)
    except reference_afford.Refused as refused:
        wanted = refused
    run = subprocess.run([program] + arguments(h) + ["--json"], capture_output=True, text=True)
    if isinstance(wanted, reference_afford.Refused):
        features.add(f"refused: {wanted}")
        if run.returncode != 1 or run.stdout:
            faults.append(f"the reference refuses ({wanted}), the program: status "
                          f"{run.returncode} {run.stdout[:80]!r} {run.stderr.strip()!r}")
        return faults, features
    if run.returncode != 0:
        return [f"status {run.returncode}: {run.stderr.strip()}"], features
    got = json.loads(run.stdout)
    for name in MONEY:
        if cents(got[name]) != wanted[name]:
            faults.append(f"{name} {got[name]}, the reference {wanted[name]}")
    for name in PARTS:
        if cents(got["housing"][name]) != wanted["housing"][name]:
            faults.append(f"housing {name} {got['housing'][name]}, the reference "
                          f"{wanted['housing'][name]}")
    if cents(got["housing"]["total"]) != wanted["housing_total"]:
        faults.append(f"housing total {got['housing']['total']}")
    for name in ("binds", "pmi_charged"):
        if got[name] != wanted[name]:
            faults.append(f"{name} {got[name]}, the reference {wanted[name]}")
    outlay = reference_afford.ledger_first_outlay(h, wanted)
    if outlay != wanted["housing_total"]:
        faults.append(f"the reference ledger's first outlay {outlay}, not {wanted['housing_total']}")
    text = subprocess.run([program] + arguments(h), capture_output=True, text=True).stdout
    lines = {line[:24].strip(): line[24:].split() for line in text.splitlines()}
    for label, name in (("Price", "price"), ("Loan", "loan")):
        if cents(lines[label][0].replace(",", "")) != wanted[name]:
            faults.append(f"the text's {label} {lines[label][0]}")
    if lines["Binding ratio"][0] != wanted["binds"]:
        faults.append(f"the text's binding ratio {lines['Binding ratio'][0]}")
    features.add(f"{wanted['binds']} binds" if wanted["binds"] != "both" else "both binds")
    features.add("PMI charged" if wanted["pmi_charged"] else "no PMI")
    down = h.get("down")
    features.add("down default" if down is None else
                 "down share" if "share" in down else "down amount")
    if "tax" in h:
        features.add("tax share" if "share" in h["tax"] else "tax amount")
    return faults, features


# Refused before any figure: status 2 and the one line, the option and the text quoted.
USAGE = [
    (["afford", "--rate", "6.5", "--term", "30y"], "vantrel: --income is needed"),
    (["afford", "--income", "9000/m", "--rate", "6.5", "--term", "30y", "--down", "100%"],
     'vantrel: --down "100%": expected a down payment such as 20% (of the price, below 100%) or '
     "90000"),
    (["afford", "--income", "9000/m", "--rate", "6.5", "--term", "30y", "--ratios", "36/28"],
     'vantrel: --ratios "36/28": expected the front ratio no higher than the back ratio, such '
     "as 28/36"),
    (["afford", "--income", "9000/m", "--amount", "1"],
     "vantrel: unknown argument '--amount' (try 'vantrel afford --help')"),
]


def usage_faults(program):
    faults = []
    for line, message in USAGE:
        run = subprocess.run([program] + line, capture_output=True, text=True)
        if (run.returncode, run.stdout, run.stderr) != (2, "", message + "\n"):
            faults.append(f"{' '.join(line)}: status {run.returncode}, {run.stderr.strip()!r}")
    return faults


def main():
    count = int(sys.argv[1])
    program = sys.argv[2]
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else 30
    rng = random.Random(seed)
    households = [household(rng) for _ in range(count)]
    with multiprocessing.Pool(min(2, os.cpu_count() or 1)) as pool:
        results = pool.map(check, [(program, h) for h in households], chunksize=20)
    failures = 0
    covered = set()
    for index, (h, (faults, features)) in enumerate(zip(households, results)):
        covered |= features
        if faults:
            failures += 1
            if failures <= 10:
                print(f"household {index}: vantrel {' '.join(arguments(h))}")
                for fault in faults[:5]:
                    print(f"  {fault}")
    print(f"{count} households; {failures} differ")
    refusals = usage_faults(program)
    for fault in refusals:
        print(f"usage: {fault}")
    missing = FEATURES - covered
    if missing:
        print("no generated household exercised: " + ", ".join(sorted(missing)))
    return 1 if failures or missing or refusals else 0


if __name__ == "__main__":
    sys.exit(main())
