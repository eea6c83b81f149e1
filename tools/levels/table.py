#!/usr/bin/env python3
"""Writes docs/levels.md from the bot's JSON report of every level:

  build/release/chipfall bot content/levels/*.json --plays 500 --policy smart --json build/levels.json
  tools/levels/table.py build/levels.json > docs/levels.md
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main(report_path):
    with open(report_path) as f:
        report = json.load(f)
    with open(os.path.join(ROOT, "tools", "levels", "bands.json")) as f:
        bands = json.load(f)["levels"]
    print("# Levels")
    print()
    print("Each level has a band of win rate for the bot's `%s` policy (docs/bot.md): very easy" % report["policy"])
    print("at the start, then a gentle decline with easier breathers after hard stretches, the")
    print("hardest near 25-40 %. Levels 11 and up are tuned into their band by")
    print("`tools/levels/tune.py` (the winning score of Score and Timer levels, the moves of Jelly")
    print("levels; then the star scores from the bot's scores); `tools/levels/check.py` guards the")
    print("bands in CI. This table is generated, do not edit it by hand:")
    print()
    print("```")
    print("build/release/chipfall bot content/levels/*.json --plays %d --policy %s --json build/levels.json"
          % (report["plays"], report["policy"]))
    print("tools/levels/table.py build/levels.json > docs/levels.md")
    print("```")
    print()
    print("| # | level | goal | size | colours | moves / time | band | win rate | 95 % interval | stars 0/1/2/3 | in band |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    outside = 0
    for entry in report["levels"]:
        name = os.path.basename(entry["file"])
        with open(os.path.join(ROOT, "content", "levels", name)) as f:
            level = json.load(f)
        band = bands.get(name, {}).get("band")
        rate = 100 * entry["winRate"]
        lo, hi = (100 * x for x in entry["winRate95"])
        inside = band is not None and band[0] <= rate <= band[1]
        outside += 0 if inside else 1
        budget = "%d s" % level.get("duraction", 100) if level["target"] == "Timer" else "%d moves" % level.get(
            "moveCount", 30)
        print("| %s | %s | %s | %d×%d | %d | %s | %s | %.1f %% | %.1f–%.1f %% | %s | %s |" % (
            name[:2], name[3:-5], level["target"], level["width"], level["height"], level["chipCount"], budget,
            "%d–%d %%" % tuple(band) if band else "—", rate, lo, hi, "/".join(str(s) for s in entry["stars"]),
            "yes" if inside else "**no**"))
    print()
    print("%d levels, %d outside their band; %d plays each, seeds %d and up." % (
        len(report["levels"]), outside, report["plays"], report["seed"]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: tools/levels/table.py BOT-REPORT.json")
    main(sys.argv[1])
