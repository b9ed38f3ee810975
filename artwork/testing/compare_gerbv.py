#!/usr/bin/env python3
"""Draws Gerber and Excellon files with tavelo-cli and with gerbv at the same resolution and
frame, and reports on how many pixels they agree. Pixels our anti-aliasing leaves grey are
crossed by an edge and are not counted: gerbv decides those by its own rule.

  compare_gerbv.py [--cli PATH] [--dpi N] [--diff FOLDER] [--gerbv-only] FILE...

With --diff, a picture per file shows where they differ: red where gerbv is dark and we
are not, blue where we are dark and gerbv is not, grey where both are dark.
Needs only Python's standard library and the gerbv program.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}
# A pixel this close to black or white is solid; greys between are edge pixels.
SOLID_MARGIN = 8


def read_png(path):
    """Returns (width, height, bytes of one grey value per pixel)."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError(path + ": not a PNG")
    at, idat = len(PNG_SIGNATURE), []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in CHANNELS or body[12] != 0:
                raise ValueError(path + ": only 8-bit non-interlaced pictures are read")
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    raw = zlib.decompress(b"".join(idat))
    bpp = CHANNELS[colour]
    stride = width * bpp
    out = bytearray(height * stride)
    prior = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prior))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prior[i]
                c = prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prior = line
    # The first channel stands for the pixel: both pictures are black on white.
    return width, height, bytes(out[0::bpp]) if bpp > 1 else bytes(out)


def write_png(path, width, height, rgb):
    rows = b"".join(b"\x00" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def compare(cli, path, dpi, diff_folder, work):
    name = os.path.basename(path)
    ours_png, theirs_png = os.path.join(work, "ours.png"), os.path.join(work, "theirs.png")
    for f in (ours_png, theirs_png):
        if os.path.exists(f):
            os.remove(f)
    subprocess.run(["gerbv", "-x", "png", "-D", str(dpi), "-B", "0", "--foreground=#000000FF",
                    "--background=#FFFFFF", "-o", theirs_png, path], capture_output=True, timeout=600)
    ours = subprocess.run([cli, "--render", ours_png, "--layer", name, "--dpi", str(dpi), os.path.dirname(path)],
                          capture_output=True, timeout=600)
    if not os.path.exists(theirs_png):
        return name, "gerbv wrote no picture"
    if not os.path.exists(ours_png):
        said = ours.stderr.decode("utf-8", errors="replace").strip().splitlines()
        return name, "tavelo-cli: " + (said or ["no picture"])[-1]
    tw, th, theirs = read_png(theirs_png)
    ow, oh, mine = read_png(ours_png)
    if (tw, th) != (ow, oh):
        return name, "frame differs: gerbv %dx%d, ours %dx%d" % (tw, th, ow, oh)
    solid = agree = 0
    ours_only = theirs_only = 0
    rgb = bytearray(tw * th * 3) if diff_folder else None
    for i in range(tw * th):
        o, t = mine[i], theirs[i]
        t_dark = t < 128
        if SOLID_MARGIN < o < 255 - SOLID_MARGIN:
            if rgb is not None:
                rgb[3 * i:3 * i + 3] = b"\xe0\xe0\xe0" if not t_dark else b"\x90\x90\x90"
            continue
        solid += 1
        o_dark = o <= SOLID_MARGIN
        if o_dark == t_dark:
            agree += 1
            if rgb is not None:
                rgb[3 * i:3 * i + 3] = b"\x80\x80\x80" if o_dark else b"\xff\xff\xff"
        elif t_dark:
            theirs_only += 1
            if rgb is not None:
                rgb[3 * i:3 * i + 3] = b"\xff\x00\x00"
        else:
            ours_only += 1
            if rgb is not None:
                rgb[3 * i:3 * i + 3] = b"\x00\x00\xff"
    if rgb is not None:
        stem = os.path.basename(os.path.dirname(path)) + "_" + name
        write_png(os.path.join(diff_folder, stem + ".diff.png"), tw, th, bytes(rgb))
    share = 100.0 * agree / solid if solid else 0.0
    return name, "%8.4f%%  %dx%d  gerbv only %d, ours only %d" % (share, tw, th, theirs_only, ours_only)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build-rel/bin/tavelo-cli")
    parser.add_argument("--dpi", type=int, default=300)
    parser.add_argument("--diff")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    if args.diff:
        os.makedirs(args.diff, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for path in args.files:
            try:
                name, result = compare(args.cli, os.path.abspath(path), args.dpi, args.diff, work)
            except (ValueError, subprocess.TimeoutExpired, zlib.error) as e:
                name, result = os.path.basename(path), "error: %s" % e
            print("%-40s %s" % (os.path.relpath(path) if len(path) < 40 else name, result), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
