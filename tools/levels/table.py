#!/usr/bin/env python3
"""Writes docs/levels.md from the bot's JSON report of every level:

  build/release/chipfall bot content/levels/*.json --plays 500 --policy smart --json build/levels.json
  tools/levels/table.py build/levels.json > docs/levels.md
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def tries(entry):
    """Attempts per win and its interval: "1.25 (1.18–1.34)"; an open end without a win."""
    low, high = entry["attemptsPerWin95"]
    if entry["attemptsPerWin"] is None:
        return "— (%.2f–∞)" % low
    return "%.2f (%.2f–%s)" % (entry["attemptsPerWin"], low, "∞" if high is None else "%.2f" % high)


def best(entry):
    """What the best 5 % and 15 % of the plays had left at the goal: "9.4 / 7.1 moves"."""
    b = entry["bestLeft"]
    return "%.1f / %.1f %s" % (b["top5"], b["top15"], "s" if b["unit"] == "seconds" else "moves")


def targets(entry):
    """The goal; a level of several targets lists each with how often it was met."""
    if len(entry["targets"]) < 2:
        return entry["target"]
    return ", ".join("%s (%.0f %%)" % (t["name"], 100 * t["metRate"]) for t in entry["targets"])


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
    print("Beside the win rate: attempts per win with its 95 % interval, and what the best 5 % and")
    print("15 % of the plays had left when the goal was met, which predicts players better than the")
    print("mean (docs/bot.md). A level of several targets lists each with how often it was met.")
    print()
    print("| # | level | goal | size | colours | moves / time | band | win rate | 95 % interval | tries/win "
          "| best 5 / 15 % left | stars 0/1/2/3 | in band |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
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
        budget = "%d s" % level.get("duraction", 100) if entry["bestLeft"]["unit"] == "seconds" else "%d moves" % level.get(
            "moveCount", 30)
        print("| %s | %s | %s | %d×%d | %d | %s | %s | %.1f %% | %.1f–%.1f %% | %s | %s | %s | %s |" % (
            name[:2], name[3:-5], targets(entry), level["width"], level["height"], level["chipCount"], budget,
            "%d–%d %%" % tuple(band) if band else "—", rate, lo, hi, tries(entry), best(entry),
            "/".join(str(s) for s in entry["stars"]), "yes" if inside else "**no**"))
    print()
    print("%d levels, %d outside their band; %d plays each, seeds %d and up." % (
        len(report["levels"]), outside, report["plays"], report["seed"]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: tools/levels/table.py BOT-REPORT.json")
    main(sys.argv[1])
