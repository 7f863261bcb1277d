"""Vantrel's figures from Python: the same cents and dates as the command line.

    >>> import vantrel
    >>> p = vantrel.plan(amount="300000", rate="6.25", term="30y", start="2027-02-01")
    >>> p.summary["base"]["payment"]
    Decimal('1847.15')

vantrel.plan and vantrel.plan_file compute plans (`vantrel plan`), vantrel.plans a book of them
(`vantrel plan --plans`), vantrel.loan a loan of the first model (`vantrel --summary`,
`--report N`, `--csv`) and vantrel.loans a book of loans (`vantrel --loans`). Every text is read
and every figure computed by the program's own engine; a refusal raises vantrel.Error with the
line the command line prints. vantrel.dask runs books over a Dask cluster.
"""

import datetime
import decimal
import itertools
import json
import os
import re

from . import _vantrel

__all__ = ["Error", "Plan", "Loan", "plan", "plan_file", "plans", "loan", "loans", "__version__"]
__version__ = _vantrel.version

Error = _vantrel.Error
Error.__doc__ = """A text, plan or loan refused: str(error) is the command line's line
("vantrel: ..."), error.status its exit status (1 the figures, 2 the texts)."""
Error.__module__ = "vantrel"

_ISO_DATE = re.compile(r"\d{4}-\d{2}-\d{2}\Z")
# The rows of a book computed in one call; each call releases the GIL while it computes.
_BOOK_BATCH = 4096


def _refused(message):
    """A refusal of the texts, as the command line's usage errors (status 2)."""
    error = Error(message)
    error.status = 2
    return error


def _text(value, what):
    """A value as the command line's text: str as it is, int and Decimal as digits, a date in
    ISO form, a bool as yes/no. A binary float is refused: most amounts and rates have no exact
    float."""
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        return "yes" if value else "no"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, decimal.Decimal):
        return format(value, "f")
    if isinstance(value, datetime.date) and not isinstance(value, datetime.datetime):
        return value.isoformat()
    if isinstance(value, float):
        raise _refused(
            f"vantrel: {what} {value!r} is a binary float, which holds most amounts and rates "
            "only approximately: give it as a str, an int or a decimal.Decimal")
    raise _refused(f"vantrel: {what} {value!r} is a {type(value).__name__}: give a str, an int, "
                "a decimal.Decimal, a datetime.date or, for a flag, a bool")


def _options(keywords):
    """Keyword arguments as the options' key/value pairs, in order: a list gives its option once
    an item, True a flag given alone."""
    pairs = []
    for keyword, value in keywords.items():
        key = keyword.replace("_", "-")
        items = value if isinstance(value, (list, tuple)) else [value]
        for item in items:
            if item is True:
                pairs.append((key, None))
            elif item is not None:
                pairs.append((key, _text(item, "--" + key)))
    return pairs


def _figure(value):
    """A JSON figure as Python holds it: amounts and rates as Decimal, dates as date; a list of
    changes (payment_changes, rate_path) as a list of such dicts."""
    if isinstance(value, list):
        return [{k: _figure(v) for k, v in item.items()} for item in value]
    if isinstance(value, str):
        if _ISO_DATE.match(value):
            return datetime.date.fromisoformat(value)
        return decimal.Decimal(value)
    return value


class Plan:
    """A computed plan: its scenarios, the base first."""

    def __init__(self, computed):
        self._computed = computed
        self._dict = None

    @property
    def names(self):
        """The scenarios' names, the base first."""
        return self._computed.names()

    def to_dict(self):
        """The plan as `vantrel plan ... --json` writes it, read by json.loads."""
        if self._dict is None:
            self._dict = json.loads(self._computed.json())
        return self._dict

    def to_json(self):
        """The text `vantrel plan ... --json` writes."""
        return self._computed.json()

    def to_csv(self):
        """The text `vantrel plan ... --csv` writes."""
        return self._computed.csv()

    @property
    def summary(self):
        """Each scenario's summary by name: Decimal amounts, date dates, int counts."""
        return {scenario["name"]: {k: _figure(v) for k, v in scenario["summary"].items()}
                for scenario in self.to_dict()["scenarios"]}

    def periods(self, scenario="base"):
        """The scenario's periods, each a dict: Decimal amounts and rate, date dates."""
        for entry in self.to_dict()["scenarios"]:
            if entry["name"] == scenario:
                return [{k: _figure(v) for k, v in period.items()} for period in entry["periods"]]
        raise KeyError(scenario)

    def to_pandas(self):
        """A pandas DataFrame with one row a period of each scenario (pandas must be installed)."""
        import pandas

        rows = [dict(scenario=name, **period) for name in self.names
                for period in self.periods(name)]
        return pandas.DataFrame(rows)

    def __repr__(self):
        return f"<vantrel.Plan {', '.join(self.names)}>"


