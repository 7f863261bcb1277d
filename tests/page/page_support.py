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
