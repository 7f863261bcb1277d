"""vantrel.plans and vantrel.loans: the lines --plans and --loans write for the same rows, in
order, on any number of threads; a DataFrame as rows; the header's refusal."""
import csv
import io
import json

import pandas
import pytest

import vantrel
from conftest import run

PLAN_ROWS = [
    {"name": "a", "amount": "300000", "rate": "6.25", "term": "30y", "start": "2027-01-01"},
    {"name": "b", "amount": "150000", "rate": "5", "term": "15y", "start": "2027-01-01",
     "extra": "100;50:2028-01..2029-12"},
    {"name": "c", "amount": "x", "rate": "5", "term": "15y", "start": "2027-01-01"},
    {"name": "d", "amount": "90000", "rate": "4", "term": "100y", "start": "2027-01-01"},
    {"name": "", "amount": "90000", "rate": "4", "term": "10y", "start": "2027-01-01",
     "extra": ""},
]


def book_text(rows):
    header = list(dict.fromkeys(key for row in rows for key in row))
    out = io.StringIO()
    writer = csv.DictWriter(out, header, lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    return out.getvalue().encode()


def many_rows(count):
    return [{"name": f"p{i}", "amount": str(50000 + 997 * i), "rate": f"{3 + i % 7}.{i % 100:02d}",
             "term": ("30y", "20y", "180")[i % 3], "start": "2027-06-01",
             "extra": ("", "100", "25:2030-01..")[i % 3]} for i in range(count)]


@pytest.mark.parametrize("jobs", [1, 4])
def test_plans_are_the_plan_books_lines(jobs):
    rows = PLAN_ROWS + many_rows(300)
    status, out, _ = run("plan", "--plans", "-", stdin=book_text(rows))
    assert status == 1  # rows c and d fail
    expected = out.decode().splitlines(keepends=True)
    assert list(vantrel.plans(rows, jobs=jobs, text=True)) == expected
    assert list(vantrel.plans(rows, jobs=jobs)) == [json.loads(line) for line in expected]
    _, out, _ = run("plan", "--plans", "-", "--csv", stdin=book_text(rows))
    assert "".join(vantrel.plans(rows, jobs=jobs, csv=True)) == \
        out.decode().split("\r\n", 1)[1]


def test_a_data_frame_and_a_later_first_line():
    rows = many_rows(50)
    frame = pandas.DataFrame(rows)
    _, out, _ = run("plan", "--plans", "-", "--first-line", "101", stdin=book_text(rows))
    assert list(vantrel.plans(frame, jobs=2, first_line=101, text=True)) == \
        out.decode().splitlines(keepends=True)


def test_empty_cells_as_none_and_nan():
    rows = many_rows(6)
    for row in rows:
        row["extra"] = row["extra"] or None
    frame = pandas.DataFrame(rows).replace({None: float("nan")})
    expected = list(vantrel.plans(many_rows(6), text=True))
    assert list(vantrel.plans(rows, text=True)) == expected
    assert list(vantrel.plans(frame, text=True)) == expected


def test_a_refused_header_raises_the_books_message():
    rows = [{"amount": "1000", "rate": "5", "colour": "red"}]
    status, _, err = run("plan", "--plans", "-", stdin=book_text(rows))
    with pytest.raises(vantrel.Error) as refused:
        list(vantrel.plans(rows))
    assert (str(refused.value), refused.value.status) == (err.rstrip("\n"), status)


LOAN_ROWS = [
    {"balance": "300000", "terms": "360", "apr": "6.25", "principals": "1"},
    {"balance": "120000", "terms": "180", "apr": "7", "principals": ""},
    {"balance": "300,000", "terms": "360", "apr": "6", "principals": ""},
    {"balance": "50000", "terms": "0", "apr": "6", "principals": ""},
]


@pytest.mark.parametrize("jobs", [1, 3])
def test_loans_are_the_loan_books_lines(jobs):
    rows = LOAN_ROWS * 10
    _, out, _ = run("--loans", "-", "--summary", stdin=book_text(rows))
    assert list(vantrel.loans(rows, jobs=jobs, text=True)) == \
        out.decode().splitlines(keepends=True)
    _, out, _ = run("--loans", "-", "--summary-csv", stdin=book_text(rows))
    assert "".join(vantrel.loans(rows, jobs=jobs, csv=True)) == out.decode().split("\r\n", 1)[1]
