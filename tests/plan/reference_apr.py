"""The disclosure figures computed again from the rules of docs/plan.md ("Costs and the
disclosure figures"), in exact fractions and datetime dates: the amount financed, the finance
charge, the total of payments, the APR by the actuarial method (Regulation Z, Appendix J: the
general equation, solved by bisection on the thousandths of a percent it rounds to), the total
interest percentage and the first five years. The contract's schedule is the reference ledger's
(reference_ledger.py) on the terms without the borrower's extras; nothing here is shared with
src/engine/plan/.

Terms are the JSON objects of tests/plan/generate_plans.py with points (a text), fees and
closing_costs (cents) and closing (an ISO date) added."""

import calendar
import datetime
from fractions import Fraction

import reference_ledger

UNIT_DAYS = {"monthly": 30, "biweekly": 14, "weekly": 7}


def contract(terms):
    """The terms as the note has them: no recurring, yearly or lump-sum extras."""
    return {key: value for key, value in terms.items()
            if key not in ("extras", "yearly", "lumps")}


def months_before(date, count):
    """`date`'s day `count` months earlier, or that month's last day where it is shorter."""
    index = date.year * 12 + date.month - 1 - count
    year, month = index // 12, index % 12 + 1
    return datetime.date(year, month, min(date.day, calendar.monthrange(year, month)[1]))


def closing_of(terms):
    if terms.get("closing"):
        return reference_ledger.parse_date(terms["closing"])
    start = reference_ledger.parse_date(terms["start"])
    if terms["period"] == "monthly":
        return months_before(start, 1)
    return start - datetime.timedelta(days=UNIT_DAYS[terms["period"]])


def first_period(terms):
    """Whole unit periods from the closing to the first payment, counted back from the payment,
    and the fraction of a unit period left (odd days over 30, 14 or 7)."""
    start = reference_ledger.parse_date(terms["start"])
    closing = closing_of(terms)
    unit = UNIT_DAYS[terms["period"]]
    if terms["period"] != "monthly":
        whole, odd = divmod((start - closing).days, unit)
        return whole, Fraction(odd, unit)
    whole = 0
    while months_before(start, whole + 1) >= closing:
        whole += 1
    return whole, Fraction((months_before(start, whole) - closing).days, unit)


def worth(payments, whole, fraction, i):
    """The general equation's right side: Σ P_k / ((1 + f·i)(1 + i)^t_k), t_k = whole + k - 1.
    With 1 + i = a/b, Σ P_k (b/a)^(k-1) is summed in integers over the denominator a^(N-1) and
    made a Fraction once: a Fraction a step spends its time reducing."""
    a, b = (1 + i).numerator, (1 + i).denominator
    numerator, b_power = 0, 1
    for payment in payments:
        numerator = numerator * a + payment * b_power
        b_power *= b
    total = Fraction(numerator, a ** (len(payments) - 1))
    return total * Fraction(b, a) ** whole / (1 + fraction * i)


def apr_thousandths(amount_financed, payments, whole, fraction, per_year):
    """The smallest R whose upper rounding edge, R + 1/2 thousandths of a percent a year, the
    payments are worth less than the amount financed at: the APR rounded half up."""
    def below(r):
        i = (Fraction(r) + Fraction(1, 2)) / 1000 / 100 / per_year
        return worth(payments, whole, fraction, i) < amount_financed
    low, high = 0, 1000
    while not below(high):
        low, high = high, high * 2
    while low < high:
        middle = (low + high) // 2
        if below(middle):
            high = middle
        else:
            low = middle + 1
    return low


def percent_text(thousandths):
    return f"{thousandths // 1000}.{thousandths % 1000:03d}"


def disclosure(terms):
    """The figures, or None where the contract's schedule is refused; the amount financed alone
    where nothing is left of the amount."""
    try:
        periods = reference_ledger.compute(contract(terms))
    except reference_ledger.PlanRefused:
        return None
    amount = terms["amount"]
    points = reference_ledger.half_up(amount * Fraction(terms.get("points") or "0") / 100)
    prepaid = points + terms.get("fees", 0)
    if prepaid >= amount:
        return {"amount_financed": amount - prepaid}  # nothing financed: refused
    interest = sum(row["interest"] for row in periods)
    pmi = sum(row["pmi"] for row in periods)
    payments = [row["interest"] + row["principal"] + row["pmi"] for row in periods]
    per_year = reference_ledger.PERIODS_A_YEAR[terms["period"]]
    whole, fraction = first_period(terms)
    start = reference_ledger.parse_date(terms["start"])
    try:
        five_years = start.replace(year=start.year + 5)
    except ValueError:  # 29 February
        five_years = datetime.date(start.year + 5, 2, 28)
    first_five = [row for row in periods
                  if reference_ledger.parse_date(row["date"]) < five_years]
    return {
        "apr": percent_text(apr_thousandths(amount - prepaid, payments, whole, fraction,
                                            per_year)),
        "amount_financed": amount - prepaid,
        "finance_charge": interest + prepaid + pmi,
        "total_of_payments": sum(payments),
        "tip": percent_text(reference_ledger.half_up(Fraction(interest * 100_000, amount))),
        "paid_in_5_years": sum(row["interest"] + row["principal"] + row["pmi"]
                               for row in first_five) + prepaid + terms.get("closing_costs", 0),
        "principal_in_5_years": sum(row["principal"] for row in first_five),
    }
