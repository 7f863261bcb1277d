"""Plans made at random from a seed, over every option of `vantrel plan` and with scenarios, each
as the option pairs the live page's link holds and as the command line that gives the same plan.
A few carry a text the command line refuses, so that refusals are compared too."""
import datetime
import random
import urllib.parse

# The base's keys in the order the page's form lists them (and so sends them): a refusal is
# that of the first refused text, so the command line is given them in this order too.
FORM_ORDER = ["amount", "rate", "term", "start", "period", "accelerated", "payment",
              "interest-rounding", "interest-only", "balloon", "extra", "yearly", "lump",
              "recast", "rate-change", "tax", "insurance", "hoa", "pmi", "home-value", "pmi-until",
              "points", "fees", "closing-costs", "closing"]
LISTS = {"extra", "yearly", "lump", "rate-change"}

NAMES = ["fast", "Tom & Jerry's", "<b>bold</b>", "dépôt", "15 years < 30", "a\"quote", "x", "plan 7"]
# Texts of each kind that the command line refuses.
REFUSED = {"amount": ["300,00", "-5", "1e5", "$"], "rate": ["6.25x", "100", "6.2.5"],
           "term": ["30q", "0", "51y"], "start": ["2027-02-30", "2027/02/01"],
           "extra": ["200:2027-13", "abc"], "tax": ["3600", "3600/w"], "pmi": ["1,5"]}


def money(rng, cents):
    whole, part = divmod(cents, 100)
    style = rng.randrange(4)
    if style == 0:
        return str(whole) if part == 0 else f"{whole}.{part:02d}"
    if style == 1:
        return f"{whole:,}" if part == 0 else f"{whole:,}.{part:02d}"
    if style == 2:
        return f"${whole:,}.{part:02d}"
    return f"{whole}.{part:02d}"


def rate(rng, low, high):
    places = rng.choice([0, 1, 2, 3])
    value = round(rng.uniform(low, high), places)
    text = f"{value:.{places}f}"
    return text + rng.choice(["", "", "%", " %"])


def date(rng, first_year, last_year):
    return f"{rng.randint(first_year, last_year)}-{rng.randint(1, 12):02d}-{rng.choice([1, 1, 15, 28, 29, 31]):02d}"


def month(rng, first_year, last_year):
    return f"{rng.randint(first_year, last_year)}-{rng.randint(1, 12):02d}"


def term(rng, period):
    if rng.random() < 0.05:
        return f"{rng.randint(2, 11)}p"  # short of a year: no years in the page's link
    years = rng.choice([5, 10, 15, 20, 25, 30])
    if period == "monthly":
        return rng.choice([f"{years}y", str(years * 12), f"{years - 1}y6m"])
    if period == "biweekly":
        return rng.choice([f"{years}y", str(years * 26), f"{years - 1}y6m"])
    return rng.choice([f"{years}y", str(years * 52), f"{years - 1}y3m"])


def valid_day(text):
    year, month_number, day = map(int, text.split("-"))
    leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    days = [31, 29 if leap else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month_number - 1]
    return f"{year}-{month_number:02d}-{min(day, days):02d}"


def item(rng, key):
    if key == "extra":
        amount = money(rng, rng.randrange(1000, 100000, 100))
        return amount + rng.choice(["", f":{month(rng, 2027, 2030)}..{month(rng, 2031, 2040)}",
                                    f":{month(rng, 2027, 2035)}..", f":..{month(rng, 2030, 2045)}"])
    if key == "yearly":
        return f"{money(rng, rng.randrange(10000, 1000000, 100))}:{rng.randint(1, 12)}"
    if key == "lump":
        return f"{money(rng, rng.randrange(100000, 5000000, 100))}:{valid_day(date(rng, 2027, 2040))}"
    return f"{rate(rng, 2, 10).rstrip('% ')}:{valid_day(date(rng, 2028, 2045))}"


def value(rng, key, base):
    """A text for `key`; `base` holds the base's texts so far, for what must go with them."""
    if key == "amount":
        return money(rng, rng.randrange(5000000, 150000000, 100))
    if key == "rate":
        return rate(rng, 0.5, 12)
    if key == "period":
        return rng.choice(["monthly", "biweekly", "weekly"])
    if key == "start":
        return valid_day(date(rng, 2026, 2030)) if rng.random() < 0.9 else date(rng, 2026, 2030)
    if key == "payment":
        return money(rng, rng.randrange(100000, 800000, 100))
    if key == "interest-rounding":
        return rng.choice(["nearest", "down", "up"])
    if key in ("interest-only", "balloon"):
        return rng.choice(["12", "24", "2y", "60"] if key == "interest-only" else ["60", "84", "7y", "10y"])
    if key in ("tax", "insurance", "hoa"):
        return money(rng, rng.randrange(1000, 800000, 100)) + rng.choice(["/y", "/m"])
    if key == "pmi":
        return rate(rng, 0.2, 1.5).rstrip("% ")
    if key == "home-value":
        return money(rng, rng.randrange(8000000, 200000000, 100))
    if key == "pmi-until":
        return rng.choice(["actual78", "request", "automatic"])
    if key == "points":
        return rate(rng, 0, 3).rstrip("% ")
    if key in ("fees", "closing-costs"):
        return money(rng, rng.randrange(0, 800000, 100))
    if key == "term":
        return term(rng, base.get("period", "monthly"))
    raise KeyError(key)


