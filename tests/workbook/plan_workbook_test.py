"""The plan workbook recomputed by two real spreadsheet engines, Gnumeric's ssconvert (extended
precision) and LibreOffice Calc (double precision, headless, with a profile that recomputes every
formula on load), and read back as files: with every cached result taken out, every recomputed
row of every scenario sheet is the ledger's own cents and dates, for generated plans with rates of
nine decimals and amounts up to 100,000,000,000.00 too, and so once an input is edited (a rate,
a rate with more decimals than the sheet's scale, a longer term, no balloon: the balance the sheet
cannot schedule shows in red); the cached results are the ledger's too; the formulas, formats,
frozen headers and the chart are there. Where a scenario gives costs, the disclosure figures
recomputed (the APR, a value) are the JSON's.

Usage: plan_workbook_test.py VANTREL
"""
import csv
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from decimal import Decimal

import openpyxl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from plans import plan_output  # noqa: E402

VANTREL = None

# The plans whose workbooks must recompute to their ledgers: the typical loan, a rate change,
# lump sums with and without a recast, accelerated biweekly beside monthly, PMI with escrow and
# extras of every kind, and the other rules (interest rounded down and up, interest-only, a
# balloon, a fixed payment, weekly payments, no interest), costs at closing.
RECOMPUTED = ["typical", "rate-change", "lump-recast", "biweekly", "pmi", "variants", "named", "arm",
              "costs"]

# The columns of a scenario sheet the ledger's periods are read against, by header.
PERIOD_COLUMNS = {"No.": "n", "Date": "date", "Rate %": "rate", "Interest": "interest",
                  "Principal": "principal", "Extra": "extra", "Payment": "payment",
                  "Balance": "balance", "Escrow": "escrow", "PMI": "pmi"}
BALANCE_LEFT = ("Balance left after the sheet's last row (red: an edit needs more rows than the "
                "sheet has)")
# The disclosure's rows of the Summary (where a scenario gives costs) and the JSON's members.
DISCLOSURE_MONEY = {"Amount financed": "amount_financed",
                    "Finance charge (interest, points, fees and PMI)": "finance_charge",
                    "Total of payments (principal, interest and PMI)": "total_of_payments"}
TIP = "TIP: total interest % of the amount"
PAID_IN_5_YEARS = "In 5 years: principal, interest, PMI and loan costs"
PRINCIPAL_IN_5_YEARS = "In 5 years: principal"
APR = ("APR % (the program's, for the inputs and closing date as written: no formula, it does not "
       "recompute)")
MAX_PAYMENT = "Max payment (adjustable rate: the highest scheduled payment)"
MAX_PAYMENT_DATE = "Max payment first paid"
CHANGE_PERIOD = "Its period (the first on or after; empty: none)"
CHANGE_PAYMENT = "Payment from that period"
MONEY = {"interest", "principal", "extra", "payment", "balance", "escrow", "pmi"}
FORMULA_COLUMNS = ["Date", "Rate %", "Interest", "Principal", "Extra", "Payment", "Balance"]


def cents(text):
    """A recomputed amount as the ledger writes it: it must be a whole cent, give or take the
    engine's binary digits (Gnumeric prints 298852.48 as 298852.47999999999999)."""
    value = Decimal(text)
    cent = value.quantize(Decimal("0.01"))
    assert abs(value - cent) < Decimal("0.000001"), f"{text} is not a whole cent"
    return str(cent)


def thousandths(text):
    """A recomputed TIP or APR, a whole thousandth give or take the engine's binary digits."""
    value = Decimal(text)
    figure = value.quantize(Decimal("0.001"))
    assert abs(value - figure) < Decimal("0.000001"), f"{text} is not a whole thousandth"
    return figure


def rate(text):
    return Decimal(text).normalize()


