#!/usr/bin/env python3
# Writes a large Gerber file for the memory bound of the reader and the rasteriser:
#   large_gerber.py draws FILE [MB]    tracks: D02/D01 pairs with one round aperture
#   large_gerber.py regions FILE [MB]  pours: G36/G37 regions of six corners and an arc
# Coordinates are random over 200 x 200 mm (millimetres, 4.6), seeded, so the file is the
# same every time.
import random, sys

kind, path = sys.argv[1], sys.argv[2]
target = int(float(sys.argv[3]) if len(sys.argv) > 3 else 100) * 1000 * 1000
rnd = random.Random(2026)

def c(v):
    return str(int(round(v * 1e6)))

def xy(x, y):
    return "X" + c(x) + "Y" + c(y)

with open(path, "w") as f:
    f.write("%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.200000*%\n%ADD11C,0.400000*%\n%LPD*%\nD10*\n")
    size = 0
    chunk = []
    while size < target:
        x, y = rnd.uniform(1, 199), rnd.uniform(1, 199)
        if kind == "draws":
            dx, dy = rnd.uniform(-3, 3), rnd.uniform(-3, 3)
            s = xy(x, y) + "D02*\n" + xy(min(199, max(1, x + dx)), min(199, max(1, y + dy))) + "D01*\n"
        else:
            r = rnd.uniform(0.3, 1.5)
            s = "G36*\n" + xy(x, y) + "D02*\nG01*\n"
            s += xy(x + r, y) + "D01*\n" + xy(x + r, y + r) + "D01*\n"
            s += "G75*\nG03*\n" + xy(x, y + 2 * r) + "I" + c(-r) + "J" + c(r) + "D01*\nG01*\n"
            s += xy(x - r, y + r) + "D01*\n" + xy(x - r, y) + "D01*\n" + xy(x, y) + "D01*\nG37*\n"
        chunk.append(s)
        size += len(s)
        if len(chunk) >= 10000:
            f.write("".join(chunk))
            chunk = []
    f.write("".join(chunk))
    f.write("M02*\n")
