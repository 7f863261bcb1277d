"""The loan page of the real binary: parsed by a strict HTML5 parser, every figure read back
beside --summary and --csv, the charts' lines read back through their own axes.

Usage: loan_page_test.py VANTREL
"""
import re
import sys
import unittest

from page_support import (MONTHLY_AMOUNT, SVG, TYPICAL, Axis, assert_self_contained, classes,
                          csv_rows, grey, parse, points, run, summary, text)

VANTREL = None


def plain(money):
    """A money text as --summary holds it: without its commas."""
    return money.replace(",", "")


def tick_value(label):
    return float(label.replace(",", ""))


def axes(svg):
    """The money axis (y) and the month axis (x, from ticks in years) of a chart."""
    money = []
    for tick in svg.find(f"{SVG}g[@class='y-ticks']"):
        line = tick.find(f"{SVG}line")
        money.append((float(line.get("y1")), tick_value(text(tick.find(f"{SVG}text")))))
    months = []
    for tick in svg.find(f"{SVG}g[@class='x-ticks']"):
        line = tick.find(f"{SVG}line")
        months.append((float(line.get("x1")), 12 * tick_value(text(tick.find(f"{SVG}text")))))
    return Axis(money), Axis(months)


class LoanPage:
    """A loan's page, parsed, with the outputs its figures must equal."""

    def __init__(self, loan):
        self.source = run(VANTREL, loan + ["--html"])
        self.tree = parse(self.source)
        self.summary = summary(VANTREL, loan)
        self.csv = csv_rows(VANTREL, loan)

    def find(self, path):
        found = self.tree.find(path)
        assert found is not None, f"no {path}"
        return found

    def chart(self, chart_id):
        for svg in self.tree.iter(f"{SVG}svg"):
            if svg.get("aria-labelledby", "").startswith(chart_id + "-"):
                return svg
        raise AssertionError(f"no chart {chart_id}")

    def series(self, chart_id):
        """The polylines of a chart by series number."""
        return {int(line.get("data-series")): line
                for line in self.chart(chart_id).iter(f"{SVG}polyline")}


