"""The plan's ledger computed again from the rules of docs/plan.md, in exact fractions and
datetime dates, to check the program against. It shares no code and no structure with
src/engine/plan/: the dates of the whole term are laid out first, every dated event is placed on its
period by bisection, then the periods are walked.

Terms are the JSON objects of tests/plan/generate_plans.py (money in integer cents, rates and
dates as text); a computed plan is a list of periods, each a dict, or a PlanRefused."""

import bisect
import calendar
import datetime
from fractions import Fraction

PERIODS_A_YEAR = {"monthly": 12, "biweekly": 26, "weekly": 52}


class PlanRefused(Exception):
    pass


def half_up(x):
    """A non-negative fraction to the nearest integer, halves up."""
    x = Fraction(x)
    return (x + Fraction(1, 2)).__floor__()


def rounded(x, rounding):
    x = Fraction(x)
    if rounding == "down":
        return x.__floor__()
    if rounding == "up":
        return x.__ceil__()
    return half_up(x)


def parse_date(text):
    return datetime.date.fromisoformat(text)


def parse_month(text):
    year, month = text.split("-")
    return int(year), int(month)


def term_dates(start, period, count):
    if period == "monthly":
        dates = []
        for k in range(count):
            months = start.year * 12 + (start.month - 1) + k
            year, month = divmod(months, 12)
            month += 1
            day = min(start.day, calendar.monthrange(year, month)[1])
            dates.append(datetime.date(year, month, day))
        return dates
    step = 14 if period == "biweekly" else 7
    return [start + datetime.timedelta(days=step * k) for k in range(count)]


def annuity(balance, r, n):
    if r == 0:
        return half_up(Fraction(balance, n))
    return half_up(balance * r / (1 - (1 + r) ** -n))


def charge_per_period(charge, per_year):
    if charge is None:
        return 0
    yearly = charge["amount"] * (12 if charge["per"] == "m" else 1)
    return half_up(Fraction(yearly, per_year))


def compute(terms):
    period = terms["period"]
    per_year = PERIODS_A_YEAR[period]
    term = terms["term"]
    amount = terms["amount"]
    rounding = terms.get("rounding", "nearest")
    accelerated = terms.get("accelerated", False)
    interest_only = terms.get("interest_only", 0)
    last = terms.get("balloon", 0) or term
    dates = term_dates(parse_date(terms["start"]), period, last)

    def period_of(date):
        """Index of the first period dated on or after `date` (len(dates): never)."""
        return bisect.bisect_left(dates, date)

    # The rate in force at each period: the changes in date order, the one given last on a tie.
    changes = sorted(enumerate(terms.get("rate_changes", [])),
                     key=lambda item: (parse_date(item[1]["date"]), item[0]))
    rate_at = {}
    for _, change in changes:
        index = period_of(parse_date(change["date"]))
        if index < last:
            rate_at[index] = Fraction(change["rate"])
    lumps_at = {}
    for lump in terms.get("lumps", []):
        index = period_of(parse_date(lump["date"]))
        lumps_at.setdefault(index, []).append(lump["amount"])

    def scheduled_payment(balance, annual, periods_left):
        if accelerated:
            months = max(1, half_up(Fraction(periods_left * 12, 26)))
            return half_up(Fraction(annuity(balance, annual / 100 / 12, months), 2))
        return annuity(balance, annual / 100 / per_year, periods_left)

    escrow = sum(charge_per_period(terms.get(name), per_year)
                 for name in ("tax", "insurance", "hoa"))
    pmi_rate = terms.get("pmi")
    pmi = half_up(amount * Fraction(pmi_rate) / 100 / per_year) if pmi_rate else 0
    home_value = terms.get("home_value")
    pmi_until = terms.get("pmi_until", "actual78")
    final_date = pmi_final_date(terms)
    original = original_schedule(terms) if pmi_rate else None

    def charges_pmi(n, date, opening):
        """The Homeowners Protection Act's rules, or the 78 % of the actual balance."""
        if not pmi_rate:
            return False
        if pmi_until == "actual78":
            return opening * 100 > home_value * 78
        if date >= final_date:
            return False
        if pmi_until == "request":
            return opening * 100 > home_value * 80
        # While the original schedule's balance is above 78 % at the period's opening.
        return original is None or (n <= len(original) and
                                    original[n - 1]["opening"] * 100 > home_value * 78)

    fixed = terms.get("payment")
    amortizing = False  # the payment in force amortizes the balance by the end of the term
    # A fixed payment needs an amortizing period before the last to be paid in.
    if fixed is not None and interest_only >= last - 1:
        raise PlanRefused(f"payment {fixed} never used in {last} periods")
    annual = Fraction(terms["rate"])
    balance = amount
    payment = None  # None: to be computed at the next amortizing period
    periods = []
    for k in range(last):
        date = dates[k]
        if k in rate_at:
            annual = rate_at[k]
            payment = None
            fixed = None
        opening = balance
        interest = rounded(opening * annual / 100 / per_year, rounding)
        if k == last - 1:
            principal = opening
        elif k < interest_only:
            principal = 0
        else:
            if payment is None:
                payment = fixed if fixed is not None else scheduled_payment(
                    opening, annual, term - k)
                amortizing = fixed is None
            if payment < interest:
                raise PlanRefused(f"payment {k + 1}: {payment} below the interest {interest}")
            principal = min(payment - interest, opening)
        left = opening - principal
        wanted = []
        for extra in terms.get("extras", []):
            month = (date.year, date.month)
            first = parse_month(extra["first"]) if extra.get("first") else None
            final = parse_month(extra["last"]) if extra.get("last") else None
            if (first is None or first <= month) and (final is None or month <= final):
                wanted.append(extra["amount"])
        first_of_month = k == 0 or (dates[k - 1].year, dates[k - 1].month) != (date.year,
                                                                             date.month)
        for extra in terms.get("yearly", []):
            if first_of_month and date.month == extra["month"]:
                wanted.append(extra["amount"])
        extra_paid = 0
        for amount_wanted in wanted:
            paid = min(amount_wanted, left)
            left -= paid
            extra_paid += paid
        lump_paid = 0
        for amount_wanted in lumps_at.get(k, []):
            paid = min(amount_wanted, left)
            left -= paid
            lump_paid += paid
        pmi_here = pmi if charges_pmi(k + 1, date, opening) else 0
        periods.append({
            "n": k + 1, "date": date.isoformat(), "rate": annual, "opening": opening,
            "interest": interest, "principal": principal, "extra": extra_paid + lump_paid,
            "balance": left, "escrow": escrow, "pmi": pmi_here,
        })
        if left == 0 or k == last - 1:
            # The last payment is a new one (a balloon, or what a fixed payment or interest alone
            # left) unless it is the remainder of an annuity at the end of the term.
            periods[-1]["new_payment"] = not amortizing or (k + 1 == terms.get("balloon", 0) < term)
            break
        balance = left
        if terms.get("recast") and lump_paid > 0:
            payment = None
            fixed = None
    return periods


