"""The plan page: parsed by a strict HTML5 parser, every money text read back beside the plan's
JSON, the charts' lines read back through their own ticks, every text from a plan file escaped.

Usage: plan_page_test.py VANTREL
"""
import datetime
import json
import os
import re
import shutil
import sys
import tempfile
import unittest
from collections import defaultdict
from decimal import Decimal

from page_support import SVG, Axis, assert_self_contained, classes, grey, parse, points, text

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from plans import plan_output  # noqa: E402

VANTREL = None
EPOCH = datetime.date(1970, 1, 1)
PLANS = ["typical", "rate-change", "lump-recast", "biweekly", "pmi", "variants", "named",
         "refinance", "arm"]

# Okabe and Ito's colours in the page's order.
OKABE_ITO = ["#0072B2", "#E69F00", "#009E73", "#CC79A7", "#D55E00", "#56B4E9", "#000000"]


def outputs(plan, what, folder):
    with open(plan_output(VANTREL, plan, what, folder), "rb") as made:
        return made.read()


def plain(money):
    return money.replace(",", "")


def cents(money):
    return Decimal(plain(money))


def money_text(amount):
    """A Decimal as the page writes money: grouped, two decimals."""
    return f"{amount:,.2f}"


def axes(svg):
    """The money axis and the date axis (in days since 1970, from ticks on 1 January) of a chart."""
    money, days = [], []
    for tick in svg.find(f"{SVG}g[@class='y-ticks']"):
        line = tick.find(f"{SVG}line")
        money.append((float(line.get("y1")), float(plain(text(tick.find(f"{SVG}text"))))))
    for tick in svg.find(f"{SVG}g[@class='x-ticks']"):
        line = tick.find(f"{SVG}line")
        year = int(text(tick.find(f"{SVG}text")))
        days.append((float(line.get("x1")), (datetime.date(year, 1, 1) - EPOCH).days))
    return Axis(money), Axis(days)


class Page:
    def __init__(self, plan, folder):
        self.source = outputs(plan, "html", folder)
        self.tree = parse(self.source)
        self.ledger = json.loads(outputs(plan, "json", folder))["scenarios"]

    def chart(self, chart_id):
        for svg in self.tree.iter(f"{SVG}svg"):
            if svg.get("aria-labelledby", "").startswith(chart_id + "-"):
                return svg
        raise AssertionError(f"no chart {chart_id}")

    def sections(self, css_class):
        return [section for section in self.tree.iter("section") if css_class in classes(section)]


class PlanPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="vantrel-plan-page-")
        cls.pages = {plan: Page(plan, cls.folder) for plan in PLANS}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_is_a_complete_self_contained_html5_document(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                # The strict parse would have raised at any parse error.
                self.assertTrue(page.source.startswith(b"<!DOCTYPE html>\n"))
                self.assertEqual(page.tree.get("lang"), "en")
                self.assertTrue(text(page.tree.find("head/title")))
                assert_self_contained(self, page.tree)

    def test_cards_are_the_ledgers_summaries(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                cards = page.sections("card")
                self.assertEqual(len(cards), len(page.ledger))
                first = page.ledger[0]["summary"]
                for card, scenario in zip(cards, page.ledger):
                    s = scenario["summary"]
                    figures = {dd.get("data-figure"): dd.text.strip() for dd in card.iter("dd")}
                    self.assertEqual(text(card.find("h3")), scenario["name"])
                    self.assertEqual(figures["payoff_date"], s["payoff_date"])
                    self.assertEqual(int(figures["payments"]), s["payments"])
                    for key in ("payment", "total_interest", "total_paid", "total_outlay"):
                        self.assertEqual(plain(figures[key]), s[key], key)
                    if Decimal(s["total_pmi"]) != 0:
                        self.assertEqual(plain(figures["total_pmi"]), s["total_pmi"])
                    for key in ("pmi_request_date", "pmi_automatic_date", "pmi_final_date"):
                        if s[key] is not None:
                            self.assertEqual(figures[key], s[key], key)
                    if "net_savings" in s:
                        for key in ("refinance_costs", "net_savings"):
                            self.assertEqual(plain(figures[key]), s[key], key)
                        self.assertEqual(figures["break_even_date"],
                                         s["break_even_date"] or "never")
                        if s["horizon_savings"] is not None:
                            self.assertEqual(plain(figures["horizon_savings"]),
                                             s["horizon_savings"])
                        # The sentence where the new loan ends after the old one would.
                        later = [p for p in card.iter("p") if "later" in classes(p)]
                        self.assertEqual(bool(later), s["payoff_date"] > s["stay_payoff_date"])
                    if s["outlay"] != s["payment"]:
                        self.assertEqual(plain(figures["outlay"]), s["outlay"])
                    self.assertEqual("interest_only" in figures, s["interest_only"])
                    # The first four changes, each labelled with its date; the others counted.
                    labels = [text(dt) for dt in card.iter("dt")]
                    changes = [(labels[k], plain(dd.text.strip()))
                               for k, dd in enumerate(card.iter("dd"))
                               if dd.get("data-figure") == "payment_change"]
                    self.assertEqual(changes, [("From " + c["date"], c["payment"])
                                               for c in s["payment_changes"][:4]])
                    more = len(s["payment_changes"]) - 4
                    if more > 0:
                        self.assertEqual(figures["payment_changes_more"], str(more))
                    # An adjustable rate's highest payment and its first four resets.
                    self.assertEqual("max_payment" in figures, "max_payment" in s)
                    if "max_payment" in s:
                        self.assertEqual(plain(figures["max_payment"].split("first")[0]),
                                         s["max_payment"])
                        resets = [(labels[k], dd.text.strip())
                                  for k, dd in enumerate(card.iter("dd"))
                                  if dd.get("data-figure") == "rate_reset"]
                        self.assertEqual(resets, [("Reset " + r["date"], r["rate"] + "%")
                                                  for r in s["rate_path"][:4]])
                    if scenario is page.ledger[0]:
                        self.assertNotIn("interest_saved", figures)
                        continue
                    saved = Decimal(first["total_interest"]) - Decimal(s["total_interest"])
                    self.assertEqual(cents(figures["interest_saved"]), saved)
                    # A count only between plans of one period, "-" between others.
                    saved = s["payments_saved"]
                    self.assertEqual(figures["periods_saved"].split()[0],
                                     "-" if saved is None else str(saved))

    def test_payments_saved_only_between_plans_of_one_period(self):
        # Accelerated biweekly beside monthly: payments of two lengths, no count to compare, in
        # the JSON as on the page.
        page = self.pages["biweekly"]
        figures = {dd.get("data-figure"): dd.text.strip() for dd in page.sections("card")[1].iter("dd")}
        self.assertEqual(figures["periods_saved"].split()[0], "-")
        self.assertIsNone(page.ledger[1]["summary"]["payments_saved"])

    def test_every_payment_is_the_ledgers(self):
        keys = ["n", "date", "rate", "payment", "interest", "principal", "extra", "balance",
                "escrow", "pmi"]
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                tables = [section.find(".//table")
                          for section in page.sections("scenario-schedule")]
                self.assertEqual(len(tables), len(page.ledger))
                for table, scenario in zip(tables, page.ledger):
                    rows = [[text(cell) for cell in row]
                            for body in table.findall("tbody") for row in body]
                    expected = [[str(period[key]) for key in keys]
                                for period in scenario["periods"]]
                    self.assertEqual([[plain(cell) for cell in row] for row in rows], expected)
                    self.assertIn("last", classes(table.findall("tbody")[-1][-1]))

    def test_years_are_sums_of_the_ledgers_periods(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                tables = [section.find(".//table") for section in page.sections("scenario-years")]
                self.assertEqual(len(tables), len(page.ledger))
                for table, scenario in zip(tables, page.ledger):
                    years = defaultdict(lambda: defaultdict(Decimal))
                    for period in scenario["periods"]:
                        year = years[period["date"][:4]]
                        year["payments"] += 1
                        for key in ("interest", "principal", "extra", "escrow", "pmi"):
                            year[key] += Decimal(period[key])
                        year["balance"] = Decimal(period["balance"])
                    expected = [[number, str(year["payments"])] +
                                [money_text(year[key]) for key in
                                 ("interest", "principal", "extra", "escrow", "pmi", "balance")]
                                for number, year in years.items()]
                    rows = [[text(cell) for cell in row]
                            for body in table.findall("tbody") for row in body]
                    self.assertEqual(rows, expected)
                    totals = [text(cell) for cell in table.find("tfoot/tr")]
                    wholes = {key: sum(year[key] for year in years.values())
                              for key in ("interest", "principal", "extra", "escrow", "pmi")}
                    sums = [money_text(wholes[key])
                            for key in ("interest", "principal", "extra", "escrow", "pmi")]
                    self.assertEqual(totals,
                                     ["Total", str(len(scenario["periods"]))] + sums + ["0.00"])
                    self.assertEqual(plain(totals[2]), scenario["summary"]["total_interest"])

    def check_lines(self, page, chart_id, end_of):
        """Each scenario's line ends on its payoff date at the figure `end_of` gives, as the
        chart's own ticks read; its end marker stands on its last point."""
        svg = page.chart(chart_id)
        money, days = axes(svg)
        lines = {int(line.get("data-series")): line for line in svg.iter(f"{SVG}polyline")}
        self.assertEqual(sorted(lines), list(range(1, len(page.ledger) + 1)))
        for number, scenario in enumerate(page.ledger, 1):
            drawn = points(lines[number])
            # A point a payment, up to 600 (50 years monthly); a longer line draws every
            # second, third, ... payment and the last: more than 300 points, at most 601.
            periods = len(scenario["periods"])
            if periods <= 600:
                self.assertEqual(len(drawn), periods)
            else:
                self.assertTrue(300 < len(drawn) <= 601, len(drawn))
            x, y = drawn[-1]
            payoff = datetime.date.fromisoformat(scenario["summary"]["payoff_date"])
            self.assertAlmostEqual(days.value(x), (payoff - EPOCH).days, delta=days.slack())
            self.assertAlmostEqual(money.value(y), float(end_of(scenario)), delta=money.slack())
            marker = svg.find(f"{SVG}path[@data-series='{number}']")
            self.assertEqual(marker.get("transform"), f"translate({x:.1f} {y:.1f})")

    def test_balance_lines_end_on_the_payoff_date_at_zero(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                self.check_lines(page, "balance-chart", lambda scenario: "0.00")

    def test_interest_lines_end_at_the_total_interest(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                self.check_lines(page, "interest-chart",
                                 lambda scenario: scenario["summary"]["total_interest"])

    def test_charts_have_a_title_a_description_and_a_legend_per_scenario(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                for chart_id in ("balance-chart", "interest-chart"):
                    svg = page.chart(chart_id)
                    self.assertEqual(svg.get("role"), "img")
                    title, description = (svg.find(f"{SVG}{tag}") for tag in ("title", "desc"))
                    self.assertEqual(svg.get("aria-labelledby"),
                                     f"{title.get('id')} {description.get('id')}")
                    legend = [text(item) for item in
                              svg.find(f"{SVG}g[@class='legend']").iter(f"{SVG}text")]
                    self.assertEqual(len(legend), len(page.ledger))
                    for item, scenario in zip(legend, page.ledger):
                        self.assertTrue(item.startswith(scenario["name"]), item)
                        self.assertIn(scenario["name"], text(description))

    def test_year_ticks_fall_on_the_first_of_january(self):
        for plan, page in self.pages.items():
            with self.subTest(plan=plan):
                svg = page.chart("balance-chart")
                ticks = [int(text(tick.find(f"{SVG}text")))
                         for tick in svg.find(f"{SVG}g[@class='x-ticks']")]
                steps = {b - a for a, b in zip(ticks, ticks[1:])}
                self.assertEqual(len(steps), 1, ticks)
                self.assertIn(steps.pop(), {1, 2, 5, 10, 20})
                first = min(p["date"] for s in page.ledger for p in s["periods"])
                last = max(s["summary"]["payoff_date"] for s in page.ledger)
                self.assertLessEqual(ticks[0], int(first[:4]) - 1)
                self.assertGreater(ticks[-1], int(last[:4]))


def named_page():
    """The page of the plan file whose names are to be escaped, five scenarios."""
    folder = tempfile.mkdtemp(prefix="vantrel-plan-page-")
    try:
        return Page("named", folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Looks(unittest.TestCase):
    def test_scenarios_stay_apart_in_colour_grey_and_shape(self):
        page = named_page()
        svg = page.chart("balance-chart")
        lines = sorted(svg.iter(f"{SVG}polyline"), key=lambda line: int(line.get("data-series")))
        looks = [(line.get("stroke"), line.get("stroke-dasharray"),
                  svg.find(f"{SVG}path[@data-series='{line.get('data-series')}']").get("d")[:2])
                 for line in lines]
        colours = [look[0] for look in looks]
        self.assertEqual(colours, OKABE_ITO[:len(colours)])
        # Where two colours print as close greys, the dash pattern and the marker still differ:
        # no two scenarios share either.
        self.assertEqual(len({look[1] for look in looks}), len(looks))
        # The first two, the usual comparison, also differ in grey by a contrast ratio of 2.
        dark, light = sorted(grey(colour) for colour in colours[:2])
        self.assertGreaterEqual((light + 0.05) / (dark + 0.05), 2)


class Escaping(unittest.TestCase):
    def test_names_from_a_plan_file_are_text_wherever_they_stand(self):
        page = named_page()
        names = [scenario["name"] for scenario in page.ledger]
        self.assertTrue(all(set(name) & set("<&\"'") for name in names))
        cards = [text(card.find("h3")) for card in page.sections("card")]
        self.assertEqual(cards, names)
        for css_class, suffix in (("scenario-years", ": year by year"),
                                  ("scenario-schedule", ": every payment")):
            self.assertEqual([text(section.find("h2")) for section in page.sections(css_class)],
                             [name + suffix for name in names])
        for name in names:
            escaped = (name.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                       .replace('"', "&quot;").replace("'", "&#39;"))
            self.assertIn(escaped.encode(), page.source)
        # No "<" from a name reaches the page as markup: every "<" opens a tag, a comment or the
        # doctype, and no script element was made.
        self.assertIsNone(re.search(rb"<(?![a-zA-Z/!])", page.source))
        self.assertEqual(list(page.tree.iter("script")), [])
        self.assertEqual(list(page.tree.iter("b")), [])


if __name__ == "__main__":
    VANTREL = [sys.argv.pop(1)]
    unittest.main()