class PageChecks:
    """The checks for one loan; each subclass names the loan."""
    LOAN = None

    @classmethod
    def setUpClass(cls):
        cls.page = LoanPage(cls.LOAN)

    def test_is_a_complete_html5_document(self):
        # The strict parse in setUpClass would have raised at any parse error.
        self.assertTrue(self.page.source.startswith(b"<!DOCTYPE html>\n"))
        self.assertEqual(self.page.tree.get("lang"), "en")
        self.assertEqual(self.page.find("head/meta").get("charset"), "utf-8")
        self.assertTrue(text(self.page.find("head/title")))

    def test_needs_nothing_from_anywhere_else(self):
        assert_self_contained(self, self.page.tree)

    def test_totals_are_the_summarys_money_texts(self):
        figures = {
            "one": {"Interest Paid": "InterestPaid1", "Principal Paid": "PrincipalPaid1",
                    "Total Paid": "TotalPaid1"},
            "two": {"Interest Paid": "InterestPaid2", "Principal Paid": "PrincipalPaid2",
                    "Total Paid": "TotalPaid2", "Interest Saved": "InterestSaved",
                    "Last Payment": "LastPayment"},
        }
        cards = {classes(card)[0]: card
                 for card in self.page.tree.iter("section") if classes(card) in (["one"], ["two"])}
        self.assertEqual(sorted(cards), ["one", "two"])
        for side, names in figures.items():
            labels = [text(dt) for dt in cards[side].iter("dt")]
            values = [text(dd) for dd in cards[side].iter("dd")]
            self.assertEqual(labels, list(names))
            for label, value in zip(labels, values):
                with self.subTest(figure=names[label]):
                    self.assertEqual(plain(value), self.page.summary[names[label]])
        payments = {side: text(cards[side].find("h3")) for side in cards}
        self.assertEqual(payments["one"], f"Amortization 1: {self.page.summary['Payments1']} Payments")
        self.assertEqual(payments["two"], f"Amortization 2: {self.page.summary['Payments2']} Payments")

    def test_highlights_are_the_summarys_figures(self):
        highlights = {text(item.find("dt")): item.find("dd")
                      for item in self.page.find(".//dl[@class='highlights']")}
        self.assertEqual(list(highlights), ["Interest saved", "Months saved", "Final payment"])
        # The big figure is the text of the <dd> before its note.
        figure = {label: dd.text.strip() for label, dd in highlights.items()}
        self.assertEqual(plain(figure["Interest saved"]), self.page.summary["InterestSaved"])
        # The payment that settles Amortization 2, and where the totals window's Last Payment
        # shows another amount, the note names it.
        s = self.page.summary
        self.assertEqual(plain(figure["Final payment"]), s["FinalPayment2"])
        note = plain(text(highlights["Final payment"].find("small")))
        self.assertIn(f"month {s['Payments2']}", note)
        if s["LastPayment"] != s["FinalPayment2"]:
            self.assertIn(f"Last Payment of {s['LastPayment']}", note)
        else:
            self.assertNotIn("Last Payment", note)
        # Both schedules pay monthly: Amortization 2 ends Payments1 - Payments2 months sooner.
        saved = s["Payments1"] - s["Payments2"]
        self.assertEqual(figure["Months saved"], str(saved))

    def test_loan_as_stored_is_the_summarys(self):
        columns = [text(cell) for cell in self.page.find(".//table[@class='loan']/thead/tr")]
        self.assertEqual(columns, ["Field", "As entered", "As the form stored it"])
        stored = {text(row.find("th")): text(row.findall("td")[1])
                  for row in self.page.find(".//table[@class='loan']/tbody")}
        s = self.page.summary
        self.assertEqual(plain(stored["Balance"]), s["Balance"])
        self.assertEqual(stored["Terms"], str(s["Terms"]))
        self.assertEqual(stored["Note rate"], s["NoteRate"] + "%")
        self.assertEqual(plain(stored["Payment"]), s["RegularPayment"])
        self.assertEqual(stored["Principals"], str(s["Principals"]))
        # Amortization 2 has a payment row of its own when it pays other cents than Amortization 1.
        self.assertEqual("Payment of Amortization 2" in stored, s["Payment"] != s["RegularPayment"])
        if s["Payment"] != s["RegularPayment"]:
            self.assertEqual(plain(stored["Payment of Amortization 2"]), s["Payment"])
        # Monthly Amount has a row when one was typed or the form stored one.
        typed = any(option.partition("=")[0] == "--monthly-amount" for option in self.LOAN)
        self.assertEqual("Monthly Amount" in stored, typed or s["MonthlyAmount"] != "0.00")
        if "Monthly Amount" in stored:
            self.assertEqual(plain(stored["Monthly Amount"]), s["MonthlyAmount"])

    def test_schedule_table_is_the_csv(self):
        table = self.page.find(".//table[@class='schedule']")
        rows = [[text(cell) for cell in row] for body in table.findall("tbody") for row in body]
        self.assertEqual(len(rows), len(self.page.csv))
        for row, csv in zip(rows, self.page.csv):
            self.assertEqual([plain(cell) for cell in row], csv, f"month {row[0]}")
        # Each tbody is a year of twelve months.
        for body in table.findall("tbody"):
            self.assertLessEqual(len(body), 12)

    def check_line(self, chart_id, series, months, start, end):
        """A series' line: one point per month, its lead-in from `start` before month 1, its
        last point at month `months` and amount `end`, as the chart's axes read."""
        svg = self.page.chart(chart_id)
        money, month = axes(svg)
        line = self.page.series(chart_id)[series]
        drawn = points(line)
        self.assertEqual(len(drawn), months)
        x, y = drawn[-1]
        self.assertAlmostEqual(month.value(x), months, delta=month.slack())
        self.assertAlmostEqual(money.value(y), end, delta=money.slack())
        lead_ins = [item for item in svg.iter(f"{SVG}line") if "lead-in" in classes(item)]
        lead_in = lead_ins[series - 1]
        self.assertAlmostEqual(month.value(float(lead_in.get("x1"))), 0, delta=month.slack())
        self.assertAlmostEqual(money.value(float(lead_in.get("y1"))), start, delta=money.slack())
        self.assertEqual((float(lead_in.get("x2")), float(lead_in.get("y2"))), drawn[0])

    def test_balance_lines_end_where_the_schedules_end(self):
        s = self.page.summary
        balance = float(s["Balance"])
        # The balance columns of the CSV at each schedule's last month.
        end1 = float(self.page.csv[s["Payments1"] - 1][3])
        end2 = float(self.page.csv[s["Payments2"] - 1][6])
        self.check_line("balance-chart", 1, s["Payments1"], balance, end1)
        self.check_line("balance-chart", 2, s["Payments2"], balance, end2)

    def test_interest_lines_end_at_the_interest_paid(self):
        s = self.page.summary
        self.check_line("interest-chart", 1, s["Payments1"], 0, float(s["InterestPaid1"]))
        self.check_line("interest-chart", 2, s["Payments2"], 0, float(s["InterestPaid2"]))

    def test_charts_mark_the_last_payment_of_amortization_2(self):
        payments2 = self.page.summary["Payments2"]
        for chart_id in ("balance-chart", "interest-chart"):
            with self.subTest(chart=chart_id):
                svg = self.page.chart(chart_id)
                _, month = axes(svg)
                mark = svg.find(f"{SVG}g[@class='mark']")
                self.assertAlmostEqual(month.value(float(mark.find(f"{SVG}line").get("x1"))),
                                       payments2, delta=month.slack())
                self.assertIn(f"month {payments2}", text(mark))

    def test_charts_have_a_title_a_description_and_a_legend(self):
        for chart_id in ("balance-chart", "interest-chart"):
            with self.subTest(chart=chart_id):
                svg = self.page.chart(chart_id)
                self.assertEqual(svg.get("role"), "img")
                title, description = (svg.find(f"{SVG}{tag}") for tag in ("title", "desc"))
                self.assertEqual(svg.get("aria-labelledby"),
                                 f"{title.get('id')} {description.get('id')}")
                self.assertTrue(text(title))
                self.assertIn("Amortization 1", text(description))
                self.assertIn("Amortization 2", text(description))
                legend = [text(item) for item in svg.find(f"{SVG}g[@class='legend']")
                          .iter(f"{SVG}text")]
                self.assertEqual(len(legend), 2)
                self.assertTrue(legend[0].startswith("Amortization 1"))
                self.assertTrue(legend[1].startswith("Amortization 2"))

    def test_interest_chart_names_the_interest_paid(self):
        svg = self.page.chart("interest-chart")
        paid = [self.page.summary["InterestPaid1"], self.page.summary["InterestPaid2"]]
        legend = [text(item) for item in svg.find(f"{SVG}g[@class='legend']").iter(f"{SVG}text")]
        self.assertEqual([plain(item.split(": ")[1]) for item in legend], paid)
        description = plain(text(svg.find(f"{SVG}desc")))
        for figure in paid:
            self.assertIn(figure, description)


