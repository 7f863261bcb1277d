"""Books of plans and loans over the partitions of a Dask DataFrame.

Each partition is computed by vantrel.plans or vantrel.loans on the worker that holds it; the
result is a Dask Series of the book's lines (JSON Lines, or CSV rows), in the book's order and
numbered as the book's lines: the header on line `first_line`, the rows after it one a line. Read
a book with every cell as text, as the command line reads it:

    ddf = dask.dataframe.read_csv("book.csv", dtype=str, keep_default_na=False)
    for line in vantrel.dask.plans(ddf).compute():
        print(line, end="")
"""

import dask
import dask.dataframe

import vantrel

__all__ = ["plans", "loans"]


def _lines(partition, header_line, book, jobs, csv):
    import pandas

    lines = list(book(partition, jobs, first_line=header_line, text=True, csv=csv))
    return pandas.Series(lines, dtype=object)


def _header_line(first_line, lengths):
    return first_line + sum(lengths)


def _mapped(ddf, book, jobs, csv, first_line):
    # Each partition's rows are numbered after those of the partitions before it: one graph
    # counts the rows of each partition and computes its lines, each partition read once.
    partitions = ddf.to_delayed()
    lengths = [dask.delayed(len)(partition) for partition in partitions]
    parts = [dask.delayed(_lines)(partition,
                                  dask.delayed(_header_line)(first_line, lengths[:k]),
                                  book, jobs, csv)
             for k, partition in enumerate(partitions)]
    return dask.dataframe.from_delayed(parts, meta=(None, object), verify_meta=False)


def plans(ddf, jobs=1, *, csv=False, first_line=1):
    """Each row's line as `vantrel plan --plans` writes it (with csv=True its CSV row, no header
    row), a Dask Series in the book's order; `jobs` threads on each partition."""
    return _mapped(ddf, vantrel.plans, jobs, csv, first_line)


def loans(ddf, jobs=1, *, csv=False, first_line=1):
    """Each row's line as `vantrel --loans FILE --summary` writes it (with csv=True its
    --summary-csv row, no header row), a Dask Series in the book's order."""
    return _mapped(ddf, vantrel.loans, jobs, csv, first_line)