def paid_summary(periods):
    """The rate at period 1, its outlay (extras left out), the payment changes as (n, date,
    payment, rate) and whether only interest is paid before the last payment."""
    def scheduled(row):
        return row["interest"] + row["principal"]
    changes = []
    for before, row in zip(periods, periods[1:]):
        if scheduled(row) == scheduled(before):
            continue
        if row is periods[-1] and not (row["new_payment"] and scheduled(row) > scheduled(before)):
            continue
        changes.append((row["n"], row["date"], scheduled(row), row["rate"]))
    first = periods[0]
    return {
        "rate": first["rate"],
        "outlay": scheduled(first) + first["escrow"] + first["pmi"],
        "payment_changes": changes,
        "interest_only": len(periods) > 1 and all(
            row["principal"] == 0 and row["extra"] == 0 for row in periods[:-1]),
    }


def pmi_final_date(terms):
    """The first of the month after the date of the term's middle payment, (term + 1) // 2."""
    middle = term_dates(parse_date(terms["start"]), terms["period"], (terms["term"] + 1) // 2)[-1]
    year, month = divmod(middle.year * 12 + middle.month, 12)
    return datetime.date(year, month + 1, 1)


def first_at_share(periods, home_value, percent):
    for row in periods:
        if row["balance"] * 100 <= home_value * percent:
            return row
    return None


def original_schedule(terms):
    """The periods without any extra, or None where that schedule is refused."""
    original = {key: value for key, value in terms.items()
                if key not in ("extras", "yearly", "lumps", "pmi", "pmi_until")}
    try:
        return compute(original)
    except PlanRefused:
        return None


def pmi_automatic(terms):
    """The date the original schedule reaches 78 % of the value, or None."""
    original = original_schedule(terms)
    row = first_at_share(original, terms["home_value"], 78) if original else None
    return row["date"] if row else None


def pmi_dates(terms, periods):
    """The summary's three PMI dates (ISO texts or None), all None without PMI."""
    if not terms.get("pmi"):
        return {"pmi_request_date": None, "pmi_automatic_date": None, "pmi_final_date": None}
    request = first_at_share(periods, terms["home_value"], 80)
    return {"pmi_request_date": request["date"] if request else None,
            "pmi_automatic_date": pmi_automatic(terms),
            "pmi_final_date": pmi_final_date(terms).isoformat()}
