#!/usr/bin/env python3
"""Records and checks the golden corpus: scripted plays of every level whose dumps must
stay byte-identical across refactorings.

  tools/golden.py record BUILD_DIR      writes the first-ten-swaps cases (picks the swaps)
  tools/golden.py record-ends BUILD_DIR writes the plays of every shipped level to its end
  tools/golden.py record-boosters BUILD_DIR
                                        writes plays of a few levels with every booster
  tools/golden.py dumps BUILD_DIR OUT    writes each case's full dump to OUT/, for diffing

Each command rewrites only its own cases and keeps the others as they are.

Recording plays each case as a person would: whenever the board is at rest it picks a
swap from the dump (a combination of two power-ups first, colour bombs' first, else the longest line, ties
broken by a seeded generator) and schedules it, then lets the board settle. 
Recording to the end takes the bot's plays of each shipped level (`chipfall bot --replay`,
which turns down the offers of more moves or time): a win of the smart policy (with the
burn of the moves left where the goal has one) and a loss, the random policy's first,
else the smart one's; a level no bot loses gets a second win instead. Each play is kept
for a second after its last page.

Recording the boosters takes the win of a few levels (recorded to the end, above) and
presses each booster of the bar at fixed frames on the way, tapping a cell near the
middle of the board for those that take a chip.

The test (tests/golden/golden_test.cpp) only replays the recorded swaps, so it does not
depend on how they were found.
"""
import hashlib
import json
import random
import shlex
import subprocess
import sys
import tempfile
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
    args = [case["level"], "--seed", str(case["seed"]), "--frames", str(case["frames"]), *case.get("flags", [])]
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
    summarise(build, case)
    return case


def summarise(build, case):
    text = run(build, case)
    state = json.loads(text)
    s = state["session"]
    case["summary"] = {"score": s["score"], "movesCount": s["movesCount"], "eventCount": s["eventCount"],
                       "created": state["created"]["total"]}
    case["hash"] = fnv1a64(text)
    return state


END_PAGE_HOLD = 60
END_PLAYS = 12


def end_of(build, case):
    """'win', 'lose' or None: the last page the play reached."""
    state = json.loads(run(build, case))
    ends = [x["name"] for x in state["sounds"] if x["name"] in ("YouWin", "YouLose")]
    return {"YouWin": "win", "YouLose": "lose"}.get(ends[-1]) if ends else None


def bot_plays(build, level, policy):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([str(Path(build) / "chipfall"), "bot", level, "--plays", str(END_PLAYS), "--policy", policy,
                        "--replay", folder, "--jobs", "1"], cwd=ROOT, check=True, capture_output=True)
        plays = []
        for path in sorted(Path(folder).glob("*.txt"), key=lambda p: int(p.stem.rsplit("-", 1)[1])):
            words = shlex.split(path.read_text())
            assert words[:2] == ["chipfall", "run"] and words[2] == level, words[:3]
            case = {"level": level, "flags": [], "swaps": []}
            rest = iter(words[3:])
            for w in rest:
                if w == "--seed":
                    case["seed"] = int(next(rest))
                elif w == "--frames":
                    case["frames"] = int(next(rest))
                elif w == "--swap":
                    case["swaps"].append(next(rest))
                else:
                    case["flags"].append(w)
            plays.append(case)
        return plays


def record_ends(build, level):
    smart = [(c, end_of(build, c)) for c in bot_plays(build, level, "smart")]
    rand = [(c, end_of(build, c)) for c in bot_plays(build, level, "random")]
    wins = [c for c, e in smart + rand if e == "win"]
    losses = [c for c, e in rand + smart if e == "lose"]
    picked = wins[:1] + (losses[:1] if losses else wins[1:2])
    if len(picked) < 2:
        raise SystemExit(f"{level}: the bot's plays reached no win and loss to record")
    cases = []
    for c in picked:
        c["frames"] += END_PAGE_HOLD
        c["end"] = end_of(build, c)
        summarise(build, c)
        c["name"] = f"{Path(level).stem}-{c['end']}-seed{c['seed']}"
        cases.append(c)
    return cases


