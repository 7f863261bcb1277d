"""Plan terms drawn at random with a fixed seed, covering every option of the ledger: the three
periods, accelerated biweekly, fixed payments (some too small to cover the interest), the three
roundings, recurring, yearly and lump-sum extras (some larger than the balance), recast, rate
changes (some at zero, some before the start), interest-only, balloon, escrow and PMI; tiny and
large amounts, zero rates, one-period and 50-year terms, month-end starts.

Usage: generate_plans.py COUNT [SEED] > terms.jsonl"""

import datetime
import json
import random
import sys

PERIODS_A_YEAR = {"monthly": 12, "biweekly": 26, "weekly": 52}


def rate_text(rng, low, high):
    places = rng.choice([0, 1, 2, 2, 2, 3, 3, 4, 9])
    value = rng.uniform(low, high)
    digits = round(value * 10 ** places)
    text = str(digits).rjust(places + 1, "0")
    return text[:-places] + "." + text[-places:] if places else text


def date_between(rng, first, last):
    return first + datetime.timedelta(days=rng.randrange((last - first).days + 1))


def month_text(date):
    return f"{date.year:04d}-{date.month:02d}"


def charge(rng, yearly_high):
    if rng.random() < 0.6:
        return None
    if rng.random() < 0.5:
        return {"amount": rng.randrange(0, yearly_high), "per": "y"}
    return {"amount": rng.randrange(0, yearly_high // 12), "per": "m"}


def plan_terms(rng):
    period = rng.choices(["monthly", "biweekly", "weekly"], [6, 3, 2])[0]
    per_year = PERIODS_A_YEAR[period]
    shape = rng.random()
    if shape < 0.03:
        term = 1
    elif shape < 0.10:
        term = rng.randrange(2, 25)
    elif shape < 0.14:
        term = 50 * per_year
    else:
        term = rng.randrange(1, 41) * per_year + rng.randrange(0, per_year)
    term = min(term, 50 * per_year)
    size = rng.random()
    if size < 0.05:
        amount = rng.randrange(1, 10_000)
    elif size < 0.10:
        amount = rng.randrange(100_000_000, 1_000_000_000)
    else:
        amount = rng.randrange(1_000_000, 80_000_000)
    rate = "0" if rng.random() < 0.05 else rate_text(rng, 0.1, 15)
    year = rng.randrange(2020, 2041)
    month = rng.randrange(1, 13)
    day = rng.choice([1, 1, 15, 28, 29, 30, 31, rng.randrange(1, 32)])
    while True:
        try:
            start = datetime.date(year, month, day)
            break
        except ValueError:
            day -= 1
    span_end = start + datetime.timedelta(days=term * 366 // per_year)
    terms = {"amount": amount, "rate": rate, "term": term, "period": period,
             "start": start.isoformat(),
             "rounding": rng.choices(["nearest", "down", "up"], [6, 2, 2])[0]}

    if period == "biweekly" and rng.random() < 0.4:
        terms["accelerated"] = True
    elif rng.random() < 0.1:
        # Near the annuity's size: some do not cover the first period's interest.
        interest = amount * float(rate) / 100 / per_year
        terms["payment"] = max(1, int(interest * rng.uniform(0.9, 3.0)) + rng.randrange(0, 5000))

    extras = []
    for _ in range(rng.choice([0, 0, 1, 1, 2])):
        extra = {"amount": rng.randrange(0, 200_000) if rng.random() < 0.9
                 else rng.randrange(0, 2 * amount + 1)}
        first = date_between(rng, start - datetime.timedelta(days=400), span_end)
        if rng.random() < 0.6:
            extra["first"] = month_text(first)
        if rng.random() < 0.5:
            extra["last"] = month_text(date_between(rng, first, span_end))
        extras.append(extra)
    terms["extras"] = extras
    terms["yearly"] = [{"amount": rng.randrange(0, 1_000_000), "month": rng.randrange(1, 13)}
                       for _ in range(rng.choice([0, 0, 0, 1, 2]))]
    terms["lumps"] = [{"amount": rng.randrange(0, amount + amount // 2 + 1),
                       "date": date_between(rng, start - datetime.timedelta(days=60),
                                            span_end).isoformat()}
                      for _ in range(rng.choice([0, 0, 1, 1, 2, 3]))]
    terms["recast"] = rng.random() < 0.35
    terms["rate_changes"] = [
        {"rate": "0" if rng.random() < 0.05 else rate_text(rng, 0.1, 15),
         "date": date_between(rng, start - datetime.timedelta(days=30), span_end).isoformat()}
        for _ in range(rng.choice([0, 0, 1, 1, 2, 3]))]
    if term > 1 and rng.random() < 0.15:
        terms["interest_only"] = rng.randrange(1, term)
    if rng.random() < 0.12:
        terms["balloon"] = rng.randrange(1, term + 1)
    terms["tax"] = charge(rng, 1_200_000)
    terms["insurance"] = charge(rng, 400_000)
    terms["hoa"] = charge(rng, 600_000)
    if rng.random() < 0.3:
        terms["pmi"] = rate_text(rng, 0.2, 1.5)
        terms["home_value"] = max(1, int(amount / rng.uniform(0.7, 0.99)))
        terms["pmi_until"] = rng.choice(["actual78", "actual78", "request", "automatic"])
    elif rng.random() < 0.1:
        terms["home_value"] = rng.randrange(1, 2 * amount + 2)
    return terms


def generate(count, seed):
    rng = random.Random(seed)
    return [plan_terms(rng) for _ in range(count)]


if __name__ == "__main__":
    count = int(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 22
    for terms in generate(count, seed):
        print(json.dumps(terms))
