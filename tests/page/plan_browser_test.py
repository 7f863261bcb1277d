"""The plan page in a real browser: headless Chromium draws it to a PNG and prints it to a PDF.
The PNG must show each scenario's line where the charts stand, and the PDF must have the pages
the print style sheet lays out. Skips, and says why, only when no Chromium is installed.

Usage: plan_browser_test.py VANTREL
"""
import json
import math
import os
import shutil
import sys
import tempfile
import unittest

from PIL import Image

from browser_test import SKIPPED, chromium, page_count, render, rows_with

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from plans import plan_output  # noqa: E402

VANTREL = None

# The colours of the first five scenarios.
COLOURS = [(0x00, 0x72, 0xB2), (0xE6, 0x9F, 0x00), (0x00, 0x9E, 0x73), (0xCC, 0x79, 0xA7),
           (0xD5, 0x5E, 0x00)]
# Cards on the first printed page and schedule rows on every later one, as the style sheet says.
CARDS_PER_PAGE = 6
ROWS_PER_PAGE = 48


def expected_pages(ledger):
    """The cards, then the charts, then each scenario's years and each one's payments, each
    starting on a page of its own and filling as many as its rows need."""
    scenarios = ledger["scenarios"]
    pages = math.ceil(len(scenarios) / CARDS_PER_PAGE) + 1
    for scenario in scenarios:
        years = {period["date"][:4] for period in scenario["periods"]}
        pages += math.ceil(len(years) / ROWS_PER_PAGE)
        pages += math.ceil(len(scenario["periods"]) / ROWS_PER_PAGE)
    return pages


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = chromium()
        cls.folder = tempfile.mkdtemp(prefix="vantrel-plan-browser-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def made(self, plan, what):
        return plan_output(VANTREL, plan, what, self.folder)

    def test_screenshot_shows_each_scenarios_line(self):
        # Five scenarios, their charts below two rows of cards.
        png = os.path.join(self.folder, "named.png")
        render(self.browser, self.made("named", "html"), self.folder, "--screenshot=" + png,
               window=(1100, 2600))
        image = Image.open(png).convert("RGB")
        # A card's coloured top border and its swatch are a few rows of the picture; a line that
        # falls through a chart from the amount to zero, or climbs with the interest, runs down
        # a hundred rows and more, dashed or dotted as it may be.
        for number, colour in enumerate(COLOURS, 1):
            rows = rows_with(image, colour)
            self.assertGreater(rows, 150, f"scenario {number}: its colour in {rows} rows")

    def test_printed_pages_follow_the_print_style_sheet(self):
        for plan in ("typical", "biweekly", "lump-recast", "named"):
            with self.subTest(plan=plan):
                with open(self.made(plan, "json")) as ledger:
                    expected = expected_pages(json.load(ledger))
                pdf = os.path.join(self.folder, plan + ".pdf")
                render(self.browser, self.made(plan, "html"), self.folder, "--print-to-pdf=" + pdf)
                self.assertEqual(page_count(pdf), expected)


if __name__ == "__main__":
    VANTREL = [sys.argv.pop(1)]
    if not chromium():
        print("SKIPPED: no Chromium to draw the page (scripts/test.sh installs Debian's chromium; "
              "it could not here), nor VANTREL_CHROMIUM naming one")
        sys.exit(SKIPPED)
    unittest.main()
