"""Puts the live page together: web/live.html with its style, the engine's script (the wasm
inside it) and the page's script written in, so that the page is one file that loads nothing.

    assemble_page.py ENGINE.js OUT.html
"""
import pathlib
import re
import sys

here = pathlib.Path(__file__).resolve().parent


def inline_script(text):
    # A script's text ends at the first "</script": the engine's base64 and our code never hold
    # one, and the page is refused rather than broken if they ever do.
    if re.search(r"</script", text, re.IGNORECASE):
        sys.exit(f"assemble_page: a script holds '</script' and cannot be inlined")
    return text


def main():
    engine, out = sys.argv[1:3]
    version = re.search(r"project\(vantrel VERSION ([0-9.]+)",
                        (here.parent / "CMakeLists.txt").read_text()).group(1)
    page = (here / "live.html").read_text()
    parts = {
        "@VERSION@": version,
        "@LIVE_STYLE@": (here / "live.css").read_text(),
        "@ENGINE@": inline_script(pathlib.Path(engine).read_text()),
        "@LIVE_SCRIPT@": inline_script((here / "live.js").read_text()),
    }
    for mark, text in parts.items():
        page = page.replace(mark, text)
    pathlib.Path(out).write_text(page)


main()
