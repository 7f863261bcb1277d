import datetime
import decimal
import os
from typing import Any, Iterable, Iterator, Mapping, Sequence, Union

import pandas

__version__: str

# A value as the command line's text; never a binary float.
Value = Union[str, int, decimal.Decimal, datetime.date, bool]
Values = Union[Value, Sequence[Value], None]
Figure = Union[decimal.Decimal, datetime.date, int, bool, None, list[dict[str, Any]]]
Rows = Union[Iterable[Mapping[str, Any]], pandas.DataFrame]

class Error(ValueError):
    status: int

class Plan:
    @property
    def names(self) -> list[str]: ...
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...
    def to_csv(self) -> str: ...
    @property
    def summary(self) -> dict[str, dict[str, Figure]]: ...
    def periods(self, scenario: str = ...) -> list[dict[str, Figure]]: ...
    def to_pandas(self) -> pandas.DataFrame: ...

class Loan:
    def summary(self) -> dict[str, Any]: ...
    def summary_json(self) -> str: ...
    def report(self, n: int, comparison: bool = ...) -> bytes: ...
    def schedules_csv(self) -> str: ...

def plan(
    *,
    scenarios: Mapping[str, Mapping[str, Values]] | None = ...,
    amount: Values = ...,
    rate: Values = ...,
    term: Values = ...,
    period: Values = ...,
    accelerated: Values = ...,
    start: Values = ...,
    payment: Values = ...,
    interest_rounding: Values = ...,
    extra: Values = ...,
    yearly: Values = ...,
    lump: Values = ...,
    recast: Values = ...,
    rate_change: Values = ...,
    interest_only: Values = ...,
    balloon: Values = ...,
    tax: Values = ...,
    insurance: Values = ...,
    hoa: Values = ...,
    pmi: Values = ...,
    home_value: Values = ...,
    pmi_until: Values = ...,
    points: Values = ...,
    fees: Values = ...,
    closing_costs: Values = ...,
    closing: Values = ...,
    refinance: Values = ...,
    finance_costs: Values = ...,
    horizon: Values = ...,
) -> Plan: ...
def plan_file(path_or_text: Union[str, os.PathLike[str]]) -> Plan: ...
def plans(rows: Rows, jobs: int = ..., *, first_line: int = ..., text: bool = ...,
          csv: bool = ...) -> Iterator[Any]: ...
def loan(balance: Value, terms: Value, apr: Value, payment: Value | None = ...,
         principals: Value | None = ..., monthly_amount: Value | None = ...) -> Loan: ...
def loans(rows: Rows, jobs: int = ..., *, first_line: int = ..., text: bool = ...,
          csv: bool = ...) -> Iterator[Any]: ...
