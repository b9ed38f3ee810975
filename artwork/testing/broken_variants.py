#!/usr/bin/env python3
"""Breaks Gerber and Excellon files in the ways damaged files are broken (cut short, a line
lost, a byte changed, a number made huge, binary bytes) and draws each with tavelo-cli, to
see that every one ends in a picture or in a message that names the file and a line, and
none crashes or hangs.

  broken_variants.py [--cli PATH] [--per-file N] FILE...

Prints a line for each variant that ends otherwise, and a count at the end.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 20
# tavelo-cli's exit status for a file it refuses; a crash or a sanitizer report ends otherwise.
REFUSED_STATUS = 2


def variants(data, rng, count):
    lines = data.split(b"\n")
    yield "empty", b""
    for cut in sorted({len(data) // 3, len(data) // 2, len(data) - 5}):
        if cut > 0:
            yield "cut at %d" % cut, data[:cut]
    for _ in range(count):
        kind = rng.choice(["drop line", "swap byte", "huge number", "binary", "repeat line", "star"])
        if kind == "drop line" and len(lines) > 1:
            i = rng.randrange(len(lines))
            yield "line %d dropped" % (i + 1), b"\n".join(lines[:i] + lines[i + 1:])
        elif kind == "swap byte" and data:
            i = rng.randrange(len(data))
            yield "byte %d changed" % i, data[:i] + bytes([rng.choice(b"%*XYDGIJ-+.,0123456789$()x/AM\n")]) + data[i + 1:]
        elif kind == "huge number":
            numbers = list(re.finditer(rb"\d+", data))
            if numbers:
                m = rng.choice(numbers)
                yield "number at %d made huge" % m.start(), data[:m.start()] + b"9" * 40 + data[m.end():]
        elif kind == "binary":
            i = rng.randrange(len(data) + 1)
            yield "binary at %d" % i, data[:i] + bytes(rng.randrange(256) for _ in range(16)) + data[i:]
        elif kind == "repeat line" and lines:
            i = rng.randrange(len(lines))
            yield "line %d repeated" % (i + 1), b"\n".join(lines[:i] + [lines[i]] * 2000 + lines[i:])
        elif kind == "star":
            i = rng.randrange(len(data) + 1)
            yield "'%%' at %d" % i, data[:i] + b"%" + data[i:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build-rel/bin/tavelo-cli")
    parser.add_argument("--per-file", type=int, default=30)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    rng = random.Random(1)
    counts = {"picture": 0, "refused with file and line": 0, "other": 0}
    with tempfile.TemporaryDirectory() as work:
        for path in args.files:
            name = os.path.basename(path)
            with open(path, "rb") as f:
                data = f.read()
            for what, broken in variants(data, rng, args.per_file):
                with open(os.path.join(work, name), "wb") as f:
                    f.write(broken)
                png = os.path.join(work, "out.png")
                try:
                    run = subprocess.run([args.cli, "--render", png, "--layer", name, "--dpi", "100", work],
                                         capture_output=True, timeout=TIMEOUT_SECONDS)
                except subprocess.TimeoutExpired:
                    counts["other"] += 1
                    print("%s, %s: no answer in %d s" % (name, what, TIMEOUT_SECONDS))
                    continue
                said = run.stderr.decode("utf-8", errors="replace").strip()
                if run.returncode == 0:
                    counts["picture"] += 1
                elif run.returncode == REFUSED_STATUS and re.search(re.escape(name) + r".*第 \d+ 行", said):
                    counts["refused with file and line"] += 1
                else:
                    counts["other"] += 1
                    print("%s, %s: status %d: %s" % (name, what, run.returncode, said[-300:]))
                os.remove(os.path.join(work, name))
                if os.path.exists(png):
                    os.remove(png)
    print(", ".join("%s %d" % kv for kv in counts.items()))
    return 1 if counts["other"] else 0


if __name__ == "__main__":
    sys.exit(main())