def base_pairs(rng):
    base = {}
    period = rng.choices(["", "monthly", "biweekly", "weekly"], [5, 2, 2, 1])[0]
    if period:
        base["period"] = period
    pairs = {"amount": [value(rng, "amount", base)], "rate": [value(rng, "rate", base)],
             "term": [term(rng, period or "monthly")]}
    if rng.random() < 0.9:
        pairs["start"] = [value(rng, "start", base)]
    if period:
        pairs["period"] = [period]
    if period == "biweekly" and rng.random() < 0.5:
        pairs["accelerated"] = ["yes"]
    for key, chance in [("payment", 0.08), ("interest-rounding", 0.3), ("interest-only", 0.1),
                        ("balloon", 0.1), ("tax", 0.3), ("insurance", 0.3), ("hoa", 0.2)]:
        if rng.random() < chance:
            pairs[key] = [value(rng, key, base)]
    for key, chance in [("extra", 0.3), ("yearly", 0.2), ("lump", 0.2), ("rate-change", 0.25)]:
        if rng.random() < chance:
            pairs[key] = [item(rng, key) for _ in range(rng.randint(1, 2))]
    if "lump" in pairs and rng.random() < 0.5:
        pairs["recast"] = ["yes"]
    if rng.random() < 0.2:
        pairs["pmi"] = [value(rng, "pmi", base)]
        pairs["home-value"] = [value(rng, "home-value", base)]
        if rng.random() < 0.6:
            pairs["pmi-until"] = [value(rng, "pmi-until", base)]
    for key, chance in [("points", 0.15), ("fees", 0.15), ("closing-costs", 0.1)]:
        if rng.random() < chance:
            pairs[key] = [value(rng, key, base)]
    if "start" in pairs and rng.random() < 0.1:
        pairs["closing"] = [closing_before(rng, pairs["start"][0])]
    return [(key, text) for key in FORM_ORDER for text in pairs.get(key, [])]


def scenario_pairs(rng, base):
    changes = []
    for key in rng.sample(["rate", "term", "extra", "yearly", "lump", "recast", "payment",
                           "interest-rounding", "tax", "pmi", "rate-change", "amount",
                           "start", "hoa", "pmi-until", "points"], rng.randint(1, 3)):
        if key == "recast":
            changes.append((key, rng.choice(["yes", "no"])))
        elif key in LISTS:
            count = rng.choice([0, 1, 1, 2])
            if count == 0:
                changes.append((key, "none"))
            changes += [(key, item(rng, key)) for _ in range(count)]
        elif key == "term":
            changes.append((key, term(rng, dict(base).get("period", "monthly"))))
        elif key in ("payment", "tax", "pmi", "pmi-until", "points") and rng.random() < 0.3:
            changes.append((key, "none"))
        else:
            changes.append((key, value(rng, key, dict(base))))
            # PMI needs the home's value: most scenarios that add it give one too.
            if key == "pmi" and "home-value" not in dict(base) and rng.random() < 0.8:
                changes.append(("home-value", value(rng, "home-value", dict(base))))
    return changes


def closing_before(rng, start):
    """A closing date up to two months before the first payment (a text as given when the start
    is no date)."""
    try:
        first = datetime.date.fromisoformat(start)
    except ValueError:
        return start
    return (first - datetime.timedelta(days=rng.randint(1, 60))).isoformat()


def refuse_one(rng, pairs):
    """The same plan with one text the command line refuses in place of its own."""
    spots = [i for i, (key, _) in enumerate(pairs) if key in REFUSED]
    i = rng.choice(spots)
    key = pairs[i][0]
    return pairs[:i] + [(key, rng.choice(REFUSED[key]))] + pairs[i + 1:]


def plan(rng):
    pairs = base_pairs(rng)
    names = rng.sample(NAMES, rng.choice([0, 1, 1, 2, 2, 3]))
    for name in names:
        pairs.append(("vs", name))
        pairs += scenario_pairs(rng, pairs)
    if rng.random() < 0.06:
        pairs = refuse_one(rng, pairs)
    return pairs


def plans(seed, count):
    rng = random.Random(seed)
    return [plan(rng) for _ in range(count)]


SAFE = "-_.!~*'()"


def fragment(pairs):
    """As the page writes it (its script's encodeURIComponent)."""
    return "&".join(f"{key}={urllib.parse.quote(text, safe=SAFE)}" for key, text in pairs)


def options(pairs):
    return [f"--{key}={text}" for key, text in pairs]
