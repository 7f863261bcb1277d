"""The Dask example and vantrel.dask: a book of 20,000 plans on a local cluster of 4 workers,
byte for byte what --plans writes; loans in the book's order over several partitions."""
import os
import random
import subprocess
import sys

import dask.dataframe
import pandas

import vantrel
import vantrel.dask
from conftest import PROGRAM, run

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "dask_plan_book.py")


def write_book(path, count):
    picks = random.Random(28)
    with open(path, "w", newline="") as book:
        book.write("name,amount,rate,term,start,extra,lump\n")
        for i in range(count):
            extra = picks.choice(["", "100", "250:2029-01..2031-12", "x"])
            lump = picks.choice(["", "", "10000:2030-06-01"])
            book.write(f"p{i},{picks.randint(50, 900) * 1000},{picks.randint(150, 950) / 100},"
                       f"{picks.choice(['30y', '15y', '240'])},2027-0{picks.randint(1, 9)}-01,"
                       f"{extra},{lump}\n")


def test_the_example_prints_the_plan_books_lines(tmp_path):
    book = tmp_path / "book.csv"
    write_book(book, 20000)
    status, expected, _ = run("plan", "--plans", str(book))
    done = subprocess.run([sys.executable, EXAMPLE, str(book), "--workers", "4",
                           "--blocksize", "100000"], capture_output=True, timeout=240)
    assert done.stdout == expected
    assert done.returncode == status == 1  # the rows with extra "x" fail


def test_loans_keep_the_books_order_over_partitions(tmp_path):
    rows = [{"balance": str(10000 + 500 * i), "terms": str(12 + i % 300), "apr": str(i % 15),
             "principals": str(i % 3)} for i in range(400)]
    frame = dask.dataframe.from_pandas(pandas.DataFrame(rows), npartitions=7)
    book = tmp_path / "loans.csv"
    pandas.DataFrame(rows).to_csv(book, index=False)
    _, expected, _ = run("--loans", str(book), "--summary")
    lines = vantrel.dask.loans(frame).compute(scheduler="threads")
    assert "".join(lines).encode() == expected