def gnumeric(xlsx, folder):
    """Every sheet recomputed by ssconvert, as lists of rows by sheet index."""
    pattern = os.path.join(folder, os.path.basename(xlsx) + ".%n.csv")
    subprocess.run(["ssconvert", "--recalc", "-S", xlsx, pattern], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sheets = []
    while os.path.exists(pattern.replace("%n", str(len(sheets)))):
        with open(pattern.replace("%n", str(len(sheets))), newline="") as sheet:
            sheets.append(list(csv.reader(sheet)))
    return sheets


# LibreOffice takes an xlsx file's cached results as they stand unless its profile says to
# recompute on load (0: always).
LIBREOFFICE_PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode"
 oor:op="fuse"><value>0</value></prop></item>
</oor:items>
"""


def libreoffice(xlsx, folder):
    """Every sheet recomputed by LibreOffice, its values as they are (not as their formats show
    them), as lists of rows by sheet index."""
    profile = os.path.join(folder, "libreoffice-profile")
    if not os.path.exists(profile):
        os.makedirs(os.path.join(profile, "user"))
        with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w") as settings:
            settings.write(LIBREOFFICE_PROFILE)
    out = os.path.join(folder, "libreoffice-" + os.path.basename(xlsx))
    # Comma, quote, UTF-8, from line 1, ..., values not as shown, every sheet (-1).
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                    "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                    "--outdir", out, xlsx], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=600)
    stem = os.path.splitext(os.path.basename(xlsx))[0]
    sheets = []
    for name in openpyxl.load_workbook(xlsx, read_only=True).sheetnames:
        with open(os.path.join(out, f"{stem}-{name}.csv"), newline="") as sheet:
            sheets.append(list(csv.reader(sheet)))
    return sheets


ENGINES = {"Gnumeric": gnumeric, "LibreOffice": libreoffice}


def rewritten(xlsx, target, change):
    """A copy of the workbook whose sheets' XML has gone through `change(name, xml)`."""
    with zipfile.ZipFile(xlsx) as source, zipfile.ZipFile(target, "w",
                                                          zipfile.ZIP_DEFLATED) as copy:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename.startswith("xl/worksheets/sheet"):
                data = change(item.filename, data.decode()).encode()
            copy.writestr(item, data)


def without_cached_values(_, xml):
    """Formula cells without their cached results, so that only the formulas give figures."""
    return re.sub(r"(<c [^>]*>)(<f>[^<]*</f>)<v>[^<]*</v>", r"\1\2", xml)


class Recomputed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="vantrel-workbook-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def ledger(self, plan):
        with open(plan_output(VANTREL, plan, "json", self.folder)) as ledger:
            return json.load(ledger)

    def engines(self):
        for engine, recalculated in ENGINES.items():
            with self.subTest(engine=engine):
                yield engine, recalculated

    def workbook(self, plan):
        return plan_output(VANTREL, plan, "xlsx", self.folder)

    def check_sheets(self, sheets, ledger, label):
        scenarios = ledger["scenarios"]
        self.assertEqual(len(sheets), 1 + len(scenarios), label)
        for index, scenario in enumerate(scenarios):
            header, *rows = sheets[index + 1]
            where = {name: header.index(title) for title, name in PERIOD_COLUMNS.items()}
            periods = scenario["periods"]
            for period, row in zip(periods, rows):
                got = {name: row[column] for name, column in where.items()}
                got["date"] = got["date"].replace("/", "-")
                got["rate"] = rate(got["rate"])
                for name in MONEY:
                    got[name] = cents(got[name])
                expected = {name: str(period[name]) for name in where}
                expected["rate"] = rate(period["rate"])
                self.assertEqual(got, expected, f"{label}, {scenario['name']}, {period['n']}")
            # The rows of the term past the payoff stay empty, and so does the flag under them.
            self.assertEqual([row[0] for row in rows[len(periods):] if row[0]], [],
                             f"{label}, {scenario['name']}: rows past the payoff")
            self.assertEqual([row[1] for row in rows[len(periods):] if row[1]], [],
                             f"{label}, {scenario['name']}: the flag under the last row")
            self.check_changes_taken(header, rows, scenario["summary"],
                                     f"{label}, {scenario['name']}")
            self.check_results(sheets[0], index, scenario["summary"], f"{label}, {scenario['name']}")

    def check_changes_taken(self, header, rows, summary, label):
        """Each rate change's period and the payment in force from it: the first payment's, or
        that of the last payment change up to it; an adjustable rate's are its rate path."""
        period, payment = header.index(CHANGE_PERIOD), header.index(CHANGE_PAYMENT)
        taken = [(int(row[period]), cents(row[payment])) for row in rows if row[period]]
        expected = []
        for n, _ in taken:
            in_force = summary["payment"]
            for change in summary["payment_changes"]:
                if change["n"] <= n:
                    in_force = change["payment"]
            expected.append((n, in_force))
        self.assertEqual(taken, expected, f"{label}: rate changes taken")
        if "rate_path" in summary:
            self.assertEqual(taken, [(reset["n"], reset["payment"])
                                     for reset in summary["rate_path"]], f"{label}: rate path")

    def check_results(self, summary, index, expected, label):
        values = {row[0]: row[index + 1] for row in summary if row and len(row) > index + 1}
        self.assertEqual(int(values["Payments"]), expected["payments"], label)
        self.assertEqual(values["Payoff date"].replace("/", "-"), expected["payoff_date"], label)
        for title, name in (("First payment (principal and interest)", "payment"),
                            ("Total interest", "total_interest"), ("Total paid", "total_paid"),
                            ("Total PMI", "total_pmi"),
                            ("Total outlay with escrow and PMI", "total_outlay")):
            self.assertEqual(cents(values[title]), expected[name], f"{label}: {title}")
        saved = values["Payments saved against the first (- between plans of two periods)"]
        self.assertEqual(saved, "-" if expected["payments_saved"] is None
                         else str(expected["payments_saved"]), f"{label}: payments saved")
        self.assertEqual(cents(values[BALANCE_LEFT]), "0.00", f"{label}: balance left")
        if TIP in values:
            self.check_disclosure(values, expected, label)
        if MAX_PAYMENT in values:
            self.assertEqual(values[MAX_PAYMENT] and cents(values[MAX_PAYMENT]),
                             expected.get("max_payment") or "", f"{label}: max payment")
            self.assertEqual(values[MAX_PAYMENT_DATE].replace("/", "-"),
                             expected.get("max_payment_date") or "", f"{label}: max payment's date")

    def check_disclosure(self, values, expected, label):
        if expected["apr"] is None:
            self.assertEqual([values[title] for title in (*DISCLOSURE_MONEY, TIP, APR)],
                             ["", "", "", "", ""], f"{label}: no disclosure")
            return
        for title, name in DISCLOSURE_MONEY.items():
            self.assertEqual(cents(values[title]), expected[name], f"{label}: {title}")
        for title, name in ((TIP, "tip"), (APR, "apr")):
            self.assertEqual(thousandths(values[title]), Decimal(expected[name]),
                             f"{label}: {title}")
        self.assertEqual(cents(values[PAID_IN_5_YEARS]), expected["in_5_years"]["paid"], label)
        self.assertEqual(cents(values[PRINCIPAL_IN_5_YEARS]), expected["in_5_years"]["principal"],
                         label)

    def test_cached_results_are_the_ledgers(self):
        # What a reader that computes nothing shows. Gnumeric takes the cached results as they
        # stand, --recalc or not: the test below takes them out.
        for plan in RECOMPUTED:
            with self.subTest(plan=plan):
                self.check_sheets(gnumeric(self.workbook(plan), self.folder),
                                  self.ledger(plan), plan)

    def test_formulas_alone_give_the_ledgers_cents(self):
        # Without the cached results an engine has nothing but the formulas to go by.
        for engine, recalculated in self.engines():
            for plan in RECOMPUTED:
                with self.subTest(plan=plan):
                    bare = os.path.join(self.folder, plan + "-bare.xlsx")
                    rewritten(self.workbook(plan), bare, without_cached_values)
                    self.check_sheets(recalculated(bare, self.folder), self.ledger(plan),
                                      f"{engine}, {plan}")

    def test_generated_plans_to_the_cent_in_double_precision(self):
        # Balances in cents times rates' digits reach 10^24: 300,003.23 at 6.216873065 % gave
        # period 1 interest 1,554.24 in LibreOffice where the ledger has 1,554.23.
        options = generated_plan(random.Random(31), 12)
        path = os.path.join(self.folder, "generated.xlsx")
        subprocess.run([*VANTREL, "plan", *options, "--xlsx", path], check=True)
        ledger = json.loads(subprocess.run([*VANTREL, "plan", *options, "--json"], check=True,
                                           capture_output=True).stdout)
        bare = os.path.join(self.folder, "generated-bare.xlsx")
        rewritten(path, bare, without_cached_values)
        for engine, recalculated in self.engines():
            self.check_sheets(recalculated(bare, self.folder), ledger, f"{engine}, generated")

    def edited(self, plan, cell, old, new):
        """The plan's workbook with the Summary's `cell` changed from `old` to `new`, every
        cached result taken out."""
        def change(name, xml):
            if name != "xl/worksheets/sheet1.xml":
                return xml
            edited, count = re.subn(rf'(<c r="{cell}"[^>]*>)<v>{re.escape(old)}</v>',
                                    rf"\g<1><v>{new}</v>", xml)
            assert count == 1, f"no cell {cell} of {old}"
            return without_cached_values(name, edited)

        path = os.path.join(self.folder, f"{plan}-{cell}-{new}.xlsx")
        rewritten(self.workbook(plan), path, change)
        return path

    def test_an_edited_rate_recomputes_to_the_ledger_at_that_rate(self):
        # The Summary sheet's rate cell (B6, the first scenario's) from 6.25 to 5.875: the
        # schedule must become the ledger's for 5.875 %, and the cached figures of 6.25 % must
        # not survive anywhere. A rate with more decimals than the sheet's scale (4) is rounded
        # to it, visibly in the rate column, and both the payment and the interest take it.
        for engine, recalculated in self.engines():
            for typed, ledger in (("5.875", "typical-5.875"), ("6.12345", "typical-6.1235")):
                sheets = recalculated(self.edited("typical", "B6", "6.25", typed), self.folder)
                at_new_rate = self.ledger(ledger)
                self.check_sheets(sheets, at_new_rate, f"{engine}, typical at {typed} %")
        # The new rate changes the payment, so the edit did take.
        self.assertNotEqual(at_new_rate["scenarios"][0]["summary"]["payment"],
                            self.ledger("typical")["scenarios"][0]["summary"]["payment"])

    def test_an_edit_that_outgrows_the_sheet_shows_the_balance_left(self):
        # Term 360 to 420 payments; the Balloon scenario's payment 84 to none: the rows the sheet
        # has are the ledger's, and the balance after its last row is in red on the Summary and
        # under that row.
        cases = [("typical", "B7", "360", "420", 0, "typical-35y", 360),
                 ("variants", "F14", "84", "0", 4, "typical", 84)]
        for engine, recalculated in self.engines():
            for plan, cell, old, new, index, longer, rows in cases:
                with self.subTest(plan=plan, cell=cell):
                    sheets = recalculated(self.edited(plan, cell, old, new), self.folder)
                    periods = self.ledger(longer)["scenarios"][0]["periods"]
                    header, *schedule = sheets[index + 1]
                    balance = header.index("Balance")
                    self.assertEqual([cents(row[balance]) for row in schedule[:rows]],
                                     [period["balance"] for period in periods[:rows]])
                    left = periods[rows - 1]["balance"]
                    self.assertNotEqual(left, "0.00")
                    summary = {row[0]: row[index + 1] for row in sheets[0] if len(row) > index + 1}
                    self.assertEqual(cents(summary[BALANCE_LEFT]), left)
                    flag = schedule[rows][1]
                    self.assertTrue(flag.startswith("The loan runs on past this row: "), flag)
        book = openpyxl.load_workbook(self.workbook("typical"))
        labels = {cell.value: cell.row for cell in book["Summary"]["A"]}
        self.assertIn("[Red]", book["Summary"][f"B{labels[BALANCE_LEFT]}"].number_format)


def generated_plan(rng, count):
    """The options of a plan of `count` scenarios drawn from `rng`: rates of up to nine decimals
    (and 99.999999999 %), amounts up to 100,000,000,000.00, the three periods and roundings,
    rate changes and PMI of nine decimals; points, fees and closing costs, drawn apart so that the
    scenarios stay those drawn without them."""
    costs = random.Random(37)

    def rate():
        places = rng.choice([2, 4, 8, 9, 9])
        return f"{rng.uniform(0.5, 15):.{places}f}"

    def amount():
        cents = rng.choice([10_000_000_000_000, 9_999_999_999_999, rng.randrange(1, 10 ** 13),
                            rng.randrange(10 ** 9, 10 ** 11), rng.randrange(10 ** 5, 10 ** 8)])
        return f"{cents // 100}.{cents % 100:02d}"

    options = ["--amount", "300003.23", "--rate", "6.216873065", "--term", "30y",
               "--start", "2027-02-01"]
    for i in range(1, count):
        period = rng.choice(["monthly", "monthly", "biweekly", "weekly"])
        years = rng.randrange(1, 31 if period == "monthly" else 8)
        lent = amount()
        options += ["--vs", f"g{i}", "--amount", lent,
                    "--rate", "99.999999999" if i == 1 else rate(), "--term", f"{years}y",
                    "--period", period,
                    "--interest-rounding", rng.choice(["nearest", "down", "up"])]
        if rng.random() < 0.4:
            options += ["--rate-change", f"{rate()}:{2027 + rng.randrange(0, years)}-06-01"]
        if rng.random() < 0.3:
            options += ["--pmi", f"{rng.uniform(0.2, 1.5):.9f}", "--home-value", "100000000000"]
        if costs.random() < 0.5:
            options += ["--points", f"{costs.uniform(0, 4):.{costs.choice([0, 3, 9])}f}",
                        "--fees", f"{float(lent) * costs.uniform(0, 0.05):.2f}",
                        "--closing-costs", "1234.56"]
    return options


class Structure(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="vantrel-workbook-")
        cls.path = plan_output(VANTREL, "lump-recast", "xlsx", cls.folder)
        cls.book = openpyxl.load_workbook(cls.path)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_sheets_are_the_summary_and_one_per_scenario(self):
        self.assertEqual(self.book.sheetnames, ["Summary", "base", "Lump sum", "Lump sum, recast"])

    def test_sheets_are_named_as_a_spreadsheet_takes_names(self):
        # Unique in any case, at most 31 characters, no []:*?/\ and no apostrophe, which
        # Gnumeric does not read inside a quoted sheet name (the test above recomputes such
        # names' sheets).
        path = os.path.join(self.folder, "names.xlsx")
        subprocess.run([*VANTREL, "plan", "--amount", "1000", "--rate", "5", "--term", "1y",
                        "--vs", "SUMMARY", "--vs", "A/B", "--vs", "a_b", "--vs", "x" * 40,
                        "--vs", "Jo's", "--xlsx", path], check=True)
        self.assertEqual(openpyxl.load_workbook(path).sheetnames,
                         ["Summary", "base", "SUMMARY (2)", "A_B", "a_b (2)", "x" * 27,
                          "Jo\u2019s"])

    def test_schedule_columns_are_formulas_over_the_inputs(self):
        for sheet in self.book.worksheets[1:]:
            header = [cell.value for cell in sheet[1]]
            for title in FORMULA_COLUMNS:
                column = header.index(title) + 1
                with self.subTest(sheet=sheet.title, column=title):
                    cells = [sheet.cell(row, column).value for row in range(2, 362)]
                    self.assertTrue(all(isinstance(value, str) and value.startswith("=")
                                        for value in cells), cells[:3])
            # The first row reads the amount and the rate from the Summary sheet's inputs.
            self.assertIn("Summary!$", sheet["D2"].value)
            self.assertIn("Summary!$", sheet["C2"].value)

    def test_number_formats_and_frozen_headers(self):
        for sheet in self.book.worksheets[1:]:
            with self.subTest(sheet=sheet.title):
                self.assertEqual(sheet.freeze_panes, "C2")
                self.assertEqual(sheet["B2"].number_format, "yyyy-mm-dd")
                for column in "DEFGHIJKL":
                    self.assertEqual(sheet[column + "2"].number_format, "#,##0.00", column)
                self.assertGreaterEqual(sheet.column_dimensions["B"].width, 10)
        summary = self.book["Summary"]
        self.assertEqual(summary.freeze_panes, "B5")
        self.assertEqual(summary["B5"].number_format, "#,##0.00")
        self.assertEqual(summary["B9"].number_format, "yyyy-mm-dd")
        self.assertGreaterEqual(summary.column_dimensions["A"].width, 40)

    def test_summary_results_are_formulas_over_the_scenario_sheets(self):
        summary = self.book["Summary"]
        labels = {summary.cell(row, 1).value: row for row in range(1, summary.max_row + 1)}
        for column, sheet in zip("BCD", self.book.sheetnames[1:]):
            total = summary[f"{column}{labels['Total interest']}"].value
            self.assertEqual(total, f"=ROUND(SUM('{sheet}'!$E$2:$E$361),2)")

    def test_chart_of_the_balances_one_line_a_scenario(self):
        with zipfile.ZipFile(self.path) as book:
            charts = [name for name in book.namelist() if name.startswith("xl/charts/chart")]
            self.assertEqual(len(charts), 1)
            chart = book.read(charts[0]).decode()
        self.assertIn("<c:scatterChart>", chart)
        self.assertEqual(chart.count("<c:ser>"), 3)
        # Each line is a sheet's balance column over its dates; names with a blank are quoted.
        lines = re.findall(r"<c:f>([^<]*)</c:f>", chart)
        for sheet in ("base", "'Lump sum'", "'Lump sum, recast'"):
            self.assertIn(f"{sheet}!$B$2:$B$361", lines)
            self.assertIn(f"{sheet}!$I$2:$I$361", lines)


if __name__ == "__main__":
    if shutil.which("ssconvert") is None or shutil.which("soffice") is None:
        print("skip: the workbook is recomputed by Gnumeric (ssconvert) and LibreOffice (soffice)")
        sys.exit(77)
    VANTREL = [sys.argv.pop(1)]
    unittest.main()
