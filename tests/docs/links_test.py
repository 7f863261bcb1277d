"""Every link of README.md, CONTRIBUTING.md and docs/*.md to a file of the tree names a file
that is there, and a link to a section (`#anchor`, alone or after a Markdown file) names a
heading of that file, as a Markdown renderer makes its anchors: a section that moves breaks no
link unnoticed.

Usage: links_test.py"""

import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINK = re.compile(r"\]\(([^)\s]+)\)")


def anchor(heading):
    """The anchor of a heading: lower case, punctuation but '-' and '_' left out, blanks '-'."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(path):
    found, fenced = set(), False
    with open(path, encoding="utf-8") as document:
        for line in document:
            if line.startswith("```"):
                fenced = not fenced
            elif not fenced and re.match(r"#+ ", line):
                found.add(anchor(line.lstrip("#")))
    return found


def main():
    documents = [os.path.join(ROOT, name) for name in ("README.md", "CONTRIBUTING.md")]
    documents += sorted(glob.glob(os.path.join(ROOT, "docs", "*.md")))
    faults, count = [], 0
    for document in documents:
        with open(document, encoding="utf-8") as text:
            links = LINK.findall(text.read())
        count += len(links)
        for link in links:
            if re.match(r"[a-z]+:", link):
                continue
            target, _, section = link.partition("#")
            path = (os.path.normpath(os.path.join(os.path.dirname(document), target))
                    if target else document)
            shown = os.path.relpath(document, ROOT)
            if not os.path.exists(path):
                faults.append(f"{shown}: {link}: no such file")
            elif section and section not in anchors(path):
                faults.append(f"{shown}: {link}: no such section")
    for fault in faults:
        print(fault)
    print(f"{count} links of {len(documents)} documents: {len(faults)} broken")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
