"""The highest price a household affords, computed again from the rules of docs/plan.md
("Affordability") in exact fractions, to check `vantrel afford` against. It shares no code with
src/: the payment, escrow and PMI rules are the reference ledger's (reference_ledger.py), and the
largest loan is found from the housing payment's slope, then settled to the cent by stepping out
from that estimate and halving the step.

A household is a dict: "income" and "debts" charges ({"amount": cents, "per": "y" or "m"}),
"rate" (text), "term" (months), "down" ({"share": text} or {"amount": cents}; absent: 20 %),
"tax" ({"share": text} or a charge), "insurance" and "hoa" charges, "pmi" (text), "ratios"
([front, back] as texts; absent: 28/36). The answer is a dict of cents, or a Refused."""

from fractions import Fraction

import reference_ledger as ledger

LARGEST = 10_000_000_000_000  # cents: the ledger's largest amount


class Refused(Exception):
    pass


def floor(x):
    return Fraction(x).__floor__()


def ceil(x):
    return Fraction(x).__ceil__()


def monthly(charge):
    return ledger.charge_per_period(charge, 12)


def down_share(household):
    down = household.get("down")
    if down is None:
        return Fraction(20, 100)
    return Fraction(down["share"]) / 100 if "share" in down else None


def price_of(household, loan):
    share = down_share(household)
    if share is None:
        return loan + household["down"]["amount"]
    # Rounded up: the down payment is never less than its share of the price.
    return ceil(loan / (1 - share))


def housing(household, loan):
    """The month's parts for a loan of `loan` cents, as the ledger's first period charges them
    for a home worth the price."""
    price = price_of(household, loan)
    rate = Fraction(household["rate"]) / 100 / 12
    parts = {"principal_interest": ledger.annuity(loan, rate, household["term"])}
    tax = household.get("tax")
    if tax is None:
        parts["tax"] = 0
    elif "share" in tax:
        yearly = ledger.half_up(price * Fraction(tax["share"]) / 100)
        parts["tax"] = monthly({"amount": yearly, "per": "y"})
    else:
        parts["tax"] = monthly(tax)
    for name in ("insurance", "hoa"):
        parts[name] = monthly(household.get(name))
    above_80 = loan * 100 > price * 80
    pmi = household.get("pmi")
    parts["pmi"] = ledger.half_up(loan * Fraction(pmi) / 100 / 12) if pmi and above_80 else 0
    return price, above_80, parts


def total(parts):
    return sum(parts.values())


def slope(household, with_pmi):
    """About how much the housing payment rises with a cent more of loan."""
    rate = Fraction(household["rate"]) / 100 / 12
    n = household["term"]
    rise = 1 / Fraction(n) if rate == 0 else rate / (1 - (1 + rate) ** -n)
    share = down_share(household)
    price_rise = 1 if share is None else 1 / (1 - share)
    tax = household.get("tax")
    if tax is not None and "share" in tax:
        rise += Fraction(tax["share"]) / 100 / 12 * price_rise
    if with_pmi and household.get("pmi"):
        rise += Fraction(household["pmi"]) / 100 / 12
    return rise


def largest(fits, guess):
    """The largest n >= 1 with fits(n), for fits true up to it and false above; fits(1) holds."""
    guess = max(1, guess)
    step = 1
    if fits(guess):
        low = guess
        while fits(low + step):
            low += step
            step *= 2
        high = low + step
    else:
        high = guess
        while high - step >= 1 and not fits(high - step):
            high -= step
            step *= 2
        low = max(1, high - step)
    while high - low > 1:
        middle = (low + high) // 2
        if fits(middle):
            low = middle
        else:
            high = middle
    return low


def afford(household):
    income = monthly(household["income"])
    debts = monthly(household.get("debts") or {"amount": 0, "per": "m"})
    front, back = (Fraction(r) for r in household.get("ratios", ["28", "36"]))
    front_limit = floor(income * front / 100)
    back_limit = floor(income * back / 100)
    if back_limit - debts < 0:
        raise Refused("debts")
    limit = min(front_limit, back_limit - debts)

    def fits(loan):
        price, _, parts = housing(household, loan)
        return price <= LARGEST and total(parts) <= limit

    if not fits(1):
        raise Refused("no loan")
    # Above 80 % of the price (a down payment under a fifth) PMI adds its share to the slope.
    _, _, parts_at_one = housing(household, 1)
    fixed = total(parts_at_one) - parts_at_one["principal_interest"] - parts_at_one["pmi"]
    share = down_share(household)
    with_pmi = share is not None and share < Fraction(1, 5)
    if share is None:
        without = floor((limit - fixed) / slope(household, False))
        with_pmi = without > 4 * household["down"]["amount"]
    loan = largest(fits, floor((limit - fixed) / slope(household, with_pmi)))
    price, above_80, parts = housing(household, loan)
    if above_80 and not household.get("pmi"):
        raise Refused("pmi")
    if front_limit < back_limit - debts:
        binds = "front"
    elif back_limit - debts < front_limit:
        binds = "back"
    else:
        binds = "both"
    return {"price": price, "down_payment": price - loan, "loan": loan, "housing": parts,
            "housing_total": total(parts), "pmi_charged": above_80, "debts": debts,
            "total_debt": total(parts) + debts, "income": income, "front_limit": front_limit,
            "back_limit": back_limit, "binds": binds}


def ledger_first_outlay(household, answer):
    """The reference ledger's first period for the answer's loan, a home worth its price: its
    payment, escrow and PMI, which the housing payment must be."""
    terms = {"amount": answer["loan"], "rate": household["rate"], "term": household["term"],
             "period": "monthly", "start": "2027-01-01", "home_value": answer["price"]}
    tax = household.get("tax")
    if tax is not None:
        terms["tax"] = tax if "share" not in tax else {
            "amount": ledger.half_up(answer["price"] * Fraction(tax["share"]) / 100), "per": "y"}
    for name in ("insurance", "hoa"):
        if household.get(name):
            terms[name] = household[name]
    # PMI is charged from the first period only on a loan above 80 % of the price.
    if answer["pmi_charged"]:
        terms["pmi"] = household["pmi"]
    first = ledger.compute(terms)[0]
    return first["interest"] + first["principal"] + first["escrow"] + first["pmi"]
