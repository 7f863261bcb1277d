#!/usr/bin/python3
"""A book of plans on a Dask cluster: prints the JSON Lines that `vantrel plan --plans BOOK.csv`
prints, byte for byte, each partition of the book computed by a worker.

    examples/dask_plan_book.py BOOK.csv [--workers N] [--scheduler ADDRESS] [--blocksize BYTES]

Without --scheduler, a distributed.LocalCluster of N worker processes (default 4) is started
here; with it, the cluster at ADDRESS (tcp://host:8786) computes, and every worker must be able to
import vantrel. A row's Line counts one line a row: a book whose quoted cells hold line ends is
numbered otherwise by the command line.
"""
import argparse
import sys

import dask
import dask.dataframe
import distributed

import vantrel
import vantrel.dask


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("book")
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--scheduler")
    parser.add_argument("--blocksize", type=int, default=1 << 18,
                        help="bytes of the book a partition reads")
    args = parser.parse_args()
    if args.scheduler:
        client = distributed.Client(args.scheduler)
    else:
        cluster = distributed.LocalCluster(n_workers=args.workers, threads_per_worker=1,
                                           processes=True, dashboard_address=None)
        client = distributed.Client(cluster)
    with client:
        # Every cell as its text, an empty one empty: the book as the command line reads it.
        book = dask.dataframe.read_csv(args.book, dtype=str, keep_default_na=False,
                                       na_filter=False, blocksize=args.blocksize)
        failed = False
        try:
            # The partitions are computed at once on the workers, each joined into one text
            # there, and written in their order.
            partitions = client.compute([dask.delayed("".join)(lines)
                                         for lines in vantrel.dask.plans(book).to_delayed()])
            for partition in partitions:
                text = partition.result()
                failed = failed or '"Error": ' in text
                sys.stdout.write(text)
        except vantrel.Error as error:
            print(error, file=sys.stderr)
            return error.status
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
