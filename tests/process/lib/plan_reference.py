"""The real binary's plans against the reference ledger (tests/plan/reference_ledger.py), through
the texts a person types: generated plans are written as the options and book cells of
`vantrel plan` in the many forms they take (amounts with and without grouping and a dollar sign,
rates with and without a percent sign, terms in payments or in years and months), then
- a book of all of them (`--plans`, four jobs): each row's summary equals the reference's, and
  the rows the reference refuses are error rows;
- some of them one at a time on the command line (`--csv`): every period's date, rate and cents
  equal the reference's.

Usage: plan_reference.py VANTREL [COUNT]; prints a line a check, exits 1 when one failed."""

import csv
import io
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "plan"))
import generate_plans  # noqa: E402
import reference_ledger  # noqa: E402

PER_YEAR = generate_plans.PERIODS_A_YEAR


def money(cents, form):
    """Cents as a person writes them: 1234567 as 12345.67, 12,345.67 or $12,345.67."""
    whole, part = divmod(cents, 100)
    grouped = f"{whole:,}" if form else str(whole)
    return ("$" if form == 2 else "") + grouped + (f".{part:02d}" if part or form else "")


def term_text(periods, period, form):
    per_year = PER_YEAR[period]
    years, rest = divmod(periods, per_year)
    months = rest * 12 // per_year
    if form and rest * 12 % per_year == 0 and years:
        return f"{years}y" + (f"{months}m" if months else "")
    # A bare number of 50 or less is refused as years or payments: those are written 30p.
    return f"{periods}p" if periods <= 50 or form == 2 else str(periods)


def texts(terms, i):
    """The plan's options as (key, text) pairs, repeatable ones once an item."""
    form = i % 3
    period = terms["period"]
    given = [("amount", money(terms["amount"], form)),
             ("rate", terms["rate"] + ("%" if i % 2 else "")),
             ("term", term_text(terms["term"], period, i % 4)),
             ("period", period), ("start", terms["start"]),
             ("interest-rounding", terms.get("rounding", "nearest"))]
    if terms.get("accelerated"):
        given.append(("accelerated", "yes"))
    if "payment" in terms:
        given.append(("payment", money(terms["payment"], form)))
    for extra in terms.get("extras", []):
        first, last = extra.get("first", ""), extra.get("last", "")
        months = "" if not first and not last else (
            f":{first}" if first and first == last else f":{first}..{last}")
        given.append(("extra", money(extra["amount"], form) + months))
    for extra in terms.get("yearly", []):
        given.append(("yearly", f"{money(extra['amount'], form)}:{extra['month']}"))
    for lump in terms.get("lumps", []):
        given.append(("lump", f"{money(lump['amount'], form)}:{lump['date']}"))
    if terms.get("recast"):
        given.append(("recast", "yes"))
    for change in terms.get("rate_changes", []):
        given.append(("rate-change", f"{change['rate']}:{change['date']}"))
    for key in ("interest_only", "balloon"):
        if terms.get(key):
            given.append((key.replace("_", "-"), str(terms[key])))
    for key in ("tax", "insurance", "hoa"):
        if terms.get(key):
            given.append((key, f"{money(terms[key]['amount'], form)}/{terms[key]['per']}"))
    if terms.get("pmi"):
        given.append(("pmi", terms["pmi"]))
    if terms.get("home_value"):
        given.append(("home-value", money(terms["home_value"], form)))
    if terms.get("pmi_until"):
        given.append(("pmi-until", terms["pmi_until"]))
    return given


def reference(terms):
    try:
        return reference_ledger.compute(terms)
    except reference_ledger.PlanRefused:
        return None


def cents_text(cents):
    return f"{cents // 100}.{cents % 100:02d}"


def rate_text(rate):
    """A Fraction percentage as the ledger writes it: at least two decimals."""
    for places in range(2, 12):
        scaled = rate * 10 ** places
        if scaled.denominator == 1:
            text = str(scaled.numerator).rjust(places + 1, "0")
            return text[:-places] + "." + text[-places:]
    raise ValueError(rate)


