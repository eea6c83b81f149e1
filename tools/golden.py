#!/usr/bin/env python3
"""Records and checks the golden corpus: scripted plays of every level whose dumps must
stay byte-identical across refactorings.

  tools/golden.py record BUILD_DIR   writes tests/golden/corpus.json (picks the swaps)
  tools/golden.py dumps BUILD_DIR OUT writes each case's full dump to OUT/, for diffing

Recording plays each case as a person would: whenever the board is at rest it picks a
swap from the dump (a combination of two power-ups first, colour bombs' first, else the longest line, ties
broken by a seeded generator) and schedules it, then lets the board settle. The test
(tests/golden/golden_test.cpp) only replays the recorded swaps, so it does not depend on
how they were found.
"""
import hashlib
import json
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "tests" / "golden" / "corpus.json"
SEEDS = [1, 7, 20261224]
SWAPS_PER_CASE = 10
SETTLE_FRAMES = 300


def levels():
    out = sorted((ROOT / "content" / "levels").glob("*.json"))
    out += sorted((ROOT / "tests" / "golden").glob("golden-*.json"))
    out.append(ROOT / "tests" / "fixtures" / "one-swap-line.json")
    return [p.relative_to(ROOT).as_posix() for p in out]


def run_args(case):
    args = [case["level"], "--seed", str(case["seed"]), "--frames", str(case["frames"])]
    for s in case["swaps"]:
        args += ["--swap", s]
    return args


def run(build, case):
    cmd = [str(Path(build) / "chipfall"), "run", *run_args(case), "--dump", "-"]
    return subprocess.run(cmd, cwd=ROOT, check=True, capture_output=True).stdout


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def quiet(state):
    s = state["session"]
    return s["animate"] == 0 and s["matching"] == 0 and s["gravity"] == 0


def pick_move(state, rng):
    cells = {(c["x"], c["y"]): c for c in state["cells"]}

    def colour(p):
        c = cells.get(p)
        chip = c and c["chip"]
        if not chip or chip["destroing"] or chip["chipType"] == "ColorBomb":
            return None
        return chip["id"]

    def power(p):
        c = cells.get(p)
        return bool(c and c["chip"] and c["chip"]["chipType"] != "SimpleChip")

    def run_len(grid, p, dx, dy):
        col = grid.get(p)
        if col is None:
            return 0
        n = 1
        for sign in (1, -1):
            x, y = p
            while True:
                x, y = x + sign * dx, y + sign * dy
                if grid.get((x, y)) != col:
                    break
                n += 1
        return n

    grid = {p: colour(p) for p in cells}
    combos, lines = [], []
    for (x, y), c in cells.items():
        for side, d in (("Right", (1, 0)), ("Top", (0, 1))):
            q = (x + d[0], y + d[1])
            if not c["chip"] or c["links"][side] is None or q not in cells or not cells[q]["chip"]:
                continue
            if power((x, y)) and power(q):
                colour_bombs = sum(cells[p]["chip"]["chipType"] == "ColorBomb" for p in ((x, y), q))
                combos.append((colour_bombs, x, y, side))
                continue
            g = dict(grid)
            g[(x, y)], g[q] = grid[q], grid[(x, y)]
            best = max(run_len(g, p, dx, dy) for p in ((x, y), q) for dx, dy in ((1, 0), (0, 1)))
            if best >= 3:
                lines.append((best, x, y, side))
    if combos:  # the rarest combinations, those of colour bombs, first
        top = max(c[0] for c in combos)
        return rng.choice(sorted(c[1:] for c in combos if c[0] == top))
    if lines:
        top = max(l[0] for l in lines)
        return rng.choice(sorted(l[1:] for l in lines if l[0] == top))
    return None


def record_case(build, level, seed):
    rng = random.Random(f"{level}/{seed}")
    case = {"level": level, "seed": seed, "frames": 90, "swaps": []}
    for _ in range(SWAPS_PER_CASE):
        state = json.loads(run(build, case))
        waited = 0
        while not quiet(state) and waited < 600:
            case["frames"] += 30
            waited += 30
            state = json.loads(run(build, case))
        if not state["session"]["isPlaying"]:
            break
        move = pick_move(state, rng)
        if move is None:
            case["frames"] += 120  # a shuffle may follow
            continue
        x, y, side = move
        case["swaps"].append(f"{x},{y},{side}@{case['frames']}")
        case["frames"] += 75
    case["frames"] += SETTLE_FRAMES
    text = run(build, case)
    state = json.loads(text)
    s = state["session"]
    case["summary"] = {"score": s["score"], "movesCount": s["movesCount"], "eventCount": s["eventCount"],
                       "created": state["created"]["total"]}
    case["hash"] = fnv1a64(text)
    return case


def name_of(case):
    return f"{Path(case['level']).stem}-seed{case['seed']}"


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("record", "dumps"):
        print(__doc__.strip())
        return 2
    build = sys.argv[2]
    if sys.argv[1] == "record":
        jobs = [(l, s) for l in levels() for s in SEEDS]
        with ThreadPoolExecutor() as pool:
            cases = list(pool.map(lambda j: record_case(build, *j), jobs))
        for c in cases:
            c["name"] = name_of(c)
        CORPUS.write_text(json.dumps({"cases": cases}, indent=1) + "\n")
        print(f"{len(cases)} cases written to {CORPUS.relative_to(ROOT)}")
        return 0
    out = Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    for c in json.loads(CORPUS.read_text())["cases"]:
        (out / f"{c['name']}.json").write_bytes(run(build, c))
    return 0


if __name__ == "__main__":
    sys.exit(main())