BOOSTER_LEVELS = ["01-first-steps", "05-stone-wall", "06-little-box", "08-colour-groups", "10-grand-board",
                  "18-thick-jelly", "29-shadows", "33-rush-hour", "40-grand-finale"]


def middle_cells(level):
    """Two cells near the middle of the board that exist, in board coordinates."""
    doc = json.loads((ROOT / level).read_text())
    w, h = doc["width"], doc["height"]
    rows = doc.get("slot", ["#" * w] * h)
    cells = [(x, y) for y in range(h) for x in range(w) if rows[h - 1 - y][x] == "#"]
    cells.sort(key=lambda c: (abs(c[0] - w // 2) + abs(c[1] - h // 2), c))
    return cells[0], cells[1], doc.get("target", "Score")


def booster_case(build, win):
    (ax, ay), (bx, by), target = middle_cells(win["level"])
    flags = ["--give-up"]
    if target != "Timer":  # the switch booster is not on a Timer level's bar
        flags += ["--booster", "Switch@300"]
    # A chip is taken only from a board at rest: tap a few times, the later taps are plain taps.
    taps = lambda x, y, at: [w for t in (40, 90, 150, 240) for w in ("--tap", f"{x},{y}@{at + t}")]
    flags += ["--booster", "Cut@700", *taps(ax, ay, 700), "--booster", "Finger@1100", *taps(bx, by, 1100),
              "--booster", "FreeBombs@1500", "--booster", "Shake@1900"]
    case = {"level": win["level"], "seed": win["seed"], "frames": max(win["frames"], 2600) + 2400, "flags": flags,
            "swaps": list(win["swaps"]), "boosters": True}
    summarise(build, case)
    case["name"] = f"{Path(win['level']).stem}-boosters-seed{win['seed']}"
    return case


def name_of(case):
    return f"{Path(case['level']).stem}-seed{case['seed']}"


def write_corpus(cases):
    CORPUS.write_text(json.dumps({"cases": cases}, indent=1) + "\n")
    print(f"{len(cases)} cases written to {CORPUS.relative_to(ROOT)}")
    return 0


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("record", "record-ends", "record-boosters", "dumps"):
        print(__doc__.strip())
        return 2
    build = sys.argv[2]
    kept = json.loads(CORPUS.read_text())["cases"] if CORPUS.exists() else []
    if sys.argv[1] == "record":
        jobs = [(l, s) for l in levels() for s in SEEDS]
        with ThreadPoolExecutor() as pool:
            cases = list(pool.map(lambda j: record_case(build, *j), jobs))
        for c in cases:
            c["name"] = name_of(c)
        return write_corpus(cases + [c for c in kept if "end" in c or "boosters" in c])
    if sys.argv[1] == "record-ends":
        shipped = [p.relative_to(ROOT).as_posix() for p in sorted((ROOT / "content" / "levels").glob("*.json"))]
        with ThreadPoolExecutor() as pool:
            cases = [c for level in pool.map(lambda l: record_ends(build, l), shipped) for c in level]
        return write_corpus([c for c in kept if "end" not in c] + cases)
    if sys.argv[1] == "record-boosters":
        wins = {}
        for c in kept:
            stem = Path(c["level"]).stem
            if c.get("end") == "win" and stem in BOOSTER_LEVELS and stem not in wins:
                wins[stem] = c
        with ThreadPoolExecutor() as pool:
            cases = list(pool.map(lambda w: booster_case(build, w), [wins[s] for s in BOOSTER_LEVELS]))
        return write_corpus([c for c in kept if "boosters" not in c] + cases)
    out = Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    for c in json.loads(CORPUS.read_text())["cases"]:
        (out / f"{c['name']}.json").write_bytes(run(build, c))
    return 0


if __name__ == "__main__":
    sys.exit(main())
