"""How long the live page takes from a keystroke to its result, in headless Chromium: three
30-year monthly scenarios, keys typed into the amount (a digit, then Backspace, in turn). Each
key is timed by the page itself, from the key's event to the result laid out (the cards, charts,
years tables and the plan's JSON), to the end of the frame that paints it, and to the schedules
put in place after it. The page as made runs in turns with the same page whose schedules are
laid out at once (no content-visibility), so that both see the same load.

Usage: bench/live_page_keystrokes.py PAGE.html [KEYS_PER_TURN] [TURNS]
"""
import json
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Page, chromium  # noqa: E402

THREE = ("amount=300000&rate=6.25&term=30y&start=2027-02-01&vs=extra%20200&extra=200"
         "&vs=lump&lump=20000%3A2030-06-01")
ALL_LAID_OUT = ".scenario-schedule { content-visibility: visible !important; }"


def keystrokes(page, count):
    layout, frame, schedules = [], [], []
    page.evaluate("(() => { const e = document.getElementById('base-amount'); e.focus();"
                  " e.setSelectionRange(e.value.length, e.value.length); })()")
    for i in range(count):
        page.evaluate("delete document.body.dataset.frameMs;"
                      " delete document.body.dataset.schedulesMs")
        if i % 2 == 0:
            page.type("1")
        else:
            page.backspace()
        page.wait_for("document.body.dataset.frameMs && document.body.dataset.schedulesMs")
        layout.append(float(page.evaluate("document.body.dataset.updateMs")))
        frame.append(float(page.evaluate("document.body.dataset.frameMs")))
        schedules.append(float(page.evaluate("document.body.dataset.schedulesMs")))
    return layout, frame, schedules


def main():
    path = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    page = Page(chromium(), tempfile.mkdtemp(prefix="vantrel-keys-"))
    results = {"as made": ([], [], []), "schedules laid out": ([], [], [])}
    try:
        page.open("file://" + path + "#" + THREE)
        page.wait_for("document.body && document.body.dataset.frameMs")
        rows = page.evaluate("document.querySelectorAll('.schedule tbody tr').length")
        for _ in range(turns):
            for variant, (layout, frame, schedules) in results.items():
                page.evaluate("(() => { let s = document.getElementById('bench-style');"
                              " if (!s) { s = document.createElement('style'); s.id = 'bench-style';"
                              " document.head.append(s); }"
                              f" s.textContent = {json.dumps(ALL_LAID_OUT if variant != 'as made' else '')}; }})()")
                more = keystrokes(page, count)
                layout += more[0]
                frame += more[1]
                schedules += more[2]
    finally:
        page.close()
    print(f"{rows} schedule rows; {count} keys a turn, {turns} turns")
    for variant, (layout, frame, schedules) in results.items():
        for what, times in (("to layout", layout), ("to the frame's end", frame),
                            ("to the schedules", schedules)):
            times = sorted(times)
            print(f"{variant:20} {what:20} median {statistics.median(times):6.1f} ms"
                  f"  90% {times[int(len(times) * 0.9)]:6.1f} ms  max {times[-1]:6.1f} ms")


main()