def summary(periods):
    paid = sum(p["interest"] + p["principal"] + p["extra"] for p in periods)
    pmi = [p for p in periods if p["pmi"]]
    escrow = sum(p["escrow"] for p in periods)
    total_pmi = sum(p["pmi"] for p in periods)
    return {"payments": len(periods), "payoff_date": periods[-1]["date"],
            "payment": cents_text(periods[0]["interest"] + periods[0]["principal"]),
            "total_interest": cents_text(sum(p["interest"] for p in periods)),
            "total_principal": cents_text(sum(p["principal"] for p in periods)),
            "total_extra": cents_text(sum(p["extra"] for p in periods)),
            "total_paid": cents_text(paid), "total_escrow": cents_text(escrow),
            "total_pmi": cents_text(total_pmi),
            "last_pmi_date": pmi[-1]["date"] if pmi else None,
            "total_outlay": cents_text(paid + escrow + total_pmi)}


def main():
    vantrel = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    plans = generate_plans.generate(count, 2212)
    failures = []

    def check(name, holds, detail=""):
        print(("ok   " if holds else "FAIL ") + name + ("" if holds else ": " + detail))
        if not holds:
            failures.append(name)

    # The book: one column a key, items of a repeatable key joined by ';'.
    columns = ["name", "amount", "rate", "term", "period", "start", "interest-rounding",
               "accelerated", "payment", "extra", "yearly", "lump", "recast", "rate_change",
               "interest-only", "balloon", "tax", "insurance", "hoa", "pmi", "home-value",
               "pmi-until"]
    book = io.StringIO()
    writer = csv.writer(book, lineterminator="\n")
    writer.writerow(columns)
    for i, terms in enumerate(plans):
        cells = {"name": f"plan {i}"}
        for key, text in texts(terms, i):
            column = "rate_change" if key == "rate-change" else key
            cells[column] = cells[column] + ";" + text if column in cells else text
        writer.writerow([cells.get(column, "") for column in columns])
    run = subprocess.run([vantrel, "plan", "--plans", "-", "--jobs", "4"], input=book.getvalue(),
                         capture_output=True, text=True)
    lines = [json.loads(line) for line in run.stdout.splitlines()]
    check("book: a line a plan", len(lines) == count, f"{len(lines)} of {count}")
    refused = sum(1 for terms in plans if reference(terms) is None)
    check("book: status", run.returncode == (1 if refused else 0), f"{run.returncode} {run.stderr}")
    agreeing = 0
    for i, (terms, line) in enumerate(zip(plans, lines)):
        periods = reference(terms)
        expected = None if periods is None else {"Line": i + 2, "name": f"plan {i}",
                                                 **summary(periods)}
        # A refusal must be the ledger's, never a text the readers could not take.
        got = line if "Error" not in line else ("unread" if '": expected' in line["Error"] else None)
        if got == expected:
            agreeing += 1
        elif len(failures) < 5:
            check(f"book: row {i + 2}", False, f"expected {expected}, got {line}")
    check(f"book: every summary that of the reference, {refused} refused by both",
          agreeing == count, f"{agreeing} of {count}")

    # One at a time on the command line, every period.
    fields = ["date", "rate", "payment", "interest", "principal", "extra", "balance", "escrow",
              "pmi"]
    compared = 0
    for i, terms in enumerate(plans[:60]):
        periods = reference(terms)
        arguments = [vantrel, "plan", "--csv"]
        for key, text in texts(terms, i):
            arguments.append(f"--{key}={text}" if key in ("accelerated", "recast") else f"--{key}")
            if key not in ("accelerated", "recast"):
                arguments.append(text)
        run = subprocess.run(arguments, capture_output=True, text=True)
        if periods is None:
            check(f"plan {i}: refused by both", run.returncode != 0 and not run.stdout,
                  run.stdout[:200])
            continue
        rows = list(csv.DictReader(io.StringIO(run.stdout)))
        expected = [{"date": p["date"], "rate": rate_text(p["rate"]),
                     "payment": cents_text(p["interest"] + p["principal"] + p["extra"]),
                     **{k: cents_text(p[k]) for k in fields[3:]}} for p in periods]
        got = [{k: row[k] for k in fields} for row in rows]
        check(f"plan {i}: {len(periods)} periods equal", got == expected,
              f"status {run.returncode} {run.stderr.strip()}; first difference at "
              f"{next((n for n, (a, b) in enumerate(zip(got, expected)) if a != b), len(got))}")
        compared += 1
    check("the command line compared plans", compared > 30, str(compared))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
