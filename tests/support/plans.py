"""The plans the page and workbook tests run `vantrel plan` on, and its outputs for them."""
import os
import subprocess

TYPICAL = ["--amount", "300000", "--rate", "6.25", "--term", "30y", "--start", "2027-01-01"]

# Scenario names as a plan file may hold them: every character HTML must escape, and more
# scenarios than two.
NAMED_PLAN_FILE = """name = "Base <b>\\"bold\\"</b> & 'more'"
amount = "300,000"
rate = 6.25
term = "30y"
start = 2027-01-01

[[scenario]]
name = "<script>alert('x')</script>"
extra = "200"

[[scenario]]
name = "Tom & Jerry's \\"fund\\""
yearly = "5000:12"

[[scenario]]
name = "15 years < 30"
term = "15y"

[[scenario]]
name = "&amp; lump"
lump = "50000:2030-03-01"
"""

# Each plan by name: the options of `vantrel plan`, or a plan file's text.
PLANS = {
    "typical": TYPICAL,
    "typical-5.875": TYPICAL[:3] + ["5.875"] + TYPICAL[4:],
    "typical-6.1235": TYPICAL[:3] + ["6.1235"] + TYPICAL[4:],
    "typical-35y": TYPICAL[:5] + ["35y"] + TYPICAL[6:],
    "rate-change": TYPICAL + ["--vs", "Adjusts in 2032", "--rate-change", "7.25:2032-02-01",
                              "--rate-change", "6.875:2037-02-01"],
    "lump-recast": TYPICAL + ["--vs", "Lump sum", "--lump", "10000:2029-06-15",
                              "--vs", "Lump sum, recast", "--lump", "10000:2029-06-15", "--recast"],
    "biweekly": TYPICAL + ["--vs", "Accelerated biweekly", "--period", "biweekly",
                           "--accelerated"],
    "pmi": TYPICAL + ["--pmi", "0.5", "--home-value", "330000", "--tax", "3600/y",
                      "--insurance", "1200/y", "--hoa", "250/m", "--extra", "200:2027-06..2030-12",
                      "--yearly", "5000:12"],
    # The other rules a schedule follows, a scenario each.
    "variants": TYPICAL + ["--vs", "Rounded down", "--interest-rounding", "down",
                           "--vs", "Rounded up", "--interest-rounding", "up",
                           "--vs", "Interest only", "--interest-only", "60",
                           "--vs", "Balloon", "--balloon", "84",
                           "--vs", "Fixed payment", "--payment", "2,000",
                           "--rate-change", "7:2030-01-01",
                           "--vs", "Fixed, recast", "--payment", "2,000", "--interest-only", "12",
                           "--lump", "10000:2027-06-01", "--recast",
                           "--vs", "Weekly", "--period", "weekly", "--extra", "25",
                           "--yearly", "1000:3", "--lump", "5000:2031-07-04",
                           "--vs", "No interest", "--rate", "0"],
    "named": NAMED_PLAN_FILE,
    # An adjustable rate: its index path, the worst case, a scenario without it.
    "arm": TYPICAL + ["--arm", "5/1", "--index", "4.30", "--margin", "2.75", "--caps", "2/1/5",
                      "--index-change", "6.10:2031-12-01", "--index-change", "1:2034-01-01",
                      "--vs", "Worst case", "--worst-case", "--index-change", "none",
                      "--vs", "Fixed", "--arm", "none"],
    # Five years into a 7 % loan, refinanced at 5.75 % (docs/plan.md, "Refinance").
    "refinance": ["--amount", "400000", "--rate", "7", "--term", "30y", "--start", "2026-02-01",
                  "--vs", "Refinanced", "--refinance", "2031-02-01", "--rate", "5.75",
                  "--closing-costs", "6000", "--horizon", "7y",
                  "--vs", "Financed, 15 years", "--refinance", "2031-02-01", "--rate", "5.25",
                  "--term", "15y", "--points", "1", "--finance-costs"],
}


def plan_output(vantrel, plan, what, folder):
    """Writes the plan's --html, --json or --xlsx output to a file in `folder`; its path."""
    given = PLANS[plan]
    if isinstance(given, str):
        plan_file = os.path.join(folder, plan + ".toml")
        with open(plan_file, "w") as written:
            written.write(given)
        given = [plan_file]
    path = os.path.join(folder, f"{plan}.{what}")
    subprocess.run([*vantrel, "plan", *given, f"--{what}"] +
                   ([path] if what == "xlsx" else ["--output", path]), check=True)
    return path
