"""The pages of the real binary beside its other outputs, for the page tests."""
import json
import subprocess

import html5lib

SVG = "{http://www.w3.org/2000/svg}"

# The typical road, and the same loan paid off faster by 100 a month.
TYPICAL = ["--balance", "100000", "--terms", "360", "--apr", "12", "--principals", "1"]
MONTHLY_AMOUNT = ["--balance", "100000", "--terms", "360", "--apr", "12", "--monthly-amount", "100"]


def run(vantrel, options):
    """Standard output of a run that must succeed."""
    done = subprocess.run([vantrel, *options], capture_output=True, check=False)
    if done.returncode != 0:
        raise AssertionError(f"{options}: status {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def parse(page):
    """The page as a tree; a strict parser raises at the first parse error."""
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    return parser.parse(page)


def summary(vantrel, loan):
    return json.loads(run(vantrel, loan + ["--summary"]))


def csv_rows(vantrel, loan):
    """The CSV rows after the header, as lists of cells."""
    lines = run(vantrel, loan + ["--csv"]).decode().split("\r\n")
    assert lines[-1] == "", "the CSV ends with a line end"
    return [line.split(",") for line in lines[1:-1]]


def text(element):
    return "".join(element.itertext()).strip()


def classes(element):
    return element.get("class", "").split()


def assert_self_contained(test, tree):
    """Nothing a page shows comes from anywhere else: no scripts, links, images, frames or fonts,
    no address in any attribute."""
    for element in tree.iter():
        tag = element.tag if isinstance(element.tag, str) else ""
        test.assertNotIn(tag.split("}")[-1], {"script", "link", "img", "iframe", "object",
                                               "embed", "base", "picture", "source"})
        for name in ("src", "href", "srcset", "action", "xlink:href", "poster", "data"):
            test.assertIsNone(element.get(name), f"{tag} {name}")
    style = text(tree.find("head/style"))
    test.assertNotIn("url(", style)
    test.assertNotIn("@import", style)
    test.assertNotIn("@font-face", style)


class Axis:
    """The linear map of one chart axis, from the drawing's units to the values of its ticks."""

    def __init__(self, positions_and_values):
        (self.p0, self.v0), (self.p1, self.v1) = positions_and_values[0], positions_and_values[-1]
        self.per_unit = (self.v1 - self.v0) / (self.p1 - self.p0)

    def value(self, position):
        return self.v0 + (position - self.p0) * self.per_unit

    def slack(self):
        """How far a value read back may be off: the drawing writes each coordinate to 0.1
        units, so the point and the two ticks that frame it are each off by 0.05 at most."""
        return abs(self.per_unit) * 0.15


def points(polyline):
    return [tuple(map(float, point.split(","))) for point in polyline.get("points").split()]


def grey(colour):
    """The relative luminance of a #RRGGBB colour (WCAG 2): what a grey print keeps of it."""
    def linear(channel):
        c = int(channel, 16) / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(colour[i:i + 2]) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
