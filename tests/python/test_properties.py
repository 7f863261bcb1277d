"""Generated plans and loans: 1,000 of each equal to the command line's outputs, refusals
included, and the plans' ledgers reconcile."""
import datetime
import decimal

from hypothesis import given, settings, strategies as st

import vantrel
from conftest import run

def amount(low, high):
    return st.integers(low * 100, high * 100).map(lambda cents: f"{cents // 100}.{cents % 100:02d}")


rates = st.builds(lambda whole, part: f"{whole}.{part:03d}".rstrip("0").rstrip("."),
                  st.integers(0, 14), st.integers(0, 999))
dates = st.dates(datetime.date(2025, 1, 1), datetime.date(2035, 12, 28)).map(str)
months = st.dates(datetime.date(2025, 1, 1), datetime.date(2040, 12, 1)).map(lambda d: str(d)[:7])


@st.composite
def plans(draw):
    options = {"amount": draw(amount(1000, 2000000)), "rate": draw(rates),
               "term": draw(st.sampled_from(["30y", "15y", "20y6m", "360", "84", "1y"])),
               "start": draw(dates)}
    options["period"] = draw(st.sampled_from(["monthly", "monthly", "biweekly", "weekly"]))
    if options["period"] == "biweekly" and draw(st.booleans()):
        options["accelerated"] = True
    optional = {
        "extra": st.lists(st.builds(lambda a, f, l: a + (f":{f}..{l}" if f else ""),
                                    amount(1, 2000), st.one_of(st.none(), months), months),
                          max_size=2),
        "yearly": st.lists(st.builds(lambda a, m: f"{a}:{m}", amount(1, 20000),
                                     st.integers(1, 12)), max_size=1),
        "lump": st.lists(st.builds(lambda a, d: f"{a}:{d}", amount(1, 100000), dates), max_size=2),
        "rate_change": st.lists(st.builds(lambda r, d: f"{r}:{d}", rates, dates), max_size=2),
        "recast": st.booleans(),
        "interest_rounding": st.sampled_from(["nearest", "down", "up"]),
        "tax": st.builds(lambda a, p: f"{a}/{p}", amount(0, 20000), st.sampled_from("ym")),
        "interest_only": st.integers(0, 60).map(str),
        "payment": amount(100, 20000),
    }
    for key, strategy in optional.items():
        if draw(st.integers(0, 3)) == 0:
            options[key] = draw(strategy)
    if draw(st.integers(0, 4)) == 0:
        options["pmi"] = draw(rates)
        options["home_value"] = draw(amount(1000, 3000000))
    return options


def arguments(options):
    words = []
    for key, value in options.items():
        option = "--" + key.replace("_", "-")
        for item in value if isinstance(value, list) else [value]:
            words += [option] if item is True else [f"{option}=no"] if item is False else \
                [option, item]
    return words


def computed(options):
    try:
        return vantrel.plan(**options), None
    except vantrel.Error as refused:
        return None, refused


@settings(max_examples=1000)
@given(plans())
def test_generated_plans_are_the_command_lines(options):
    status, out, err = run("plan", *arguments(options), "--json")
    plan, refused = computed(options)
    if status == 0:
        assert refused is None and plan.to_json() == out.decode()
    else:
        assert plan is None
        assert (str(refused), refused.status) == (err.rstrip("\n"), status)


@settings(max_examples=150)
@given(plans())
def test_generated_ledgers_reconcile(options):
    plan, _ = computed(options)
    if plan is None:
        return
    amount_given = decimal.Decimal(options["amount"])
    for name in plan.names:
        summary, periods = plan.summary[name], plan.periods(name)
        assert periods[-1]["balance"] == 0
        assert len(periods) == summary["payments"]
        assert summary["payoff_date"] == periods[-1]["date"]
        assert sum(p["principal"] + p["extra"] for p in periods) == amount_given
        assert sum(p["interest"] for p in periods) == summary["total_interest"]
        assert summary["total_paid"] == amount_given + summary["total_interest"]
        assert summary["total_outlay"] == \
            summary["total_paid"] + summary["total_escrow"] + summary["total_pmi"]
        for before, period in zip(periods, periods[1:]):
            assert period["balance"] == before["balance"] - period["principal"] - period["extra"]
            assert period["date"] > before["date"]


loan_texts = st.fixed_dictionaries(
    {"balance": st.integers(100, 900000).map(str), "terms": st.integers(1, 480).map(str),
     "apr": rates},
    optional={"principals": st.integers(0, 12).map(str),
              "monthly_amount": st.integers(0, 2000).map(str)})


@settings(max_examples=1000)
@given(loan_texts, st.integers(1, 5), st.booleans())
def test_generated_loans_are_the_command_lines(fields, report, comparison):
    words = [w for key, value in fields.items()
             for w in ("--" + key.replace("_", "-"), value)]
    status, out, err = run("--summary", *words)
    try:
        loan = vantrel.loan(**fields)
    except vantrel.Error as refused:
        assert (str(refused), refused.status) == (err.rstrip("\n"), status)
        return
    assert status == 0 and loan.summary_json() == out.decode()
    _, out, _ = run("--report", str(report), *(["--comparison"] if comparison else []), *words)
    assert loan.report(report, comparison) == out
