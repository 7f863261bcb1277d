"""The loan page in a real browser: headless Chromium draws it to a PNG and prints it to a PDF.
The PNG must show both series' lines where the charts stand, and the PDF must have the pages the
print style sheet lays out. Skips, and says why, only when no Chromium is installed.

Usage: browser_test.py VANTREL
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

from page_support import MONTHLY_AMOUNT, TYPICAL, run, summary

VANTREL = None
SKIPPED = 77  # ctest's SKIP_RETURN_CODE for this test

# The colours of Amortization 1 and 2 in the page's charts.
SERIES_COLOURS = {"Amortization 1": (0x00, 0x72, 0xB2), "Amortization 2": (0xE6, 0x9F, 0x00)}
WINDOW = (1100, 1900)  # wide and tall enough for the totals and both charts

# A short loan: 60 months, so the schedule fills fewer printed pages.
SHORT = ["--balance", "10000", "--terms", "60", "--apr", "12", "--principals", "1"]


def chromium():
    """Chromium from a setting or on PATH, as a user's may be installed anywhere."""
    configured = os.environ.get("VANTREL_CHROMIUM")
    if configured:
        return configured
    return shutil.which("chromium") or shutil.which("chromium-browser")


def render(browser, page, folder, how, window=WINDOW):
    """Runs headless Chromium on the page file with one output option (--screenshot=...)."""
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--hide-scrollbars", "--no-pdf-header-footer",
             f"--user-data-dir={tempfile.mkdtemp(dir=folder)}",
             f"--window-size={window[0]},{window[1]}"]
    # Chromium refuses to start as root with its sandbox; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    subprocess.run([browser, *flags, how, "file://" + page], check=True, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def near(pixel, colour):
    return sum((a - b) ** 2 for a, b in zip(pixel[:3], colour)) <= 40 ** 2


def rows_with(image, colour):
    """How many rows of the picture hold a pixel of about that colour."""
    width, height = image.size
    pixels = image.load()
    return sum(1 for y in range(height) if any(near(pixels[x, y], colour) for x in range(width)))


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = chromium()
        cls.folder = tempfile.mkdtemp(prefix="vantrel-page-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def page_file(self, name, loan):
        path = os.path.join(self.folder, name + ".html")
        with open(path, "wb") as page:
            page.write(run(VANTREL, loan + ["--html"]))
        return path

    def test_screenshot_shows_both_lines_in_the_charts(self):
        for name, loan in (("typical", TYPICAL), ("monthly-amount", MONTHLY_AMOUNT)):
            with self.subTest(loan=name):
                png = os.path.join(self.folder, name + ".png")
                render(self.browser, self.page_file(name, loan), self.folder, "--screenshot=" + png)
                image = Image.open(png).convert("RGB")
                self.assertEqual(image.size, WINDOW)
                # The legend swatches and the coloured borders of the totals and the table are a
                # few rows of the picture each; a line that falls through a chart, from the
                # balance down to zero (the plot is about 300 pixels high at this width), runs
                # down hundreds of rows. Amortization 2's lines span at least its balance chart.
                for series, colour in SERIES_COLOURS.items():
                    rows = rows_with(image, colour)
                    self.assertGreater(rows, 250, f"{series}: its colour in {rows} rows")

    def test_printed_pages_follow_the_print_style_sheet(self):
        # Page 1 the loan and its totals, page 2 both charts, then the schedule four years to a
        # page: 30 years take 8 pages, 5 years 2.
        for name, loan in (("typical", TYPICAL), ("monthly-amount", MONTHLY_AMOUNT),
                           ("short", SHORT)):
            with self.subTest(loan=name):
                figures = summary(VANTREL, loan)
                months = max(figures["Payments1"], figures["Payments2"])
                expected = 2 + math.ceil(math.ceil(months / 12) / 4)
                pdf = os.path.join(self.folder, name + ".pdf")
                render(self.browser, self.page_file(name, loan), self.folder, "--print-to-pdf=" + pdf)
                self.assertEqual(page_count(pdf), expected)


if __name__ == "__main__":
    VANTREL = sys.argv.pop(1)
    if not chromium():
        print("SKIPPED: no Chromium to draw the page (scripts/test.sh installs Debian's chromium; "
              "it could not here), nor VANTREL_CHROMIUM naming one")
        sys.exit(SKIPPED)
    unittest.main()
