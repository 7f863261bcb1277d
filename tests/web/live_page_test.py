"""The live page in headless Chromium, driven over the DevTools protocol, against the command
line: the plan a link holds, keys typed into the form, refused texts, the downloads, the charts'
colours and a phone's width. The browser runs with no network (unshare -n) where it can be had,
and every request the page makes must be of the file itself.

Usage: live_page_test.py VANTREL PAGE.html [SCREENSHOTS_FOLDER]
Skips (77) only when no Chromium is installed.
"""
import base64
import decimal
import html
import re
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

from devtools import Page, chromium, isolated, run_without_network
import generated_plans

VANTREL = PAGE = SHOTS = None
SKIPPED = 77
PLANS = int(os.environ.get("VANTREL_LIVE_PLANS", 500))

# The colours of the first four scenarios, as the scenarios' looks give them.
COLOURS = [(0x00, 0x72, 0xB2), (0xE6, 0x9F, 0x00), (0x00, 0x9E, 0x73), (0xCC, 0x79, 0xA7)]
# The form's options that the generated plans leave out: an adjustable rate's note and a
# scenario's refinance, whose figures other tests check.
NOT_GENERATED = ["arm", "index", "margin", "caps", "floor", "arm-rounding", "index-change",
                 "worst-case", "refinance", "finance-costs", "horizon"]
THREE = ("amount=300000&rate=6.25&term=30y&start=2027-02-01&vs=extra%20200&extra=200"
         "&vs=15%20years&term=15y&vs=lump&lump=20000%3A2030-06-01&recast=yes")


def command_line(pairs, what="--json"):
    """What `vantrel plan` writes for the plan, and its message when it refuses it."""
    done = subprocess.run([VANTREL, "plan", *generated_plans.options(pairs), what],
                          capture_output=True, check=False)
    return done.returncode, done.stdout.decode(), done.stderr.decode().rstrip("\n")


def live_fragment(pairs):
    """The fragment that `vantrel plan --html --live` gives for the plan."""
    done = subprocess.run([VANTREL, "plan", *generated_plans.options(pairs), "--html", "--live"],
                          capture_output=True, check=True)
    found = re.search(r'<section class="live-note">.*?<code>#([^<]*)</code>', done.stdout.decode())
    return html.unescape(found.group(1))


