"""vantrel.loan: the bytes of --summary, --report N [--comparison] and --csv, and the command
line's refusals."""
import decimal
import json

import pytest

import vantrel
from conftest import run

# (fields, the same loan's options)
LOANS = [
    (dict(balance="300000", terms="360", apr="6.25", principals="1"),
     ["--balance", "300000", "--terms", "360", "--apr", "6.25", "--principals", "1"]),
    (dict(balance=150000, terms=180, apr=decimal.Decimal("7.125"), monthly_amount="250"),
     ["--balance", "150000", "--terms", "180", "--apr", "7.125", "--monthly-amount", "250"]),
    (dict(balance="80000", terms="120", apr="0", payment="700"),
     ["--balance", "80000", "--terms", "120", "--apr", "0", "--payment", "700"]),
]


@pytest.mark.parametrize("fields, arguments", LOANS)
def test_outputs_are_the_command_lines(fields, arguments):
    loan = vantrel.loan(**fields)
    _, out, _ = run("--summary", *arguments)
    assert loan.summary_json() == out.decode()
    assert loan.summary() == json.loads(out)
    _, out, _ = run("--csv", *arguments)
    assert loan.schedules_csv() == out.decode()
    for report in range(1, 6):
        for comparison in (False, True):
            extra = ["--comparison"] if comparison else []
            _, out, _ = run("--report", str(report), *extra, *arguments)
            assert loan.report(report, comparison) == out, (report, comparison)


# Refused by the command line's checks, by the form, and by the figures.
REFUSED = [
    (dict(balance="300,000", terms="360", apr="6"), ["--balance", "300,000", "--terms", "360",
                                                     "--apr", "6"]),
    (dict(balance="300000", terms="360", apr="6", principals="2", monthly_amount="100"),
     ["--balance", "300000", "--terms", "360", "--apr", "6", "--principals", "2",
      "--monthly-amount", "100"]),
    (dict(balance="300000", terms="999", apr="6"), ["--balance", "300000", "--terms", "999",
                                                    "--apr", "6"]),
    (dict(balance="300000", terms="360", apr="99999"), ["--balance", "300000", "--terms", "360",
                                                        "--apr", "99999"]),
]


@pytest.mark.parametrize("fields, arguments", REFUSED)
def test_refusals_carry_the_command_lines_message(fields, arguments):
    status, _, err = run("--summary", *arguments)
    assert status != 0
    with pytest.raises(vantrel.Error) as refused:
        vantrel.loan(**fields)
    assert str(refused.value) == err.rstrip("\n")
    assert refused.value.status == status


def test_a_report_out_of_range_is_refused_as_the_option_is():
    loan = vantrel.loan(*LOANS[0][0].values())
    _, _, err = run("--report", "6", *LOANS[0][1])
    with pytest.raises(vantrel.Error) as refused:
        loan.report(6)
    assert str(refused.value) == err.rstrip("\n")


def test_a_float_is_refused():
    with pytest.raises(vantrel.Error, match="binary float"):
        vantrel.loan(balance="300000", terms="360", apr=6.25)