class TypicalLoan(PageChecks, unittest.TestCase):
    LOAN = TYPICAL


class MonthlyAmountLoan(PageChecks, unittest.TestCase):
    LOAN = MONTHLY_AMOUNT


class LastPaymentDiffers(PageChecks, unittest.TestCase):
    # 200 a month more settles the loan with a last payment far below the full one: the totals
    # window's Last Payment of 2,047.15 is the full payment's principal and interest plus the
    # balance after it, where 714.14 settles it.
    LOAN = ["--balance", "300000", "--terms", "360", "--apr", "6.25", "--monthly-amount", "200"]

    def test_the_final_payment_is_the_one_that_settles_the_loan(self):
        s = self.page.summary
        self.assertEqual((s["LastPayment"], s["FinalPayment2"]), ("2047.15", "714.14"))


class Colours(unittest.TestCase):
    def test_series_stay_apart_in_grey(self):
        # Luminance is what every kind of colour vision keeps, and all a grey print keeps: the two
        # lines must differ in it by a contrast ratio of at least 2, and each must stand out
        # from the white page by at least 2 as well.
        page = parse(run(VANTREL, TYPICAL + ["--html"]))
        colours = []
        for svg in page.iter(f"{SVG}svg"):
            for line in svg.iter(f"{SVG}polyline"):
                colours.append(line.get("stroke"))
        self.assertEqual(len(set(colours)), 2, colours)
        dark, light = sorted(grey(colour) for colour in set(colours))
        self.assertGreaterEqual((light + 0.05) / (dark + 0.05), 2)
        self.assertGreaterEqual(1.05 / (light + 0.05), 2)


class Escaping(unittest.TestCase):
    # The form reads these whole, as hexadecimal and octal numbers (100000, 15 and 1): an
    # ampersand is the one character of the page's markup that a text the command line takes
    # can hold, as every other one would stop the form's reading.
    TEXTS = {"Balance": "&H186A0", "Terms": "&17", "Principals": "&1"}

    def test_typed_texts_appear_escaped_and_read_back_whole(self):
        t = self.TEXTS
        loan = ["--balance", t["Balance"], "--terms", t["Terms"], "--apr", "12", "--principals",
                t["Principals"]]
        source = run(VANTREL, loan + ["--html"])
        typed = {text(row.find("th")): text(row.findall("td")[0])
                 for row in parse(source).find(".//table[@class='loan']/tbody")}
        for label, value in t.items():
            with self.subTest(field=label):
                self.assertEqual(typed[label], value)
                self.assertIn(f"<code>{value.replace('&', '&amp;')}</code>".encode(), source)
        # No ampersand reaches the page but as the start of a character reference.
        self.assertIsNone(re.search(rb"&(?!(amp|lt|gt|quot|#39);)", source))


if __name__ == "__main__":
    VANTREL = sys.argv.pop(1)
    unittest.main()