def contrast(css_colour):
    """The contrast ratio of an rgb(...) colour against white (WCAG 2)."""
    channels = [int(part) / 255 for part in re.findall(r"[0-9]+", css_colour)[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    luminance = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    return 1.05 / (luminance + 0.05)


def grouped(amount):
    """An amount of the JSON ("1847.15") as the cards show it ("1,847.15")."""
    return f"{decimal.Decimal(amount):,.2f}"


class LivePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="vantrel-live-")
        cls.page = Page(chromium(), cls.folder)
        cls.page.call("Network.enable")
        cls.url = "file://" + os.path.abspath(PAGE)
        cls.show(THREE)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def show(cls, fragment):
        """Opens the plan of a fragment: a new page the first time, then the same page with a
        new fragment, which a link followed in it does too."""
        page = cls.page
        if page.evaluate("location.href").startswith(cls.url):
            page.evaluate("document.body.dataset.shown = '-'")
            # The same fragment again raises no event: the page reads it as a link all the same.
            page.evaluate(f"location.hash === {json.dumps('#' + fragment)} ? load()"
                          f" : location.hash = {json.dumps(fragment)}")
        else:
            page.open(cls.url + "#" + fragment)
        page.wait_for("document.body && document.body.dataset.shown !== undefined"
                      " && document.body.dataset.shown !== '-' && !document.body.dataset.pending")

    def text(self, selector):
        # What a key changed is all in place once nothing is pending (the JSON and schedules
        # follow the frame that shows the cards).
        self.page.wait_for("!document.body.dataset.pending")
        return self.page.evaluate(f"document.querySelector({json.dumps(selector)}).textContent")

    def problems(self):
        self.page.wait_for("!document.body.dataset.pending")
        return self.page.evaluate(
            "[...document.querySelectorAll('.field-problem, #problem')]"
            ".map(n => n.textContent).filter(t => t)")

    def test_generated_plans_are_the_command_lines(self):
        compared = refused = linked = 0
        for number, pairs in enumerate(generated_plans.plans(29, PLANS)):
            with self.subTest(plan=number, options=generated_plans.options(pairs)):
                before = self.text("#plan-json")
                self.show(generated_plans.fragment(pairs))
                status, out, err = command_line(pairs)
                if status == 0:
                    self.assertEqual(self.problems(), [])
                    self.assertEqual(self.text("#plan-json"), out)
                    compared += 1
                    if compared % 5 == 0:
                        # The link that --html --live writes opens the same plan.
                        self.show(live_fragment(pairs))
                        self.assertEqual(self.problems(), [])
                        self.assertEqual(self.text("#plan-json"), out)
                        linked += 1
                else:
                    # The command line's message, and the last plan computed still shown.
                    self.assertEqual(self.problems(), [err])
                    self.assertEqual(self.text("#plan-json"), before)
                    refused += 1
        print(f"{compared} plans equal to the command line's ({linked} opened again from the "
              f"link of --html --live), {refused} refused alike", file=sys.stderr)
        self.assertGreater(refused, 0)
        self.assertGreater(compared, PLANS // 2)

    def test_every_option_has_a_field_in_the_order_the_form_sends(self):
        # A key the form has no field for is still sent, as the link gave it, ahead of the
        # others: a plan computes, but the form neither shows nor changes it.
        shown = self.page.evaluate(
            "[...document.querySelectorAll('input[id^=\"base-\"], select[id^=\"base-\"]')]"
            ".map(e => e.id.slice(5))")
        generated = [key for key in shown if key in generated_plans.FORM_ORDER]
        self.assertEqual(generated, generated_plans.FORM_ORDER)
        self.assertEqual(sorted(set(shown) - set(generated)), sorted(NOT_GENERATED))

    def focus(self, element_id, end=True):
        self.page.evaluate(f"(() => {{ const e = document.getElementById({json.dumps(element_id)});"
                           f" e.focus(); if ({json.dumps(end)}) e.setSelectionRange(e.value.length,"
                           " e.value.length); })()")

    def card_figure(self, card, figure):
        self.page.wait_for("!document.body.dataset.pending")
        return self.page.evaluate(
            f"document.querySelectorAll('.card')[{card}]"
            f".querySelector('[data-figure={figure}]').firstChild.textContent")

    def test_typing_follows_and_a_refused_text_keeps_the_plan(self):
        self.show("amount=300000&rate=6.25&term=30y&start=2027-02-01&vs=extra&extra=200")
        self.focus("base-amount")
        self.page.backspace(6)
        self.page.type("250,000")
        pairs = [("amount", "250,000"), ("rate", "6.25"), ("term", "30y"),
                 ("start", "2027-02-01"), ("vs", "extra"), ("extra", "200")]
        status, out, _ = command_line(pairs)
        self.assertEqual(status, 0)
        self.assertEqual(self.text("#plan-json"), out)
        ledger = json.loads(out)
        for card, scenario in enumerate(ledger["scenarios"]):
            self.assertEqual(self.card_figure(card, "payment"),
                             grouped(scenario["summary"]["payment"]))
            self.assertEqual(self.card_figure(card, "payoff_date"),
                             scenario["summary"]["payoff_date"])
        self.assertIn("amount=250%2C000", self.page.evaluate("location.hash"))

        # A key that makes the rate a text the command line refuses: its message beside the
        # field, the plan and the cards as they were.
        cards = self.text(".cards")
        self.focus("base-rate")
        self.page.type("x")
        _, _, err = command_line([("amount", "250,000"), ("rate", "6.25x"), ("term", "30y")])
        self.assertEqual(self.text("#base-rate-problem"), err)
        self.assertEqual(self.page.evaluate(
            "document.getElementById('base-rate').getAttribute('aria-invalid')"), "true")
        self.assertEqual(self.text("#plan-json"), out)
        self.assertEqual(self.text(".cards"), cards)
        self.page.backspace()
        self.assertEqual(self.problems(), [])
        self.assertEqual(self.text("#plan-json"), out)

        # A scenario's change typed the same way: the scenario's own card follows.
        self.focus("scenario-0-change-0")
        self.page.type("0")
        _, out, _ = command_line(pairs[:-1] + [("extra", "2000")])
        self.assertEqual(self.text("#plan-json"), out)
        self.assertEqual(self.card_figure(1, "payoff_date"),
                         json.loads(out)["scenarios"][1]["summary"]["payoff_date"])

    def test_keyboard_alone_adds_names_and_removes_a_scenario(self):
        self.show("amount=300000&rate=6.25&term=30y&start=2027-02-01")
        self.focus("base-amount")
        self.page.tab()
        self.assertEqual(self.page.evaluate("document.activeElement.id"), "base-rate")
        self.page.evaluate("document.getElementById('add-scenario').focus()")
        self.page.key(key="Enter", code="Enter", virtual=13, text="\r")
        self.assertEqual(self.page.evaluate("document.activeElement.id"), "scenario-0-name")
        self.page.backspace(20)
        self.page.type("fast")
        # Tab on to the scenario's change chooser, pick the rate, add it and type one.
        self.page.evaluate("document.getElementById('scenario-0-add-key').focus()")
        self.page.evaluate("document.getElementById('scenario-0-add-key').value = 'rate'")
        self.page.tab()
        self.page.key(key="Enter", code="Enter", virtual=13, text="\r")
        self.assertEqual(self.page.evaluate("document.activeElement.id"), "scenario-0-change-0")
        self.page.type("5.5")
        pairs = [("amount", "300000"), ("rate", "6.25"), ("term", "30y"),
                 ("start", "2027-02-01"), ("vs", "fast"), ("rate", "5.5")]
        self.assertEqual(self.text("#plan-json"), command_line(pairs)[1])
        self.assertIn("vs=fast&rate=5.5", self.page.evaluate("location.hash"))
        self.assertIn("fast paid off", self.text("#status"))
        self.assertEqual(self.page.evaluate(
            "document.getElementById('status').getAttribute('aria-live')"), "polite")
        self.page.evaluate("document.querySelector('[aria-label=\"Remove fast\"]').focus()")
        self.page.key(key="Enter", code="Enter", virtual=13, text="\r")
        self.assertEqual(self.text("#plan-json"), command_line(pairs[:4])[1])

    def test_downloads_are_the_command_lines_bytes(self):
        self.show(THREE)
        pairs = [("amount", "300000"), ("rate", "6.25"), ("term", "30y"), ("start", "2027-02-01"),
                 ("vs", "extra 200"), ("extra", "200"), ("vs", "15 years"), ("term", "15y"),
                 ("vs", "lump"), ("lump", "20000:2030-06-01"), ("recast", "yes")]
        downloads = tempfile.mkdtemp(dir=self.folder)
        self.page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        for kind in ("csv", "json"):
            with self.subTest(kind=kind):
                self.page.evaluate(f"document.getElementById('download-{kind}').click()")
                path = os.path.join(downloads, f"vantrel-plan.{kind}")
                deadline = time.monotonic() + 30
                while not os.path.exists(path) and time.monotonic() < deadline:
                    time.sleep(0.05)
                done = subprocess.run([VANTREL, "plan", *generated_plans.options(pairs),
                                       f"--{kind}"], capture_output=True, check=True)
                with open(path, "rb") as file:
                    self.assertEqual(file.read(), done.stdout)

    def test_charts_show_each_scenario_and_a_phone_scrolls_no_cards_sideways(self):
        self.show(THREE)
        # The schedules come after the frame that shows the rest; their tables must fit too.
        self.page.wait_for("document.querySelectorAll('#schedules .schedule').length === 4")
        try:
            for width in (1100, 390):
                with self.subTest(width=width):
                    # A phone's screen has two pixels or more to a CSS pixel.
                    self.page.set_width(width, 900, 1 if width > 480 else 2)
                    self.page.evaluate("new Promise(r => requestAnimationFrame(() => r(1)))")
                    self.assertLessEqual(
                        self.page.evaluate("document.documentElement.scrollWidth"), width)
                    rights = self.page.evaluate(
                        "[...document.querySelectorAll('.card')]"
                        ".map(c => c.getBoundingClientRect().right)")
                    self.assertEqual(len(rights), 4)
                    self.assertTrue(all(right <= width for right in rights), rights)
                    for chart in ("balance-chart", "interest-chart"):
                        self.assert_colours(chart, width)
        finally:
            self.page.set_width(1100, 1400)

    def assert_colours(self, chart, width):
        box = self.page.evaluate(
            f"(() => {{ const e = document.querySelector('[aria-labelledby^={chart}]');"
            " const r = e.getBoundingClientRect();"
            " return [r.x + scrollX, r.y + scrollY, r.width, r.height]; })()")
        path = os.path.join(SHOTS or self.folder, f"live-{chart}-{width}.png")
        data = self.page.call("Page.captureScreenshot", format="png", captureBeyondViewport=True, clip={
            "x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1})["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
        pixels = Image.open(path).convert("RGB").getdata()
        # Near the colour: a thin line at a phone's width is mostly its anti-aliased edge.
        counts = {colour: 0 for colour in COLOURS}
        for pixel in pixels:
            for colour in COLOURS:
                if max(abs(a - b) for a, b in zip(pixel, colour)) <= 24:
                    counts[colour] += 1
        for colour, count in counts.items():
            self.assertGreater(count, 20, f"{chart} at {width} px: no line of colour {colour}")

    def test_contrast_of_text_and_lines(self):
        # Text at least 4.5:1 against the white page, the lines that show a field at least 3:1
        # (WCAG 2), in the colours the browser computes.
        self.show("amount=300000&rate=6.25x&term=30y&vs=fast&extra=200")
        colours = self.page.evaluate("""(() => {
            const colour = (selector, property) => getComputedStyle(
                document.querySelector(selector)).getPropertyValue(property);
            return {
              text: ["label", ".hint", ".field-problem:not(:empty)", "#status", "button",
                     ".card dt", ".card dd small", "legend"].map(s => [s, colour(s, "color")]),
              lines: [["input", colour("input[type=text]", "border-top-color")],
                      ["select", colour("select", "border-top-color")],
                      ["button", colour("button", "border-top-color")],
                      ["fieldset", colour("fieldset", "border-top-color")],
                      ["refused input", colour("input[aria-invalid=true]", "border-top-color")]],
            }; })()""")
        for kind, least in (("text", 4.5), ("lines", 3.0)):
            for selector, colour in colours[kind]:
                with self.subTest(selector=selector, colour=colour):
                    self.assertGreaterEqual(contrast(colour), least)

    def test_printed_as_the_static_page(self):
        # The live page prints as the plan page does, without its form: the same pages.
        pairs = [("amount", "300000"), ("rate", "6.25"), ("term", "30y"),
                 ("start", "2027-02-01"), ("vs", "extra"), ("extra", "200")]
        self.show(generated_plans.fragment(pairs))
        self.page.wait_for("document.querySelectorAll('#schedules .schedule').length === 2")
        printed = {"live": self.pdf("live")}
        static = os.path.join(self.folder, "static.html")
        with open(static, "wb") as file:
            file.write(subprocess.run([VANTREL, "plan", *generated_plans.options(pairs), "--html"],
                                      capture_output=True, check=True).stdout)
        try:
            self.page.open("file://" + static)
            self.page.wait_for("document.readyState === 'complete'")
            printed["static"] = self.pdf("static")
        finally:
            self.page.open(self.url)
            self.page.wait_for("document.body && document.body.dataset.shown !== undefined")
        self.assertEqual(printed["live"][0], printed["static"][0])
        self.assertNotIn("The base", printed["live"][1])
        self.assertIn("Payoff date", printed["live"][1])

    def pdf(self, name):
        """The page printed: its count of pages and the first page's text."""
        path = os.path.join(self.folder, name + ".pdf")
        with open(path, "wb") as file:
            file.write(base64.b64decode(self.page.call("Page.printToPDF")["data"]))
        info = subprocess.run(["pdfinfo", path], capture_output=True, check=True, text=True).stdout
        pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
        first = subprocess.run(["pdftotext", "-l", "1", path, "-"], capture_output=True,
                               check=True, text=True).stdout
        return pages, first

    def test_live_goes_with_html(self):
        done = subprocess.run([VANTREL, "plan", "--amount=1000", "--rate=5", "--term=1y", "--live"],
                              capture_output=True, check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn("--live goes with --html", done.stderr.decode())

    def test_nothing_is_loaded_from_outside_the_file(self):
        self.show(THREE)
        urls = [event["params"]["request"]["url"] for event in self.page.events
                if event.get("method") == "Network.requestWillBeSent"]
        self.assertTrue(urls)
        outside = [url for url in urls if not url.startswith(("file://", "data:", "blob:"))]
        self.assertEqual(outside, [])
        if not isolated():
            print("live_page_test: no network namespace could be made; the page ran with the "
                  "machine's network, and made no request outside its file", file=sys.stderr)


def main():
    global VANTREL, PAGE, SHOTS
    if chromium() is None:
        print("live_page_test: no Chromium installed; skipped", file=sys.stderr)
        sys.exit(SKIPPED)
    run_without_network([os.path.abspath(__file__), *sys.argv[1:]])
    VANTREL, PAGE = sys.argv[1], sys.argv[2]
    SHOTS = sys.argv[3] if len(sys.argv) > 3 else None
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
