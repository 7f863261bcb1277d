"""vantrel.plan and vantrel.plan_file: the command line's JSON, CSV and messages, the values it
takes, and the figures as Decimal and date."""
import datetime
import decimal
import inspect
import json
import re

import pytest

import vantrel
from conftest import run

BASE = dict(amount="300000", rate="6.25", term="30y", start="2027-02-01")
BASE_ARGS = ["--amount", "300000", "--rate", "6.25", "--term", "30y", "--start", "2027-02-01"]

# (keywords beside BASE, the same plan's options on the command line)
SAME_PLANS = [
    (dict(extra=["200"], scenarios={"lump": {"lump": ["20000:2030-06-01"], "recast": True}}),
     ["--extra", "200", "--vs", "lump", "--lump", "20000:2030-06-01", "--recast"]),
    (dict(period="biweekly", accelerated=True), ["--period", "biweekly", "--accelerated"]),
    (dict(rate_change=["7:2029-01-01", "5.5:2031-01-01"], interest_rounding="down"),
     ["--rate-change", "7:2029-01-01", "--rate-change", "5.5:2031-01-01",
      "--interest-rounding", "down"]),
    (dict(tax="3600/y", insurance="100/m", pmi="0.5", home_value="320000"),
     ["--tax", "3600/y", "--insurance", "100/m", "--pmi", "0.5", "--home-value", "320000"]),
    (dict(yearly=["1000:12"], scenarios={"a": {"extra": ["50"]}, "b": {"yearly": "none"}}),
     ["--yearly", "1000:12", "--vs", "a", "--extra", "50", "--vs", "b", "--yearly", "none"]),
    (dict(interest_only=24, balloon=84), ["--interest-only", "24", "--balloon", "84"]),
    (dict(scenarios={"no": {"recast": False}}, recast=True),
     ["--recast", "--vs", "no", "--recast=no"]),
    (dict(arm="5/1", index="4.30", margin="2.75", caps="2/1/5", index_change=["6:2031-06-01"],
          scenarios={"worst": {"worst_case": True, "index_change": "none"}}),
     ["--arm", "5/1", "--index", "4.30", "--margin", "2.75", "--caps", "2/1/5",
      "--index-change", "6:2031-06-01", "--vs", "worst", "--worst-case", "--index-change",
      "none"]),
    (dict(scenarios={"refi": {"refinance": datetime.date(2032, 2, 1), "rate": "5.5",
                              "closing_costs": 4000, "finance_costs": True, "horizon": "7y"}}),
     ["--vs", "refi", "--refinance", "2032-02-01", "--rate", "5.5", "--closing-costs", "4000",
      "--finance-costs", "--horizon", "7y"]),
]


@pytest.mark.parametrize("keywords, arguments", SAME_PLANS)
def test_plan_is_the_command_lines(keywords, arguments):
    plan = vantrel.plan(**BASE, **keywords)
    status, out, _ = run("plan", *BASE_ARGS, *arguments, "--json")
    assert status == 0
    assert plan.to_json() == out.decode()
    assert plan.to_dict() == json.loads(out)
    status, out, _ = run("plan", *BASE_ARGS, *arguments, "--csv")
    assert plan.to_csv() == out.decode()


def test_values_of_python_types_are_the_texts_they_stand_for():
    typed = vantrel.plan(amount=300000, rate=decimal.Decimal("6.25"), term="30y",
                         start=datetime.date(2027, 2, 1), extra=[decimal.Decimal("200.50")],
                         recast=True)
    texts = vantrel.plan(**BASE, extra=["200.50"], recast="yes")
    assert typed.to_json() == texts.to_json()


@pytest.mark.parametrize("value", [6.25, 300000.0])
def test_a_float_is_refused_with_why(value):
    with pytest.raises(vantrel.Error, match="binary float") as refused:
        vantrel.plan(**{**BASE, "rate": value})
    assert refused.value.status == 2
    assert isinstance(refused.value, ValueError)


# (keywords, the same options on the command line): refusals of the texts, the options and the
# ledger, each with the command line's line and status.
REFUSED = [
    (dict(BASE, amount="300,00x"), [*BASE_ARGS[:1], "300,00x", *BASE_ARGS[2:]]),
    (dict(BASE, colour="red"), [*BASE_ARGS, "--colour=red"]),
    (dict(amount="1000", rate="5"), ["--amount", "1000", "--rate", "5"]),
    (dict(BASE, payment="100"), [*BASE_ARGS, "--payment", "100"]),
    (dict(BASE, scenarios={"base": {}}), [*BASE_ARGS, "--vs", "base"]),
    (dict(BASE, refinance="2030-01-01"), [*BASE_ARGS, "--refinance", "2030-01-01"]),
    (dict(BASE, scenarios={"late": {"refinance": "2060-01-01"}}),
     [*BASE_ARGS, "--vs", "late", "--refinance", "2060-01-01"]),
]