def plan(*, scenarios=None, **options):
    """A plan from the options of `vantrel plan`, as keywords with '_' for '-' (below).

    Values as the command line takes them: a str, an int or a decimal.Decimal for a number, a
    datetime.date for a date, a bool for a flag, a list for a repeatable option (extra, yearly,
    lump, rate_change). A binary float is refused. `scenarios` maps each scenario's name to its
    changes, as --vs NAME does: {"lump": {"lump": ["20000:2030-06-01"], "recast": True}}.
    Raises vantrel.Error with the command line's message.

    The options:
    """
    given = [("", _options(options))]
    for name, changes in (scenarios or {}).items():
        given.append((_text(name, "--vs"), _options(changes)))
    return Plan(_vantrel.plan_of_options(given))


plan.__doc__ += "\n" + _vantrel.plan_help()


def plan_file(path_or_text):
    """A plan from a plan file (TOML, as `vantrel plan FILE.toml` reads it): a path (a str or an
    os.PathLike), or the file's text itself (a str with a newline or an '=')."""
    if isinstance(path_or_text, str) and ("\n" in path_or_text or "=" in path_or_text):
        return Plan(_vantrel.plan_of_text(path_or_text, "plan"))
    return Plan(_vantrel.plan_of_file(os.fspath(path_or_text)))


def _book(rows, jobs, header_line, text, csv, loans):
    """The lines of a book given as dicts or a DataFrame, in order, computed in batches."""
    for header, batch in _row_batches(rows):
        lines = _vantrel.book_lines(header, batch, header_line, jobs, csv, loans, _cell)
        header_line += len(lines)
        for line in lines:
            yield line if text else json.loads(line)


def _cell(value, column):
    """A cell's text, for a value that is not a str."""
    if value is None or (isinstance(value, float) and value != value):  # None, or pandas' NaN
        return ""
    if isinstance(value, (list, tuple)):
        return ";".join(_text(item, column) for item in value)
    return _text(value, column)


def _row_batches(rows):
    """(header, rows of values) in batches; a new header where the rows' keys change."""
    columns = getattr(rows, "columns", None)
    if columns is not None and hasattr(rows, "itertuples"):  # a pandas DataFrame
        header = [str(column) for column in columns]
        tuples = rows.itertuples(index=False, name=None)
        while batch := list(itertools.islice(tuples, _BOOK_BATCH)):
            yield header, batch
        return
    header, batch = None, []
    for row in rows:
        keys = list(row)
        if keys != header or len(batch) == _BOOK_BATCH:
            if batch:
                yield header, batch
            header, batch = keys, []
        batch.append(list(row.values()))
    if batch:
        yield header, batch


def plans(rows, jobs=1, *, first_line=1, text=False, csv=False):
    """The summaries of a book of plans, in order, as `vantrel plan --plans` writes them.

    `rows`: an iterable of dicts, or a pandas DataFrame, whose keys are the book's columns (name
    and the plan's options); a value as vantrel.plan takes it, a list for several items, None or
    NaN an empty cell. Yields each row's JSON line read by json.loads ({"Line": N, ...}, or
    {"Line": N, "Error": ...} for a row that failed); with text=True the line itself, with
    csv=True the CSV row (no header row). Rows are numbered as lines after the header line
    `first_line`. `jobs` threads compute at once, without the GIL. A header the book refuses
    raises vantrel.Error.
    """
    return _book(rows, jobs, first_line, text or csv, csv, False)


def loans(rows, jobs=1, *, first_line=1, text=False, csv=False):
    """The summaries of a book of loans, in order, as `vantrel --loans FILE --summary` (or with
    csv=True `--summary-csv`, without its header row) writes them; `rows` as vantrel.plans takes
    them, with the columns balance, terms, apr, payment, principals and monthly_amount."""
    return _book(rows, jobs, first_line, text or csv, csv, True)


class Loan:
    """A loan of the first model, computed from the texts of its fields."""

    def __init__(self, computed):
        self._computed = computed

    def summary(self):
        """What `vantrel --summary` writes, read by json.loads."""
        return json.loads(self._computed.summary)

    def summary_json(self):
        """The text `vantrel --summary` writes."""
        return self._computed.summary

    def report(self, n, comparison=False):
        """The bytes `vantrel --report N [--comparison]` writes (CR LF line ends)."""
        return self._computed.report(n, comparison)

    def schedules_csv(self):
        """The text `vantrel --csv` writes: both schedules."""
        return self._computed.schedules_csv()


def loan(balance, terms, apr, payment=None, principals=None, monthly_amount=None):
    """A loan from the texts of the form's fields, as --balance, --terms, --apr, --payment,
    --principals and --monthly-amount take them (a str, an int or a decimal.Decimal; never a
    float). Raises vantrel.Error with the command line's message when the form or the figures
    refuse it."""
    fields = {"balance": balance, "terms": terms, "apr": apr, "payment": payment,
              "principals": principals, "monthly-amount": monthly_amount}
    texts = {k: None if v is None else _text(v, "--" + k) for k, v in fields.items()}
    return Loan(_vantrel.loan(texts["balance"], texts["terms"], texts["apr"], texts["payment"],
                              texts["principals"], texts["monthly-amount"]))
