"""README's examples run as shown, and its answers to the borrowers' questions checked.

Every command of a console block of README.md and docs/form.md (a line `$ COMMAND`, continued
by lines after a trailing backslash, then the lines of its output, standard error included) is
run by /bin/sh with the build's program first on PATH, in a folder holding copies of the files
beside this test, and must print the output shown: exactly in the section "Questions borrowers
ask" and for every block a row of ANSWERS checks, elsewhere with `...` in a line standing for
any text. A question is a `###` heading of that section; its block must begin with `$ vantrel`,
every command must succeed, and ANSWERS must hold a row for it: the terms of each scenario its
command gives, written out by hand as the reference ledger (tests/plan/reference_ledger.py)
takes them, or the household of `vantrel afford` as tests/plan/reference_afford.py takes it.
Every figure shown, of a side-by-side table (with its sentences after the scenario's name), a
plan's CSV rows, a book's rows (JSON lines or CSV) or an affordability's lines, must be the one
the reference computes from them: the ledger's, or through a row's `reference=` class the
adjustable rate's (reference_arm.py), the refinance's (reference_refinance.py) or the disclosure
figures' (reference_apr.py).

Usage: readme_answers_test.py VANTREL"""

import csv
import datetime
import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "plan"))
import reference_afford  # noqa: E402
import reference_apr  # noqa: E402
import reference_arm  # noqa: E402
import reference_ledger  # noqa: E402
import reference_refinance  # noqa: E402

DOCUMENTS = ["README.md", "docs/form.md"]
QUESTIONS = "Questions borrowers ask"


# ---- The reference's figures, as the outputs write them.

def plain_cents(cents):
    sign = "-" if cents < 0 else ""
    return f"{sign}{abs(cents) // 100}.{abs(cents) % 100:02d}"


def grouped_cents(cents):
    sign = "-" if cents < 0 else ""
    return f"{sign}{abs(cents) // 100:,}.{abs(cents) % 100:02d}"


def rate_text(rate):
    """The exact decimal of a rate, with two decimals at least."""
    places = 2
    while (rate * 10 ** places).denominator != 1:
        places += 1
    digits = abs(rate * 10 ** places).numerator
    text = str(digits).rjust(places + 1, "0")
    return ("-" if rate < 0 else "") + text[:-places] + "." + text[-places:]


def months_text(months):
    """A length of time in whole months: 6y 10m, 2y, 0m."""
    size = abs(months)
    text = "-" if months < 0 else ""
    if size >= 12:
        text += f"{size // 12}y"
    if size % 12 or size < 12:
        text += (" " if size >= 12 else "") + f"{size % 12}m"
    return text


def whole_months(earlier, later):
    """The months from one date to the other, a month counted once its day is reached."""
    months = (later.year - earlier.year) * 12 + later.month - earlier.month
    if months > 0 and later.day < earlier.day:
        months -= 1
    if months < 0 and later.day > earlier.day:
        months += 1
    return months


def counted(count, word):
    return f"{count} {word}" + ("" if count == 1 else "s")


