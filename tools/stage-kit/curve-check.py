#!/usr/bin/env python3
"""Checks a table of ostrel-autoplay --csv against the stage set's aims: the first ten stages
cleared in 19 of 20 games, the next twelve in 16, the rest in 13; the median seconds rising with
no stage above 1.5 times the mean of the two before it nor more than a quarter under the one before.
Usage: curve-check.py TABLE.csv  (prints each miss; exits 1 when there is one)."""
import csv
import sys

# (first stage, last stage, share cleared at least)
SHARES = [(0, 9, 19 / 20), (10, 21, 16 / 20), (22, 31, 13 / 20)]
MOST_OVER_TWO_BEFORE = 1.5
MOST_UNDER_ONE_BEFORE = 0.75


def main():
    with open(sys.argv[1], newline="") as f:
        rows = list(csv.DictReader(f))
    misses = 0
    for i, row in enumerate(rows):
        share = int(row["cleared"]) / int(row["seeds"])
        for first, last, least in SHARES:
            if first <= i <= last and share < least - 1e-9:
                print(f"{i} {row['stage']}: cleared {row['cleared']} of {row['seeds']}, aim {least:.0%}")
                misses += 1
        seconds = float(row["median_seconds"])
        if i >= 2:
            mean = (float(rows[i - 1]["median_seconds"]) + float(rows[i - 2]["median_seconds"])) / 2
            if seconds > MOST_OVER_TWO_BEFORE * mean:
                print(f"{i} {row['stage']}: {seconds:.1f} s, over {MOST_OVER_TWO_BEFORE} x {mean:.1f}")
                misses += 1
        if i >= 1:
            before = float(rows[i - 1]["median_seconds"])
            if seconds < MOST_UNDER_ONE_BEFORE * before:
                print(f"{i} {row['stage']}: {seconds:.1f} s, under {MOST_UNDER_ONE_BEFORE} x {before:.1f}")
                misses += 1
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
