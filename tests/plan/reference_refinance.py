"""A refinance computed again from docs/plan.md ("Refinance"), in exact fractions and datetime
dates, on the two ledgers of reference_ledger.py: the base's, and the new loan's for the balance
left. It shares no code with src/engine/plan/: the savings are read from running sums over each
ledger's dates, looked up by bisection, where the program walks both ledgers together.

A refinance is the base's terms (a dict as reference_ledger.compute takes) and the scenario's:
{"date", "rate", "term", "period", "points", "fees", "closing_costs", "financed", "horizon"}
(rate, term and period None for the base's; horizon a count of the new loan's periods or None).
"""

import bisect
from fractions import Fraction

import reference_ledger

# The base's terms a new loan does not take from it: they belong to the old note.
NOTE_TERMS = ("payment", "rate_changes", "interest_only", "balloon", "points", "fees",
              "closing_costs")


def cost(row):
    """What a period costs as a loan's: its payment (interest, principal, extras) and PMI."""
    return row["interest"] + row["principal"] + row["extra"] + row["pmi"]


def running(periods):
    """The dates of a ledger and the running sums of its costs, for lookups by date."""
    dates, sums, total = [], [], 0
    for row in periods:
        total += cost(row)
        dates.append(reference_ledger.parse_date(row["date"]))
        sums.append(total)
    return dates, sums


def through(ledger, periods, opening, date):
    """The costs paid through `date` and the balance still owed after it."""
    dates, sums = ledger
    count = bisect.bisect_right(dates, date)
    if count == 0:
        return 0, opening
    return sums[count - 1], periods[count - 1]["balance"]


def compute(base_terms, scenario):
    """The refinance's figures, or a PlanRefused: the date's first period, the balance, the
    costs, the joined ledger and the savings."""
    stay_all = reference_ledger.compute(base_terms)
    date = reference_ledger.parse_date(scenario["date"])
    first = next((k for k, row in enumerate(stay_all)
                  if reference_ledger.parse_date(row["date"]) >= date), None)
    if first is None:
        raise reference_ledger.PlanRefused("after the base's last payment")
    if first == 0:
        raise reference_ledger.PlanRefused("not after the base's first payment")
    balance = stay_all[first - 1]["balance"]
    last_old = reference_ledger.parse_date(stay_all[first - 1]["date"])
    others = scenario.get("fees", 0) + scenario.get("closing_costs", 0)
    financed = scenario.get("financed", False)
    points_base = balance + (others if financed else 0)
    points = reference_ledger.half_up(points_base * Fraction(scenario.get("points") or 0) / 100)
    costs = points + others
    terms = {key: value for key, value in base_terms.items() if key not in NOTE_TERMS}
    for key in ("rate", "term", "period"):
        if scenario.get(key) is not None:
            terms[key] = scenario[key]
    terms["amount"] = balance + (costs if financed else 0)
    if points + scenario.get("fees", 0) >= terms["amount"]:
        raise reference_ledger.PlanRefused("the points and fees leave nothing financed")
    terms["start"] = stay_all[first]["date"]
    terms["lumps"] = [lump for lump in terms.get("lumps", [])
                      if reference_ledger.parse_date(lump["date"]) > last_old]
    fresh = reference_ledger.compute(terms)
    stay = stay_all[first:]

    stay_ledger, fresh_ledger = running(stay), running(fresh)
    cash = 0 if financed else costs
    break_even = None
    for day in sorted(set(stay_ledger[0]) | set(fresh_ledger[0])):
        saved = through(stay_ledger, stay, 0, day)[0] - through(fresh_ledger, fresh, 0, day)[0]
        if saved >= costs:
            break_even = day
            break
    net = sum(map(cost, stay)) - sum(map(cost, fresh)) - cash
    horizon_date = horizon_savings = None
    if scenario.get("horizon"):
        horizon_date = reference_ledger.term_dates(
            reference_ledger.parse_date(terms["start"]), terms["period"], scenario["horizon"])[-1]
        stay_paid, stay_owed = through(stay_ledger, stay, balance, horizon_date)
        fresh_paid, fresh_owed = through(fresh_ledger, fresh, terms["amount"], horizon_date)
        horizon_savings = stay_paid + stay_owed - fresh_paid - fresh_owed - cash

    joined = stay_all[:first] + [dict(row, n=row["n"] + first) for row in fresh]
    return {
        "periods": joined,
        "refinance_date": stay_all[first]["date"],
        "refinance_balance": balance,
        "refinance_costs": costs,
        "costs_financed": financed,
        "stay_payoff_date": stay_all[-1]["date"],
        "break_even_date": break_even.isoformat() if break_even else None,
        "net_savings": net,
        "horizon_date": horizon_date.isoformat() if horizon_date else None,
        "horizon_savings": horizon_savings,
        # What the figures must reconcile to: the interest and PMI staying pays from the date,
        # less the new loan's, less every cost.
        "identity": sum(r["interest"] + r["pmi"] for r in stay)
        - sum(r["interest"] + r["pmi"] for r in fresh) - costs,
        "later": reference_ledger.parse_date(fresh[-1]["date"])
        > reference_ledger.parse_date(stay_all[-1]["date"]),
    }

