#!/usr/bin/env python3
"""Writes the level files 11 and up from the shapes below (levels 1-10 are written by
hand and stay as they are, so stored progress keeps unlocking them). Run it once after
changing a shape, then tune with tools/levels/tune.py, which owns the moves and the
star scores of every level it tunes and keeps them across a re-run of this script."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
LEVELS = os.path.join(ROOT, "content", "levels")


def grid(w, h, fill="0"):
    return [fill * w for _ in range(h)]


def paint(rows, cells, ch):
    rows = [list(r) for r in rows]
    for x, y in cells:
        rows[y][x] = ch
    return ["".join(r) for r in rows]


def rect(x0, y0, x1, y1):
    return [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]


def level(name, w, h, colours, target, moves=25, duraction=100, **layers):
    doc = {"width": w, "height": h, "chipCount": colours, "moveCount": moves, "target": target,
           "firstStarScore": 500, "secondStarScore": 1000, "thirdStarScore": 1500,
           "duraction": duraction}
    for key in ("slot", "chip", "jelly", "block", "powerup", "wallV", "wallH"):
        if key in layers:
            rows = layers[key]
            assert len(rows) == h and all(len(r) == w for r in rows), (name, key)
            doc[key] = rows
    return name, doc


def shapes():
    out = []
    # 11: a line of four leaves a bomb; three bombs wait on the board.
    out.append(level("bombs-away", 8, 8, 5, "Score", 20,
                     powerup=paint(grid(8, 8), [(2, 6), (5, 6), (3, 3)], "2")))
    # 12: line bombs and a colour bomb to try.
    out.append(level("line-bombs", 8, 9, 5, "Score", 20,
                     powerup=paint(paint(grid(8, 9), [(1, 7), (6, 7)], "1"), [(4, 4)], "3")))
    # 13: holes in a diamond; chips fall around them.
    holes = [(4, 3), (3, 4), (4, 4), (5, 4), (4, 5)]
    out.append(level("diamond-hole", 9, 9, 5, "Score", 22, slot=paint(grid(9, 9, "#"), holes, "."),
                     chip=paint(grid(9, 9), holes, ".")))
    # 14: walls under the middle columns channel the falls.
    wall_h = paint(grid(8, 9, "."), [(2, 3), (3, 3), (4, 3), (5, 3), (1, 6), (6, 6)], "_")
    out.append(level("channels", 8, 9, 5, "Score", 22, wallH=wall_h))
    # 15: a breather: a small open board of four colours.
    out.append(level("open-field", 7, 7, 4, "Score", 18))
    # 16: crates of two layers.
    out.append(level("double-crates", 8, 9, 5, "Score", 22,
                     block=paint(grid(8, 9), rect(1, 5, 6, 6), "2"),
                     chip=paint(grid(8, 9), rect(1, 5, 6, 6), ".")))
    # 17: iron blocks of three layers in the corners.
    iron = [(0, 7), (1, 8), (0, 8), (7, 7), (6, 8), (7, 8)]
    out.append(level("iron-corners", 8, 9, 5, "Score", 24, block=paint(grid(8, 9), iron, "3"),
                     chip=paint(grid(8, 9), iron, ".")))
    # 18: jelly of two layers.
    out.append(level("thick-jelly", 8, 8, 5, "Jelly", 25,
                     jelly=paint(paint(grid(8, 8), rect(1, 4, 6, 7), "1"), rect(2, 5, 5, 6), "2")))
    # 19: quick hands: a minute on the clock.
    out.append(level("quick-hands", 8, 8, 5, "Timer", duraction=60))
    # 20: a breather with pairs of power-ups side by side: swap them into each other.
    pw = paint(paint(paint(grid(8, 8), [(1, 6), (2, 6)], "2"), [(5, 6), (6, 6)], "1"), [(3, 3), (4, 3)], "3")
    pw = paint(pw, [(4, 3)], "2")
    out.append(level("combo-corner", 8, 8, 5, "Score", 18, powerup=pw))
    # 21: all six colours.
    out.append(level("six-colours", 9, 9, 6, "Score", 25))
    # 22: the big board with four colours.
    out.append(level("twelve-by-twelve", 12, 12, 4, "Score", 20))
    # 23: an hourglass: chips slide diagonally into the shadows under the waist.
    hg = []
    for y in range(10):
        inset = min(y, 9 - y)
        inset = min(inset, 3)
        hg.append("." * inset + "#" * (9 - 2 * inset) + "." * inset)
    out.append(level("hourglass", 9, 10, 5, "Score", 22, slot=hg,
                     chip=[r.replace("#", "0") for r in hg]))
    # 24: a tall narrow column of jelly.
    out.append(level("narrow-tower", 5, 12, 5, "Jelly", 25,
                     jelly=paint(grid(5, 12), rect(1, 6, 3, 11), "1")))
    # 25: a breather: wide and low, four colours.
    out.append(level("wide-view", 12, 6, 4, "Score", 18))
    # 26: a maze of crates and walls.
    blocks = [(1, 4), (2, 4), (5, 4), (6, 4), (3, 6), (4, 6)]
    out.append(level("crate-maze", 8, 9, 5, "Score", 24, block=paint(grid(8, 9), blocks, "1"),
                     chip=paint(grid(8, 9), blocks, "."),
                     wallV=paint(grid(8, 9, "."), [(3, 2), (3, 3), (4, 7)], "|")))
    # 27: jelly behind walls.
    out.append(level("walled-jelly", 8, 9, 5, "Jelly", 25,
                     jelly=paint(grid(8, 9), rect(0, 6, 7, 8), "1"),
                     wallH=paint(grid(8, 9, "."), [(0, 5), (1, 5), (6, 5), (7, 5)], "_")))
    # 28: against the clock, with crates.
    cr = [(2, 5), (3, 5), (4, 5), (5, 5)]
    out.append(level("crates-on-the-clock", 8, 8, 5, "Timer", duraction=60,
                     block=paint(grid(8, 8), cr, "2"), chip=paint(grid(8, 8), cr, ".")))
    # 29: overhangs: holes in the upper rows leave shadows that fill by sliding.
    sl = paint(grid(9, 9, "#"), [(1, 2), (2, 2), (6, 2), (7, 2), (4, 4)], ".")
    out.append(level("shadows", 9, 9, 5, "Jelly", 25, slot=sl,
                     chip=[r.replace("#", "0") for r in sl],
                     jelly=paint(grid(9, 9), [(1, 3), (2, 3), (6, 3), (7, 3), (4, 5), (1, 8), (7, 8)], "1")))
    # 30: a breather full of bombs.
    bombs = [(1, 2), (4, 2), (7, 2), (2, 5), (5, 5), (1, 7), (6, 7)]
    out.append(level("bomb-garden", 9, 9, 5, "Score", 18, powerup=paint(grid(9, 9), bombs, "2")))
    # 31: jelly under crates, two layers each.
    jl = paint(grid(9, 9), rect(2, 5, 6, 8), "2")
    out.append(level("double-trouble", 9, 9, 5, "Jelly", 28, jelly=jl,
                     block=paint(grid(9, 9), rect(3, 6, 5, 7), "2"), chip=paint(grid(9, 9), rect(3, 6, 5, 7), ".")))
    # 32: six colours and crates.
    cr = [(x, 6) for x in range(9)]
    out.append(level("six-and-crates", 9, 9, 6, "Score", 25, block=paint(grid(9, 9), cr, "1"),
                     chip=paint(grid(9, 9), cr, ".")))
    # 33: six colours on the clock.
    out.append(level("rush-hour", 9, 9, 6, "Timer", duraction=60))
    # 34: islands joined at the top.
    isl = paint(grid(10, 10, "#"), [(3, y) for y in range(4, 10)] + [(6, y) for y in range(4, 10)], ".")
    out.append(level("islands", 10, 10, 6, "Score", 25, slot=isl, chip=[r.replace("#", "0") for r in isl]))
    # 35: a breather: a colour bomb beside a line bomb in each half.
    pw = paint(paint(grid(8, 8), [(1, 5), (5, 5)], "3"), [(2, 5), (6, 5)], "1")
    out.append(level("pinwheel", 8, 8, 5, "Score", 20, powerup=pw))
    # 36: a fortress of iron around the jelly.
    ring = [(x, y) for x in range(2, 8) for y in range(4, 10) if x in (2, 7) or y in (4, 9)]
    out.append(level("fortress", 10, 11, 5, "Jelly", 30, block=paint(grid(10, 11), ring, "3"),
                     chip=paint(grid(10, 11), ring, "."),
                     jelly=paint(grid(10, 11), rect(3, 5, 6, 8), "2")))
    # 37: twelve by twelve, six colours, thick jelly in the corners.
    jl = paint(paint(grid(12, 12), rect(0, 8, 3, 11) + rect(8, 8, 11, 11), "2"), rect(4, 10, 7, 11), "1")
    out.append(level("corner-jelly", 12, 12, 6, "Jelly", 35, jelly=jl))
    # 38: a labyrinth of walls, six colours.
    wv = paint(grid(10, 10, "."), [(2, y) for y in range(2, 8)] + [(6, y) for y in range(3, 9)], "|")
    wh = paint(grid(10, 10, "."), [(x, 4) for x in range(3, 6)] + [(x, 7) for x in range(7, 10)], "_")
    out.append(level("labyrinth", 10, 10, 6, "Score", 25, wallV=wv, wallH=wh))
    # 39: the race: six colours, crates, a minute.
    cr = [(1, 6), (2, 6), (6, 6), (7, 6), (4, 3)]
    out.append(level("the-race", 9, 9, 6, "Timer", duraction=60, block=paint(grid(9, 9), cr, "2"),
                     chip=paint(grid(9, 9), cr, ".")))
    # 40: the finale: holes, walls, crates of every kind and thick jelly on twelve by twelve.
    sl = paint(grid(12, 12, "#"), [(5, 5), (6, 5), (5, 6), (6, 6), (0, 11), (11, 11)], ".")
    blocks = paint(paint(grid(12, 12), [(2, 7), (9, 7)], "3"), [(x, 8) for x in (3, 4, 7, 8)], "2")
    blocks = paint(blocks, [(1, 3), (10, 3)], "1")
    jl = paint(paint(grid(12, 12), rect(1, 9, 10, 10), "2"), [(4, 7), (7, 7)], "1")
    chip = [r.replace("#", "0") for r in sl]
    chip = paint(chip, [(x, y) for y, r in enumerate(blocks) for x, c in enumerate(r) if c != "0"], ".")
    out.append(level("grand-finale", 12, 12, 6, "Jelly", 40, slot=sl, chip=chip, block=blocks, jelly=jl,
                     wallH=paint(grid(12, 12, "."), [(0, 6), (1, 6), (10, 6), (11, 6)], "_")))
    return out


def main():
    for i, (name, doc) in enumerate(shapes(), start=11):
        path = os.path.join(LEVELS, "%02d-%s.json" % (i, name))
        old = None
        if os.path.exists(path):
            with open(path) as f:
                old = json.load(f)
        if old:
            # The tuner's knobs survive a new shape.
            for key in ("moveCount", "firstStarScore", "secondStarScore", "thirdStarScore", "duraction"):
                doc[key] = old.get(key, doc[key])
        with open(path, "w") as f:
            json.dump(doc, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print(path)


if __name__ == "__main__":
    sys.exit(main())
