#!/usr/bin/python3
"""Figures of the library, each measured side by side in one run, rounds interleaved:

1. a book of 100,000 generated 30-year plans: `vantrel plan --plans BOOK --jobs 1` against
   vantrel.plans(csv.DictReader(BOOK), jobs=1, text=True) written out, both held to one core;
2. one 30-year plan: a call of vantrel.plan(...) against the engine's own time for it (and the
   binding's) from vantrel_bench, on the same core;
3. the Dask book: vantrel.dask.plans over a book of 400,000 such plans on a LocalCluster of 1 and of 4 worker
   processes (started before the timing), each partition's lines joined on its worker as
   examples/dask_plan_book.py does, plans a second.

Usage: bench/library_figures.py BUILD_DIR [CPU]   (PYTHONPATH must find BUILD_DIR/python)
"""
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
cpu = sys.argv[2] if len(sys.argv) > 2 else "0"
program = os.path.join(build, "vantrel")
bench = os.path.join(build, "bench", "vantrel_bench")
rounds = 5
plans = 100_000
dask_plans = 400_000  # the Dask book: four times the book, so that its start counts less


def load():
    return open("/proc/loadavg").read().split()[:3]


def write_book(path, count=plans):
    """30-year monthly plans: a third plain, a third with an extra (sometimes a yearly one) and
    lump sums, a third with rate changes."""
    pick = random.Random(22)
    with open(path, "w") as book:
        book.write("amount,rate,term,start,extra,yearly,lump,rate_change\n")
        for i in range(count):
            year = 2027 + pick.randrange(10)
            extra = yearly = lump = change = ""
            if i % 3 == 1:
                extra = f"{50 + pick.randrange(50000) / 100:.2f}"
                yearly = "5000:12" if pick.random() < 0.5 else ""
                lump = ";".join(f"{1000 + pick.randrange(2000000) / 100:.2f}:"
                                f"{year + 1 + pick.randrange(19):04d}-{1 + pick.randrange(12):02d}-15"
                                for _ in range(1 + pick.randrange(2)))
            elif i % 3 == 2:
                change = ";".join(f"{2 + pick.randrange(8)}.{pick.randrange(1000):03d}:"
                                  f"{year + 5 * (k + 1):04d}-{1 + pick.randrange(12):02d}-01"
                                  for k in range(1 + pick.randrange(3)))
            book.write(f"{20000 + pick.randrange(98000000) / 100:.2f},{2 + pick.randrange(8)}."
                       f"{pick.randrange(100):02d},30y,{year:04d}-{1 + pick.randrange(12):02d}-"
                       f"{1 + pick.randrange(28):02d},{extra},{yearly},{lump},{change}\n")


PYTHON_BOOK = """
import csv, sys, vantrel
with open(sys.argv[1], newline="") as book, open(sys.argv[2], "w") as out:
    out.writelines(vantrel.plans(csv.DictReader(book), jobs=1, text=True))
"""


def timed(command, **kwargs):
    start = time.perf_counter()
    subprocess.run(command, check=False, **kwargs)
    return time.perf_counter() - start


def book_figures(book, work):
    cli_out, python_out = os.path.join(work, "cli.jsonl"), os.path.join(work, "python.jsonl")
    cli, python = [], []
    for _ in range(rounds):
        with open(cli_out, "w") as out:
            cli.append(timed(["taskset", "-c", cpu, program, "plan", "--plans", book, "--jobs",
                              "1"], stdout=out))
        python.append(timed(["taskset", "-c", cpu, sys.executable, "-c", PYTHON_BOOK, book,
                             python_out]))
    same = open(cli_out, "rb").read() == open(python_out, "rb").read()
    print(f"== a book of {plans:,} plans on one core (taskset -c {cpu}), {rounds} rounds")
    for name, times in (("vantrel plan --plans --jobs 1", cli), ("vantrel.plans(jobs=1)", python)):
        print(f"{name:32} median {statistics.median(times):6.2f} s "
              f"({plans / statistics.median(times):,.0f} plans/s), min {min(times):.2f} s")
    print(f"Python / command line: {statistics.median(python) / statistics.median(cli):.2f} "
          f"(bound 1.5); the same bytes: {same}")