def later_text(earlier, later):
    """How much later one date is, in words: 5 years, 1 year 2 months, 12 days."""
    months = whole_months(earlier, later)
    words = [counted(months // 12, "year")] if months >= 12 else []
    if months % 12:
        words.append(counted(months % 12, "month"))
    return " ".join(words) or counted((later - earlier).days, "day")


class Scenario:
    """One scenario's periods and summary by the reference ledger (or the periods another
    reference worked out for these terms)."""

    def __init__(self, terms, periods=None):
        self.terms = terms
        self.periods = reference_ledger.compute(terms) if periods is None else periods
        self.paid = reference_ledger.paid_summary(self.periods)
        self.pmi_dates = reference_ledger.pmi_dates(terms, self.periods)
        first = self.periods[0]
        self.payment = first["interest"] + first["principal"]
        self.payoff = datetime.date.fromisoformat(self.periods[-1]["date"])
        charged = [row["date"] for row in self.periods if row["pmi"] > 0]
        self.last_pmi = charged[-1] if charged else None
        self.totals = {name: sum(row[name] for row in self.periods)
                       for name in ("interest", "principal", "extra", "escrow", "pmi")}
        self.totals["paid"] = sum(self.totals[name] for name in ("interest", "principal", "extra"))
        self.totals["outlay"] = sum(self.totals[name] for name in ("paid", "escrow", "pmi"))

    def rows(self, base):
        """The summary's rows by label, each a list (a label may come again: payment changes)."""
        totals = self.totals
        changes = self.paid["payment_changes"]
        shown = changes[:4]
        rows = {
            "Amount": [grouped_cents(self.terms["amount"])],
            "Rate": [rate_text(self.paid["rate"]) + "%"],
            "Period": [self.terms["period"]],
            "First payment": [self.terms["start"]],
            "Payment": [grouped_cents(self.payment)],
            "Outlay": [grouped_cents(self.paid["outlay"])],
            "Interest only": ["yes" if self.paid["interest_only"] else "-"],
            "Payment change": [date for _, date, _, _ in shown],
            "new payment": [grouped_cents(payment) for _, _, payment, _ in shown],
            "at rate": [rate_text(rate) + "%" for _, _, _, rate in shown],
            "More changes": [str(len(changes) - 4) if len(changes) > 4 else "-"],
            "Payments": [str(len(self.periods))],
            "Payoff date": [self.payoff.isoformat()],
            "Total interest": [grouped_cents(totals["interest"])],
            "Total extra": [grouped_cents(totals["extra"])],
            "Total paid": [grouped_cents(totals["paid"])],
            "Total escrow": [grouped_cents(totals["escrow"])],
            "Total PMI": [grouped_cents(totals["pmi"])],
            "Last PMI": [self.last_pmi or "-"],
            "PMI request": [self.pmi_dates["pmi_request_date"] or "-"],
            "PMI automatic": [self.pmi_dates["pmi_automatic_date"] or "-"],
            "PMI final": [self.pmi_dates["pmi_final_date"] or "-"],
            "Total outlay": [grouped_cents(totals["outlay"])],
        }
        if not shown:
            rows["Payment change"] = rows["new payment"] = rows["at rate"] = ["-"]
        if self is base:
            rows["Interest saved"] = rows["Payments saved"] = rows["Time saved"] = ["-"]
        else:
            rows["Interest saved"] = [grouped_cents(base.totals["interest"] - totals["interest"])]
            same_period = base.terms["period"] == self.terms["period"]
            rows["Payments saved"] = [str(len(base.periods) - len(self.periods))
                                      if same_period else "-"]
            rows["Time saved"] = [months_text(whole_months(self.payoff, base.payoff))]
        return rows

    def sentence(self):
        """What the summary says after the scenario's name, below the table; None: nothing."""
        return None

    def book_members(self):
        """A book's row of this plan, its members as texts (an empty one for null)."""
        members = {"payments": str(len(self.periods)), "payoff_date": self.payoff.isoformat(),
                   "payment": plain_cents(self.payment), "last_pmi_date": self.last_pmi or ""}
        for name in ("interest", "principal", "extra", "paid", "escrow", "pmi", "outlay"):
            members["total_" + name] = plain_cents(self.totals[name])
        return members


class ArmScenario(Scenario):
    """An adjustable-rate scenario: the reference ledger's periods on the resets that
    tests/plan/reference_arm.py works out, and the rows of its highest payment and rate path."""

    def __init__(self, terms):
        ledger, dated = reference_arm.ledger_terms(terms)
        super().__init__(ledger)
        self.path, self.highest, self.first_highest = reference_arm.rate_path(dated, self.periods)

    def rows(self, base):
        rows = super().rows(base)
        shown = self.path[:4]
        rows["Max payment"] = [grouped_cents(self.highest)]
        rows["first paid"] = [self.first_highest]
        rows["Rate reset"] = [date for _, date, _, _ in shown]
        rows["payment"] = [grouped_cents(payment) for _, _, _, payment in shown]
        # "at rate" rows follow the payment changes' and then the resets'.
        rows["at rate"] = rows["at rate"] + [rate_text(rate) + "%" for _, _, rate, _ in shown]
        rows["More resets"] = [str(len(self.path) - 4) if len(self.path) > 4 else "-"]
        return rows


class RefinanceScenario(Scenario):
    """A scenario whose terms hold "refinance" (as reference_refinance.compute takes it, the
    other terms the base's): the old loan's periods to the date, the new loan's after it, and
    the rows of the refinance; any other scenario the ledger's."""

    def __init__(self, terms):
        if "refinance" not in terms:
            super().__init__(terms)
            self.refinance = None
            return
        base = {key: value for key, value in terms.items() if key != "refinance"}
        self.refinance = reference_refinance.compute(base, terms["refinance"])
        super().__init__(base, self.refinance["periods"])

    def rows(self, base):
        rows = super().rows(base)
        figures = self.refinance
        if figures is None:
            for label in ("Refinance", "balance", "costs", "Break-even", "Net savings",
                          "Horizon", "savings"):
                rows[label] = ["-"]
            return rows
        costs = grouped_cents(figures["refinance_costs"])
        horizon = figures["horizon_savings"]
        rows.update({
            "Refinance": [figures["refinance_date"]],
            "balance": [grouped_cents(figures["refinance_balance"])],
            "costs": [costs + (" financed" if figures["costs_financed"] else "")],
            "Break-even": [figures["break_even_date"] or "never"],
            "Net savings": [grouped_cents(figures["net_savings"])],
            "Horizon": [figures["horizon_date"] or "-"],
            "savings": ["-" if horizon is None else grouped_cents(horizon)],
        })
        return rows

    def sentence(self):
        if self.refinance is None or not self.refinance["later"]:
            return None
        stay = datetime.date.fromisoformat(self.refinance["stay_payoff_date"])
        return (f"The new loan ends {self.payoff.isoformat()}, {later_text(stay, self.payoff)} "
                "after the old one would.")


class DisclosureScenario(Scenario):
    """A scenario with its costs at closing (points, fees, closing costs, closing): the ledger's
    rows and the disclosure figures of tests/plan/reference_apr.py."""

    def __init__(self, terms):
        super().__init__(terms)
        self.disclosure = reference_apr.disclosure(terms)

    def rows(self, base):
        rows = super().rows(base)
        figures = self.disclosure
        if figures is None:
            names = ("APR", "Amount financed", "Finance charge", "Total of payments", "TIP",
                     "In 5 years", "principal")
            rows.update({name: ["-"] for name in names})
            return rows
        rows.update({
            "APR": [figures["apr"] + "%"],
            "Amount financed": [grouped_cents(figures["amount_financed"])],
            "Finance charge": [grouped_cents(figures["finance_charge"])],
            "Total of payments": [grouped_cents(figures["total_of_payments"])],
            "TIP": [figures["tip"] + "%"],
            "In 5 years": [grouped_cents(figures["paid_in_5_years"])],
            "principal": [grouped_cents(figures["principal_in_5_years"])],
        })
        return rows


class Ledger:
    """An answer whose figures are the reference's: the terms of each scenario (or book row) by
    its name, the base first, computed by `reference` (Scenario, the ledger's; another reference
    gives the same `rows`, `sentence` and `book_members` for its figures). An output it cannot
    read is only compared as shown; an answer with nothing it can read fails."""

    def __init__(self, scenarios, reference=Scenario):
        self.scenarios = scenarios
        self.reference = reference

    def faults(self, outputs):
        computed = {name: self.reference(terms) for name, terms in self.scenarios.items()}
        faults, checked = [], 0
        for output in outputs:
            lines = output.splitlines()
            if lines and lines[0].startswith("scenario,n,date,"):
                faults += csv_faults(lines, computed)
                checked += 1
            elif lines and lines[0].startswith(" "):
                faults += table_faults(lines, computed)
                checked += 1
            elif lines and lines[0].startswith("{"):
                faults += book_faults([json.loads(line) for line in lines], computed)
                checked += 1
            elif lines and lines[0].startswith("Line,name,"):
                faults += book_faults(list(csv.DictReader(lines)), computed)
                checked += 1
        if not checked:
            faults.append("no figures shown to check")
        return faults


def table_cells(lines):
    """The side-by-side table's names and its rows as (label, cells): each cell ends where the
    name above it ends (all are aligned to the right), the label before the first."""
    header = lines[0]
    names = re.split(r"\s{2,}", header.strip())
    ends, at = [], 0
    for name in names:
        at = header.index(name, at) + len(name)
        ends.append(at)
    rows = []
    for line in lines[1:]:
        parts = re.split(r"\s{2,}", line[:ends[0]].strip())
        label, first = (parts[0], parts[1]) if len(parts) > 1 else (parts[0], "")
        cells = [first] + [line[a:b].strip() for a, b in zip(ends, ends[1:])]
        rows.append((label, cells))
    return names, rows


def table_faults(lines, computed):
    names = re.split(r"\s{2,}", lines[0].strip())
    missing = [name for name in names if name not in computed]
    if missing:
        return [f"no reference terms for the scenarios {missing}"]
    # A sentence below the table begins with its scenario's name.
    said = {}
    table = []
    for line in lines:
        name = next((name for name in names if line.startswith(name + ": ")), None)
        if name is None:
            table.append(line)
        else:
            said[name] = line[len(name) + 2:]
    faults = []
    for name in names:
        sentence = computed[name].sentence()
        if said.get(name) != sentence:
            faults.append(f"{name}: says {said.get(name)!r}, the reference {sentence!r}")
    names, rows = table_cells(table)
    base = computed[names[0]]
    wanted = {name: computed[name].rows(base) for name in names}
    seen = {}
    for label, cells in rows:
        k = seen[label] = seen.get(label, -1) + 1
        if label not in wanted[names[0]]:
            faults.append(f"the row {label!r} has no reference figure")
            continue
        for name, cell in zip(names, cells):
            column = wanted[name][label]
            figure = column[k] if k < len(column) else ""
            if cell != figure:
                faults.append(f"{name}: {label} shows {cell!r}, the reference {figure!r}")
    return faults


def csv_faults(lines, computed):
    header, *records = csv.reader(lines)
    faults = []
    for record in records:
        row = dict(zip(header, record))
        if row["scenario"] not in computed:
            faults.append(f"no reference terms for the scenario {row['scenario']!r}")
            continue
        period = computed[row["scenario"]].periods[int(row["n"]) - 1]
        payment = period["interest"] + period["principal"] + period["extra"]
        wanted = {"date": period["date"], "rate": rate_text(period["rate"]),
                  "payment": plain_cents(payment),
                  "outlay": plain_cents(payment + period["escrow"] + period["pmi"])}
        for name in ("interest", "principal", "extra", "balance", "escrow", "pmi"):
            wanted[name] = plain_cents(period[name])
        for name, figure in wanted.items():
            if row.get(name) != figure:
                faults.append(f"{row['scenario']} {row['n']}: {name} shows {row.get(name)!r}, "
                              f"the reference {figure!r}")
    return faults


def book_faults(rows, computed):
    """A book's rows (JSON objects or CSV records), each plan's by its name."""
    faults = []
    for row in rows:
        name = row.get("name")
        if name not in computed:
            faults.append(f"no reference terms for the book's row {name!r}")
            continue
        wanted = computed[name].book_members()
        for member, value in row.items():
            text = "" if value is None else str(value)
            if member in ("Line", "name") or (member == "Error" and text == ""):
                continue
            if member not in wanted:
                faults.append(f"{name}: {member} has no reference figure")
            elif text != wanted[member]:
                faults.append(f"{name}: {member} shows {text!r}, the reference {wanted[member]!r}")
    return faults


class Household:
    """An answer of `vantrel afford`: the household its command gives, as
    tests/plan/reference_afford.py takes it; each line shown (a label, its figure and a note)
    must be the one the reference's answer makes."""

    PARTS = {"principal_interest": "Principal and interest", "tax": "Tax",
             "insurance": "Insurance", "hoa": "HOA", "pmi": "PMI"}

    def __init__(self, household):
        self.household = household

    def lines(self):
        household = self.household
        answer = reference_afford.afford(household)
        front, back = (Fraction(ratio) for ratio in household.get("ratios", ["28", "36"]))

        def at_most(limit, ratio):
            return f"a month; at most {grouped_cents(limit)} ({rate_text(ratio)}%)"

        lines = {
            "Price": [grouped_cents(answer["price"])],
            "Down payment": [grouped_cents(answer["down_payment"])],
            "Loan": [grouped_cents(answer["loan"]),
                     f"{rate_text(Fraction(household['rate']))}%, {household['term']} payments"],
        }
        for part, label in self.PARTS.items():
            if part == "principal_interest" or part in household:
                lines[label] = [grouped_cents(answer["housing"][part])]
        if "pmi" in household and not answer["pmi_charged"]:
            lines["PMI"].append("the loan is at most 80% of the price")
        lines.update({
            "Housing payment": [grouped_cents(answer["housing_total"]),
                                at_most(answer["front_limit"], front)],
            "Debts": [grouped_cents(answer["debts"]), "a month"],
            "Total debt": [grouped_cents(answer["total_debt"]),
                           at_most(answer["back_limit"], back)],
            "Income": [grouped_cents(answer["income"]), "a month"],
            "Binding ratio": [answer["binds"]],
        })
        return lines

    def faults(self, outputs):
        wanted = self.lines()
        faults, checked = [], 0
        for line in "".join(outputs).splitlines():
            label, *shown = re.split(r"\s{2,}", line.strip(), maxsplit=2)
            checked += 1
            if label not in wanted:
                faults.append(f"the line {label!r} has no reference figure")
            elif shown != wanted[label]:
                faults.append(f"{label} shows {shown}, the reference {wanted[label]}")
        if not checked:
            faults.append("no figures shown to check")
        return faults


# ---- The answers' terms, read from their commands: money in cents, as the reference takes it.

def loan(amount, rate, years, start, **changes):
    terms = {"amount": amount, "rate": rate, "term": years * 12, "period": "monthly",
             "start": start, "extras": [], "yearly": [], "lumps": [], "rate_changes": []}
    terms.update(changes)
    return terms


def yearly(amount):
    return {"amount": amount, "per": "y"}


def with_changes(terms, **changes):
    return dict(terms, **changes)


TYPICAL = loan(300_000_00, "6.25", 30, "2027-01-01")
ESCROWED = with_changes(TYPICAL, tax=yearly(3600_00), insurance=yearly(1200_00), pmi="0.5",
                        home_value=330_000_00)
EXTRA_200 = [{"amount": 200_00}]
JUNE_5000 = [{"amount": 5000_00, "month": 6}]
LUMP_20000 = [{"amount": 20_000_00, "date": "2029-06-15"}]
SEVEN_PERCENT = loan(400_000_00, "7", 30, "2026-02-01")

# The heading a block stands under → what its figures are checked against.
ANSWERS = {
    "Vantrel": Ledger({"base": with_changes(
        ESCROWED, rate_changes=[{"rate": "7.25", "date": "2032-01-01"}])}),
    "What is my payment with taxes, insurance and PMI, and when does PMI stop?": Ledger({
        "base": loan(400_000_00, "6.5", 30, "2027-01-01", tax=yearly(4800_00),
                     insurance=yearly(1500_00), pmi="0.55", home_value=450_000_00)}),
    "What do extra payments save, side by side?": Ledger({
        "base": TYPICAL,
        "200 a month": with_changes(TYPICAL, extras=EXTRA_200),
        "5,000 each June": with_changes(TYPICAL, yearly=JUNE_5000),
        "both": with_changes(TYPICAL, extras=EXTRA_200, yearly=JUNE_5000)}),
    "A lump sum: recast the payment or shorten the term?": Ledger({
        "base": TYPICAL,
        "shorten": with_changes(TYPICAL, lumps=LUMP_20000),
        "recast": with_changes(TYPICAL, lumps=LUMP_20000, recast=True)}),
    "What is an adjustable rate's payment after it resets?": Ledger({
        "base": with_changes(loan(400_000_00, "5.5", 30, "2026-02-01"), arm={
            "fixed_years": 5, "reset_months": 12, "index": "4.30", "margin": "2.75",
            "caps": ["2", "1", "5"], "floor": None, "rounding": "0.125", "index_changes": [],
            "worst_case": True})}, reference=ArmScenario),
    "When does a refinance break even?": Ledger({
        "base": SEVEN_PERCENT,
        "refi": with_changes(SEVEN_PERCENT, refinance={
            "date": "2031-02-01", "rate": "5.75", "term": 30 * 12, "period": None,
            "points": None, "fees": 0, "closing_costs": 6000_00, "financed": False,
            "horizon": 7 * 12})}, reference=RefinanceScenario),
    "What does the loan cost with its fees (the APR)?": Ledger({
        "base": loan(400_000_00, "6.5", 30, "2027-02-01", points="1", fees=2500_00,
                     closing_costs=0, closing=None)}, reference=DisclosureScenario),
    "What can I afford?": Household({
        "income": yearly(120_000_00), "debts": {"amount": 600_00, "per": "m"}, "rate": "6.5",
        "term": 30 * 12, "tax": {"share": "1.1"}, "insurance": yearly(1800_00)}),
    # bank.csv, beside this test: its dates month first.
    "2,000 loans from a bank's CSV: what does each one cost?": Ledger({
        "1001": loan(300_000_00, "6.25", 30, "2026-02-01"),
        "1002": loan(185_500_00, "5.875", 15, "2026-03-01"),
        "1003": loan(412_000_00, "7.125", 30, "2026-02-15")}),
    # mortgage.toml, beside this test.
    "Can I have it as a spreadsheet and as a page?": Ledger({
        "base": ESCROWED,
        "extra 200": with_changes(ESCROWED, extras=EXTRA_200),
        "lump, recast": with_changes(ESCROWED, recast=True, lumps=[
            {"amount": 10_000_00, "date": "2029-06-15"},
            {"amount": 5_000_00, "date": "2031-06-15"}])}),
}


# ---- The documents' blocks.

class Block:
    def __init__(self, path, line, heading, section):
        self.path, self.line, self.heading, self.section = path, line, heading, section
        self.commands = []  # [command, [output lines]]

    def where(self):
        return f"{self.path}:{self.line}"


def console_blocks(path):
    blocks, heading, section, block = [], None, None, None
    with open(os.path.join(ROOT, path), encoding="utf-8") as document:
        lines = document.read().split("\n")
    fenced = False
    for number, line in enumerate(lines, 1):
        if block is not None:
            if line == "```":
                blocks.append(block)
                block = None
            elif line.startswith("$ "):
                block.commands.append([line[2:], []])
            elif block.commands and block.commands[-1][0].endswith("\\"):
                block.commands[-1][0] += "\n" + line
            elif block.commands:
                block.commands[-1][1].append(line)
            continue
        if line == "```console" and not fenced:
            block = Block(path, number, heading, section)
        elif line.startswith("```"):
            fenced = not fenced
        elif not fenced and line.startswith("#"):
            heading = line.lstrip("#").strip()
            if line.startswith("## "):
                section = heading
    return blocks


def shown_matches(output, shown, exact):
    wanted = "".join(line + "\n" for line in shown)
    if exact or output == wanted:
        return output == wanted
    lines = output.split("\n")
    if lines[-1] == "":
        lines.pop()
    return len(lines) == len(shown) and all(
        re.fullmatch(".*".join(map(re.escape, want.split("..."))), line)
        for line, want in zip(lines, shown))


def run(command, folder, env):
    result = subprocess.run(["/bin/sh", "-c", command], cwd=folder, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    # CSV's CR LF line ends are shown as the lines of the block.
    return result.returncode, result.stdout.decode("utf-8").replace("\r\n", "\n")


def block_faults(block, folder, env):
    question = block.section == QUESTIONS
    answer = ANSWERS.get(block.heading)
    faults, outputs = [], []
    if question and answer is None:
        faults.append(f"the question {block.heading!r} has no row in ANSWERS")
    if question and not (block.commands and block.commands[0][0].startswith("vantrel ")):
        faults.append("a question's answer begins with `$ vantrel`")
    for command, shown in block.commands:
        status, output = run(command, folder, env)
        outputs.append(output)
        if question and status != 0:
            faults.append(f"`{command}` exits with status {status}")
        if not shown_matches(output, shown, exact=question or answer is not None):
            difference = difflib.unified_diff(shown, output.splitlines(), "shown", "printed",
                                              lineterm="")
            faults.append(f"`{command}` prints otherwise:\n" + "\n".join(difference))
    if answer is not None:
        faults += answer.faults(outputs)
    return [f"{block.where()}: {fault}" for fault in faults]


def shown_file_faults():
    """A plan file beside the test is the one README shows."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as readme:
        shown = re.findall(r"^```toml\n(.*?)^```$", readme.read(), re.M | re.S)
    faults = []
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".toml"):
            with open(os.path.join(HERE, name), encoding="utf-8") as file:
                if file.read() not in shown:
                    faults.append(f"README.md shows no TOML block that is tests/docs/{name}")
    return faults


def main():
    program = os.path.abspath(sys.argv[1])
    blocks = [block for path in DOCUMENTS for block in console_blocks(path)]
    faults = shown_file_faults()
    headings = {block.heading for block in blocks}
    faults += [f"ANSWERS has a row for {heading!r}, which README no longer has"
               for heading in ANSWERS if heading not in headings]
    with tempfile.TemporaryDirectory() as folder:
        bin_folder = os.path.join(folder, "bin")
        work = os.path.join(folder, "work")
        os.mkdir(bin_folder)
        os.symlink(program, os.path.join(bin_folder, "vantrel"))
        shutil.copytree(HERE, work, ignore=shutil.ignore_patterns("*.py", "__pycache__"))
        env = {"PATH": bin_folder + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": folder, "LANG": "C.UTF-8", "COLUMNS": "80"}
        for block in blocks:
            faults += block_faults(block, work, env)
    for fault in faults:
        print(fault)
    commands = sum(len(block.commands) for block in blocks)
    print(f"{commands} commands of {len(blocks)} blocks run, {len(ANSWERS)} answers checked: "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
