"""An adjustable rate's resets read again from the rules of docs/plan.md ("Adjustable rates"),
in exact fractions and datetime dates, to check the program against. It shares no code and no
structure with src/engine/plan/: the note's terms are checked, the reset dates laid out on the
calendar, each reset's rate worked from the one before, and the resulting dated rates handed to
reference_ledger as the rate changes it already takes; the rate path is then read off its
periods.

An ARM's terms are the "arm" member of a plan's terms (tests/plan/plan_driver.cpp's form):
{"fixed_years", "reset_months", "index", "margin", "caps": [first, later, lifetime], "floor"
(or None: the margin), "rounding", "index_changes": [{"rate", "date"}], "worst_case"}, rates as
decimal texts."""

import calendar
import datetime
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_ledger  # noqa: E402
from reference_ledger import PlanRefused  # noqa: E402


def months_later(start, months):
    """The date `months` after `start` on its day, or the month's last day where it is shorter."""
    year, month = divmod(start.year * 12 + start.month - 1 + months, 12)
    last_day = calendar.monthrange(year, month + 1)[1]
    return datetime.date(year, month + 1, min(start.day, last_day))


def check(terms):
    """Raises PlanRefused for a note that cannot be meant."""
    arm = terms["arm"]
    first, later, lifetime = (Fraction(cap) for cap in arm["caps"])
    ceiling = Fraction(terms["rate"]) + lifetime
    floor = Fraction(arm["floor"] if arm.get("floor") is not None else arm["margin"])
    problems = [
        (not 1 <= arm["fixed_years"] <= 30, "fixed years"),
        (not 1 <= arm["reset_months"] <= 60, "months between resets"),
        (bool(terms.get("rate_changes")), "rate changes beside the resets"),
        (arm.get("worst_case") and bool(arm.get("index_changes")), "index path in the worst case"),
        (Fraction(arm["margin"]) > 20, "margin above 20 points"),
        (any(not 0 <= cap <= 20 for cap in (first, later, lifetime)), "a cap out of 0..20"),
        (first > lifetime or later > lifetime, "a cap above the lifetime cap"),
        (not 0 < Fraction(arm["rounding"]) <= 1, "rounding step"),
        (ceiling > 100, "ceiling above 100 %"),
        (floor > ceiling, "floor above the ceiling"),
    ]
    for bad, why in problems:
        if bad:
            raise PlanRefused(why)


def index_on(arm, day):
    """The index of the latest change dated on or before `day` (the last given among changes of
    one date), or the index at the start."""
    index = Fraction(arm["index"])
    latest = None
    for change in arm.get("index_changes", []):
        dated = datetime.date.fromisoformat(change["date"])
        if dated <= day and (latest is None or dated >= latest):
            index, latest = Fraction(change["rate"]), dated
    return index


def nearest_step(value, step):
    return reference_ledger.half_up(value / step) * step


def resets(terms):
    """Each reset's calendar date, its rate and what set it ("index", "cap", "lifetime",
    "floor"), for every reset up to the last payment's date."""
    check(terms)
    arm = terms["arm"]
    start = datetime.date.fromisoformat(terms["start"])
    last = terms.get("balloon", 0) or terms["term"]
    last_date = reference_ledger.term_dates(start, terms["period"], last)[-1]
    first_cap, later_cap, lifetime = (Fraction(cap) for cap in arm["caps"])
    start_rate = Fraction(terms["rate"])
    floor = Fraction(arm["floor"] if arm.get("floor") is not None else arm["margin"])
    step = Fraction(arm["rounding"])
    rate = start_rate
    dated = []
    k = 0
    while True:
        day = months_later(start, 12 * arm["fixed_years"] + k * arm["reset_months"])
        if day > last_date:
            break
        cap = first_cap if k == 0 else later_cap
        if arm.get("worst_case"):
            wanted = rate + cap
        else:
            wanted = nearest_step(index_on(arm, day) + Fraction(arm["margin"]), step)
        # Within the reset's cap of the rate before, then within the lifetime and the floor.
        moved = min(max(wanted, rate - cap), rate + cap)
        rate = max(min(moved, start_rate + lifetime), floor)
        bound = ("floor" if moved < floor else "lifetime" if moved > start_rate + lifetime
                 else "cap" if moved != wanted else "index")
        dated.append((day, rate, bound))
        k += 1
    if not dated:
        raise PlanRefused("no reset before the last payment")
    return dated


def decimal_text(rate):
    """A fraction of at most nine decimals as an exact decimal text."""
    scaled = rate * 10 ** 9
    assert scaled.denominator == 1
    whole, part = divmod(scaled.numerator, 10 ** 9)
    return f"{whole}.{part:09d}"


def ledger_terms(terms):
    """The terms as reference_ledger takes them: the resets as rate changes, the ARM left out;
    and the resets."""
    dated = resets(terms)
    ledger = {key: value for key, value in terms.items() if key != "arm"}
    ledger["rate_changes"] = [{"rate": decimal_text(rate), "date": day.isoformat()}
                              for day, rate, _ in dated]
    return ledger, dated


def rate_path(dated, periods):
    """The rate path as (n, date, rate, payment) and the highest scheduled payment with the date
    it is first paid, read from the reference ledger's periods."""
    paid = reference_ledger.paid_summary(periods)
    first = periods[0]
    payments = [(1, first["date"], first["interest"] + first["principal"])]
    payments += [(n, date, payment) for n, date, payment, _ in paid["payment_changes"]]
    path = []
    for day, rate, _ in dated:
        at = next((row for row in periods if row["date"] >= day.isoformat()), None)
        if at is None:
            break
        in_force = [payment for n, _, payment in payments if n <= at["n"]][-1]
        path.append((at["n"], at["date"], rate, in_force))
    highest = max(payment for _, _, payment in payments)
    first_highest = next(date for _, date, payment in payments if payment == highest)
    return path, highest, first_highest


def compute(terms):
    """The periods (reference_ledger's), the rate path as (n, date, rate, payment) and the
    highest scheduled payment with the date it is first paid; or PlanRefused."""
    ledger, dated = ledger_terms(terms)
    periods = reference_ledger.compute(ledger)
    return (periods, *rate_path(dated, periods))