def one_plan_figures():
    engine, binding, python = [], [], []
    for _ in range(rounds):
        out = subprocess.run(["taskset", "-c", cpu, bench, "--benchmark_filter=OnePlan",
                              "--benchmark_report_aggregates_only=true"], capture_output=True,
                             text=True).stdout
        engine.append(float(re.search(r"BM_OnePlanEngine\S*_median\s+([\d.]+) us", out)[1]))
        binding.append(float(re.search(r"BM_OnePlanBinding\S*_median\s+([\d.]+) us", out)[1]))
        out = subprocess.run(
            ["taskset", "-c", cpu, sys.executable, "-m", "timeit", "-n", "20000", "-r", "3", "-s",
             "import vantrel", "vantrel.plan(amount='300000', rate='6.25', term='30y', "
             "start='2027-02-01')"], capture_output=True, text=True).stdout
        value, unit = re.search(r"best of 3: ([\d.]+) (\w+)", out).groups()
        python.append(float(value) * {"usec": 1, "msec": 1000, "nsec": 0.001}[unit])
    print(f"== one 30-year plan (300,000 at 6.25 %), on one core, {rounds} rounds (medians)")
    e, b, p = (statistics.median(x) for x in (engine, binding, python))
    print(f"the engine from its texts {e:.2f} us, the binding from the options {b:.2f} us, "
          f"vantrel.plan(...) {p:.2f} us; bound 2 x engine + 20 us = {2 * e + 20:.2f} us")


def dask_figures(book):
    import dask
    import dask.dataframe
    import distributed

    import vantrel.dask

    clusters = {n: distributed.LocalCluster(n_workers=n, threads_per_worker=1, processes=True,
                                            dashboard_address=None) for n in (1, 4)}
    clients = {n: distributed.Client(cluster, set_as_default=False)
               for n, cluster in clusters.items()}
    ddf = dask.dataframe.read_csv(book, dtype=str, keep_default_na=False, na_filter=False,
                                  blocksize=1 << 18)
    times = {1: [], 4: []}
    for _ in range(rounds):
        for n, client in clients.items():
            with client.as_current():  # the partitions' lengths are counted there too
                start = time.perf_counter()
                # As examples/dask_plan_book.py does: each partition's lines joined on its worker.
                texts = client.gather(client.compute(
                    [dask.delayed("".join)(lines) for lines in vantrel.dask.plans(ddf).to_delayed()]))
                times[n].append(time.perf_counter() - start)
            assert sum(text.count("\n") for text in texts) == dask_plans
    print(f"== the Dask book: {dask_plans:,} plans in {ddf.npartitions} partitions, {rounds} "
          f"rounds (clusters started before)")
    for n in (1, 4):
        print(f"{n} worker{'s' if n > 1 else ' '}: median {statistics.median(times[n]):.2f} s, "
              f"{dask_plans / statistics.median(times[n]):,.0f} plans/s")
    print(f"4 workers / 1 worker: {statistics.median(times[1]) / statistics.median(times[4]):.2f}"
          " (bound 3)")
    for client in clients.values():
        client.close()
    for cluster in clusters.values():
        cluster.close()


def main():
    model = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    model = re.search(r"Model name:\s*(.*)", model).group(1)
    print(f"machine: {model}, {os.cpu_count()} cores; load at the start {' '.join(load())}")
    with tempfile.TemporaryDirectory() as work:
        book = os.path.join(work, "book.csv")
        write_book(book)
        book_figures(book, work)
        one_plan_figures()
        dask_book = os.path.join(work, "dask_book.csv")
        write_book(dask_book, dask_plans)
        dask_figures(dask_book)
    print(f"load at the end {' '.join(load())}")


if __name__ == "__main__":
    main()
