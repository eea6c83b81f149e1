#!/usr/bin/env python3
"""Tunes the levels marked "tuned" in tools/levels/bands.json until the smart bot's win
rate sits in the level's band, then sets the star scores from the bot's scores.

  tools/levels/tune.py BUILD [LEVEL-FILE-NAME...] [--plays N] [--jobs J]

The knob is the winning score (firstStarScore) of Score and Timer levels and the moves
(moveCount) of Jelly levels; the win rate falls as the first rises and rises with the
second, so a bisection finds it. Stars: the second star at the middle score of the
plays, the third at a score that easy levels reach often and hard ones rarely."""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "levels")
MAX_SCORE = 10_000_000


def run_bot(build, path, plays, jobs, policy="smart", seed=1):
    out = subprocess.run([os.path.join(build, "chipfall"), "bot", path, "--plays", str(plays), "--jobs",
                          str(jobs), "--policy", policy, "--seed", str(seed), "--json", "-"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["levels"][0]


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, doc):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")
    os.replace(tmp, path)


def set_knob(doc, value):
    if doc["target"] == "Jelly":
        doc["moveCount"] = value
    else:
        # Stars far above, so that no play ends early at the third star while searching.
        doc["firstStarScore"] = value
        doc["secondStarScore"] = min(MAX_SCORE - 1, value * 20)
        doc["thirdStarScore"] = min(MAX_SCORE, value * 40)


def tune(build, name, band, plays, jobs):
    path = os.path.join(LEVELS, name)
    doc = load(path)
    lo_band, hi_band = band[0] / 100.0, band[1] / 100.0
    aim = (lo_band + hi_band) / 2
    jelly = doc["target"] == "Jelly"
    if jelly:
        # Keep scores from ending nothing: stars low while the moves are searched.
        doc["firstStarScore"], doc["secondStarScore"], doc["thirdStarScore"] = 1, 2, 3
        lo, hi = 3, 120
    else:
        lo, hi = 10, 20000
    best = None
    for _ in range(14):
        mid = (lo + hi) // 2
        if not jelly:
            mid = max(10, mid // 10 * 10)
        set_knob(doc, mid)
        save(path, doc)
        r = run_bot(build, path, plays, jobs)
        rate = r["winRate"]
        print("  %s %s=%d win %.1f%%" % (name, "moves" if jelly else "first", mid, 100 * rate), flush=True)
        if best is None or abs(rate - aim) < abs(best[1] - aim):
            best = (mid, rate, r)
        if lo_band + 0.03 <= rate <= hi_band - 0.03:
            break
        # Jelly: more moves, more wins; Score/Timer: a higher first star, fewer wins.
        if (rate < aim) == jelly:
            lo = mid + 1
        else:
            hi = mid - 1
        if lo > hi:
            break
    value, rate, r = best
    set_knob(doc, value)
    p10, p50, p90 = r["score"]["p10"], r["score"]["p50"], r["score"]["p90"]
    # Easy levels give three stars to about half the plays, hard ones to about one in ten.
    hardness = min(1.0, max(0.0, (0.9 - aim) / 0.6))
    third = int(p50 + (p90 - p50) * hardness)
    if jelly:
        first = max(10, int(p10 * 0.8) // 10 * 10)
    else:
        first = doc["firstStarScore"]
    third = max(first + 20, third // 10 * 10)
    second = (first + third) // 2 // 10 * 10
    doc["firstStarScore"], doc["secondStarScore"], doc["thirdStarScore"] = first, second, min(third, MAX_SCORE)
    save(path, doc)
    print("%s: %s %d, stars %d/%d/%d, win %.1f%% (band %d-%d)" % (
        name, "moves" if jelly else "first", value, first, second, third, 100 * rate, band[0], band[1]), flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("names", nargs="*")
    ap.add_argument("--plays", type=int, default=300)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    bands = load(os.path.join(ROOT, "tools", "levels", "bands.json"))["levels"]
    names = args.names or [n for n, b in bands.items() if b["tuned"]]
    for name in names:
        tune(args.build, name, bands[name]["band"], args.plays, args.jobs)


if __name__ == "__main__":
    sys.exit(main())
