#!/usr/bin/env python3
"""Guards the levels' difficulty with a few bot plays of fixed seeds (CI runs it):
every level must be won at least once by the smart policy, and no level may be won by
the random policy far above its band, so levels do not silently break when rules or
speed change.

  tools/levels/check.py BUILD [--smart-plays N] [--random-plays N] [--jobs J]
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# How far above its band the random policy may win before the level counts as broken.
RANDOM_MARGIN = 30


def report(build, files, plays, jobs, policy):
    out = subprocess.run([os.path.join(build, "chipfall"), "bot", *files, "--plays", str(plays), "--jobs", str(jobs),
                          "--policy", policy, "--seed", "1", "--json", "-"], capture_output=True, text=True)
    if out.returncode not in (0, 1) or not out.stdout:
        sys.exit("chipfall bot failed (%d): %s" % (out.returncode, out.stderr.strip()))
    return {os.path.basename(e["file"]): e for e in json.loads(out.stdout)["levels"]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    # Enough smart plays that a level won one time in four still shows a win (0.75^24 is
    # 0.1 %), so the check does not cry wolf when a change of rules reshuffles the seeds.
    ap.add_argument("--smart-plays", type=int, default=24)
    ap.add_argument("--random-plays", type=int, default=16)
    ap.add_argument("--jobs", type=int, default=2)
    args = ap.parse_args()
    with open(os.path.join(ROOT, "tools", "levels", "bands.json")) as f:
        bands = json.load(f)["levels"]
    levels_dir = os.path.join(ROOT, "content", "levels")
    on_disk = sorted(n for n in os.listdir(levels_dir) if n.endswith(".json"))
    faults = ["%s: no band in tools/levels/bands.json" % n for n in on_disk if n not in bands]
    files = [os.path.join(levels_dir, n) for n in on_disk]
    smart = report(args.build, files, args.smart_plays, args.jobs, "smart")
    rand = report(args.build, files, args.random_plays, args.jobs, "random")
    for name in on_disk:
        s, r = smart[name], rand[name]
        if s["broken"] or r["broken"]:
            faults.append("%s: a play broke the game's rules: %s" % (name, (s["broken"] or r["broken"])[0]))
        if s["wins"] == 0:
            faults.append("%s: the smart policy won none of %d plays" % (name, s["plays"]))
        band = bands.get(name, {}).get("band", [0, 100])
        if 100 * r["winRate"] > band[1] + RANDOM_MARGIN:
            faults.append("%s: the random policy won %.0f %%, far above the band %d-%d %%" % (
                name, 100 * r["winRate"], band[0], band[1]))
        print("%-34s smart %2d/%-2d  random %2d/%-2d  band %d-%d %%" % (
            name, s["wins"], s["plays"], r["wins"], r["plays"], band[0], band[1]))
    for f in faults:
        print("FAULT " + f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