@pytest.mark.parametrize("keywords, arguments", REFUSED)
def test_refusals_carry_the_command_lines_message(keywords, arguments):
    status, _, err = run("plan", *arguments)
    with pytest.raises(vantrel.Error) as refused:
        vantrel.plan(**keywords)
    assert str(refused.value) == err.rstrip("\n")
    assert refused.value.status == status


def test_summary_and_periods_hold_decimals_and_dates():
    plan = vantrel.plan(**BASE, extra=["200"], scenarios={"fast": {"extra": ["500"]}})
    summary = plan.summary["base"]
    assert summary["payment"] == decimal.Decimal("1847.15")  # 300000 at 6.25 %/12 over 360
    assert isinstance(summary["payoff_date"], datetime.date)
    assert summary["last_pmi_date"] is None
    periods = plan.periods("fast")
    assert periods[0]["date"] == datetime.date(2027, 2, 1)
    assert periods[-1]["balance"] == decimal.Decimal("0.00")
    assert sum(p["principal"] + p["extra"] for p in periods) == decimal.Decimal("300000.00")
    assert plan.summary["fast"]["interest_saved"] > 0
    with pytest.raises(KeyError):
        plan.periods("slow")


def test_an_adjustable_rates_path_holds_decimals_and_dates():
    plan = vantrel.plan(**BASE, arm="5/1", index="4.30", margin="2.75", caps="2/1/5",
                        worst_case=True)
    summary = plan.summary["base"]
    # 5 years at 6.25 %, then each reset up by its cap: 8.25 % from payment 61 (the first cap),
    # then 9.25 % and 10.25 %, and the lifetime cap's 11.25 % from 2035 to the end.
    first = summary["rate_path"][0]
    assert first["n"] == 61
    assert first["date"] == datetime.date(2032, 2, 1)
    assert first["rate"] == decimal.Decimal("8.25")
    assert [reset["rate"] for reset in summary["rate_path"][1:4]] == [
        decimal.Decimal("9.25"), decimal.Decimal("10.25"), decimal.Decimal("11.25")]
    assert summary["max_payment"] == max(reset["payment"] for reset in summary["rate_path"])
    assert isinstance(summary["max_payment_date"], datetime.date)
    assert summary["payment_changes"][0]["payment"] == first["payment"]


def test_to_pandas_has_a_row_a_period_of_each_scenario():
    plan = vantrel.plan(**BASE, scenarios={"fast": {"extra": ["500"]}})
    frame = plan.to_pandas()
    assert list(frame.columns[:3]) == ["scenario", "n", "date"]
    assert len(frame) == sum(len(plan.periods(name)) for name in plan.names)
    assert frame.groupby("scenario")["interest"].sum()["fast"] == \
        plan.summary["fast"]["total_interest"]


def test_plan_file_by_path_and_by_text(tmp_path):
    text = ('amount = "250000"\nrate = 5.5\nterm = "20y"\nstart = 2027-05-01\n'
            '[[scenario]]\nname = "extra"\nextra = ["300"]\n')
    path = tmp_path / "plan.toml"
    path.write_text(text)
    _, out, _ = run("plan", str(path), "--json")
    assert vantrel.plan_file(path).to_json() == out.decode()
    assert vantrel.plan_file(str(path)).to_json() == out.decode()
    assert vantrel.plan_file(text).to_json() == out.decode()


def test_plan_file_refusals_name_the_file(tmp_path):
    path = tmp_path / "bad.toml"
    path.write_text('amount = "250000"\nrate = "five"\nterm = "20y"\n')
    _, _, err = run("plan", str(path))
    with pytest.raises(vantrel.Error) as refused:
        vantrel.plan_file(path)
    assert str(refused.value) == err.rstrip("\n")
    with pytest.raises(vantrel.Error, match=r"^vantrel: cannot read '.*missing\.toml'"):
        vantrel.plan_file(tmp_path / "missing.toml")


def test_help_lists_every_option():
    _, out, _ = run("plan", "--help")
    options = set(re.findall(r"--([a-z][a-z-]*)", out.decode()))
    documented = inspect.getdoc(vantrel.plan)
    assert options and all("--" + option in documented for option in options)
