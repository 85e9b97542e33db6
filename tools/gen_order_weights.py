#!/usr/bin/env python3
"""Writes the C++ source of the exact solver's ordering weights from their text file.

Usage: gen_order_weights.py WEIGHTS.txt OUT.cpp

The text (made by takro-fit, see tools/order_fit.h) starts with the line
"formato VUOTEMIN VUOTEMAX NSCALARI DIMENSIONE..." naming the layout it was made
for; the source checks at compile time that the program has that layout. Then per
number of empty squares E: "scalari E m c" and "NAME E FIRST w w ...", NAME a
table of the weights (a member of ordine::PESI). Weights not given are 0.
"""
import os
import sys

TABLES = ["bordo", "angolo"]


def fail(path, line, what):
    sys.exit(f"{path}:{line}: {what}")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_order_weights.py WEIGHTS.txt OUT.cpp")
    path, out = sys.argv[1], sys.argv[2]
    layout = None
    sets = {}
    with open(path, encoding="ascii") as f:
        for nr, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "formato":
                layout = [int(w) for w in words[1:]]
                if len(layout) != 3 + len(TABLES):
                    fail(path, nr, "a layout of another set of tables")
                continue
            if layout is None:
                fail(path, nr, "weights before the 'formato' line")
            emin, emax, nscal = layout[0], layout[1], layout[2]
            sizes = dict(zip(TABLES, layout[3:]))
            e = int(words[1])
            if not emin <= e <= emax:
                fail(path, nr, f"{e} empty squares: outside {emin}..{emax}")
            s = sets.setdefault(e, {"scalari": [0] * nscal, **{t: [0] * sizes[t] for t in TABLES}})
            if words[0] == "scalari":
                if len(words) != 2 + nscal:
                    fail(path, nr, f"{nscal} scalar weights wanted")
                s["scalari"] = [int(w) for w in words[2:]]
            elif words[0] in sizes:
                first = int(words[2])
                values = [int(w) for w in words[3:]]
                if first < 0 or first + len(values) > sizes[words[0]]:
                    fail(path, nr, "index past the table's end")
                if any(abs(v) > 32767 for v in values):
                    fail(path, nr, "weight out of range")
                s[words[0]][first:first + len(values)] = values
            else:
                fail(path, nr, f"unknown table {words[0]}")
    if layout is None:
        sys.exit(f"{path}: no 'formato' line")
    emin, emax, nscal = layout[0], layout[1], layout[2]
    lines = [
        "// The exact solver's ordering weights, made at build time from "
        + os.path.basename(path) + " by tools/gen_order_weights.py.",
        '#include "comp/solver_order.h"',
        "",
        "namespace takro::ordine {",
        "",
        f"static_assert(VUOTEMIN == {emin} && VUOTEMAX == {emax} && NSCALARI == {nscal}, "
        '"the weights file is for another layout: run make order-weights");',
    ]
    for k, t in enumerate(TABLES):
        lines.append(f"static_assert(sizeof(PESI::{t}) / sizeof(PESI::{t}[0]) == {layout[3 + k]}, "
                     '"the weights file is for another layout: run make order-weights");')
    lines.append("")
    lines.append("const PESI PESIORDINE[FASCE] = {")
    empty = {"scalari": [0] * nscal, **{t: [0] * layout[3 + k] for k, t in enumerate(TABLES)}}
    for e in range(emin, emax + 1):
        s = sets.get(e, empty)
        lines.append(f"    {{  // {e} empty squares")
        for t in TABLES:
            v = s[t]
            lines.append(f"        .{t} = {{")
            for i in range(0, len(v), 32):
                lines.append("            " + ",".join(str(x) for x in v[i:i + 32]) + ",")
            lines.append("        },")
        lines.append("        .scalari = {" + ",".join(str(x) for x in s["scalari"]) + "},")
        lines.append("    },")
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace takro::ordine")
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
