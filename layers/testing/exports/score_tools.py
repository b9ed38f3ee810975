#!/usr/bin/env python3
"""Scores layer recognition per board tool with `tavelo-cli --plan --json`: the share of
layer files given their function, left unknown and given a wrong one, and how many files
that are no layer (drawings, reports, parameters) were given one.

  score_tools.py TAVELO_CLI EXPORTS_DIR   real exports with their truth-*.json (make_exports.sh);
                                          the tool is the first folder below EXPORTS_DIR
  score_tools.py TAVELO_CLI --fixtures DIR...  fixture files (*.txt, "=== name | function"
                                          sections, as in testing/tool-exports), each written out
                                          to a temporary folder; the tool is the fixture's name.
                                          (The fixtures of testing/exports mark drawings
                                          "unknown", so there they count as unknown layers.)
In fixtures "none" marks a file that is no layer, "unknown" and "inner copper ?" a layer file
that nothing in its folder places. Files that stay unknown or get a wrong function are listed,
and so are the files of an export that its truth does not name (drawings, inner groups) but
that were given a layer.
Exits 1 when any file gets a wrong function.
"""
import collections, json, os, subprocess, sys, tempfile

NO_LAYER = "none"


def recognised(cli, folder):
    out = subprocess.run([cli, "--plan", "--json", "--settings", os.devnull, folder], capture_output=True, text=True)
    return {f["name"]: f for f in json.loads(out.stdout)["files"]}


def parse_fixture(path):
    files, expected = [], {}
    for line in open(path, encoding="latin-1").read().split("\n"):
        if line.startswith("=== "):
            name, function = line[4:].split(" | ", 1)
            files.append([name, ""])
            expected[name] = function
        elif files:
            files[-1][1] += line + "\n"
    return files, expected


def folders_of_exports(root):
    """(tool, folder, {name: function}) for every exported folder of make_exports.sh."""
    truth = {}
    for t in sorted(f for f in os.listdir(root) if f.startswith("truth-")):
        truth.update(json.load(open(os.path.join(root, t))))
    by_folder = collections.defaultdict(dict)
    for path, function in truth.items():
        by_folder[os.path.dirname(path)][os.path.basename(path)] = function
    for folder in sorted(by_folder):
        yield folder.split("/")[0], os.path.join(root, folder), by_folder[folder]


class Score:
    def __init__(self):
        self.layers = self.right = self.unknown = self.wrong = self.no_layer = self.no_layer_wrong = 0

    def add(self, want, got, where, evidence, quiet=False):
        say = (lambda *a: None) if quiet else print
        if want == NO_LAYER:
            self.no_layer += 1
            if got is not None:
                self.no_layer_wrong += 1
                say("WRONG    %-58s no layer, got %s (%s)" % (where, got, evidence))
            return
        self.layers += 1
        if got == want:
            self.right += 1
        elif got is None or (got == "drill" and want.startswith("drill")):
            self.unknown += 1
            say("unknown  %-58s want %-18s got %s (%s)" % (where, want, got, evidence))
        else:
            self.wrong += 1
            say("WRONG    %-58s want %-18s got %s (%s)" % (where, want, got, evidence))

    def line(self, label):
        share = lambda n: 100.0 * n / max(1, self.layers)
        return "%-28s %4d layer files: right %5.1f%%  unknown %5.1f%%  wrong %5.1f%%   no-layer files %3d, given a layer %d" % (
            label, self.layers, share(self.right), share(self.unknown), share(self.wrong), self.no_layer,
            self.no_layer_wrong)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cli = sys.argv[1]
    scores = collections.OrderedDict()
    total = Score()

    def add_both(tool, name, want, got, evidence):
        total.add(want, got, tool + "/" + name, evidence)
        scores.setdefault(tool, Score()).add(want, got, name, evidence, quiet=True)

    untold = [0, 0]  # files no truth names, and those of them given a layer

    def score_folder(tool, folder, expected):
        files = recognised(cli, folder)
        for name, want in sorted(expected.items()):
            f = files.get(name, {})
            add_both(tool, name, "unknown" if want == "inner copper ?" else want, f.get("function"), f.get("evidence"))
        for name, f in sorted(files.items()):
            if name in expected: continue
            untold[0] += 1
            if f.get("function") is not None:
                untold[1] += 1
                print("untold   %-58s got %s (%s)" % (tool + "/" + name, f["function"], f.get("evidence")))

    if sys.argv[2] == "--fixtures":
        paths = []
        for arg in sys.argv[3:]:
            paths += sorted(os.path.join(arg, f) for f in os.listdir(arg) if f.endswith(".txt")) if os.path.isdir(arg) else [arg]
        for path in paths:
            files, expected = parse_fixture(path)
            with tempfile.TemporaryDirectory() as d:
                for name, content in files:
                    open(os.path.join(d, name), "w", encoding="latin-1", newline="\n").write(content)
                score_folder(os.path.splitext(os.path.basename(path))[0], d, expected)
    else:
        for tool, folder, expected in folders_of_exports(sys.argv[2]):
            score_folder(tool, folder, expected)

    print()
    for tool, s in scores.items():
        print(s.line(tool))
    print(total.line("all"))
    if untold[0]:
        print("files the truth does not name: %d, given a layer %d" % tuple(untold))
    sys.exit(1 if total.wrong or total.no_layer_wrong else 0)


main()
