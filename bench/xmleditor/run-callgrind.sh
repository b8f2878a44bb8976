#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions per row of bench_xmleditor under callgrind, ours next to QUiLoader.
#   bench/xmleditor/run-callgrind.sh <path/to/bench_xmleditor>
set -eu
bench=${1:?usage: run-callgrind.sh path/to/bench_xmleditor}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$work/cg.out" "$bench" >/dev/null 2>"$work/valgrind.log"
# Each dumped part names its build ("ours x200") and carries its instruction total.
for part in "$work"/cg.out.*; do
    label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$part")
    total=$(sed -n 's/^totals: *//p; s/^summary: *//p' "$part" | head -n 1)
    [ -n "$label" ] && printf '%s\t%s\n' "$label" "$total"
done | awk -F '\t' '
    {
        split($1, w, " x"); side = w[1]; rows = w[2];
        cost[side, rows] = $2; sizes[rows] = 1;
    }
    END {
        printf "%6s %16s %16s %14s %14s %8s\n", "rows", "ours instr", "Qt instr", "ours instr/row",
               "Qt instr/row", "ours/Qt";
        for (rows in sizes) {
            o = cost["ours", rows]; q = cost["qt", rows];
            printf "%6d %16.0f %16.0f %14.0f %14.0f %8.2f\n", rows, o, q, o / rows, q / rows, o / q;
        }
    }' | sort -n
