#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions per row of bench_xmleditor under callgrind, ours next to QUiLoader.
#   bench/xmleditor/run-callgrind.sh <path/to/bench_xmleditor>
# Besides the totals it prints what QAbstractButton::setChecked costs on each
# side (inclusive), and the ratio with that left out of both: QUiLoader checks
# radios before they join their button group, which makes Qt's exclusivity
# search through every sibling grow with the square of the rows.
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
    checked=$(callgrind_annotate --inclusive=yes --threshold=100 "$part" 2>/dev/null \
        | awk '/QAbstractButton::setChecked\(bool\) \[/ { gsub(",", "", $1); print $1; exit }')
    [ -n "$label" ] && printf '%s\t%s\t%s\n' "$label" "$total" "${checked:-0}"
done | awk -F '\t' '
    {
        split($1, w, " x"); side = w[1]; rows = w[2];
        cost[side, rows] = $2; checked[side, rows] = $3; sizes[rows] = 1;
    }
    END {
        printf "%6s %14s %14s %8s %18s %18s %12s\n", "rows", "ours instr/row", "Qt instr/row", "ours/Qt",
               "ours setChecked/row", "Qt setChecked/row", "ours/Qt w/o";
        for (rows in sizes) {
            o = cost["ours", rows]; q = cost["qt", rows];
            oc = checked["ours", rows]; qc = checked["qt", rows];
            printf "%6d %14.0f %14.0f %8.2f %18.0f %18.0f %12.2f\n", rows, o / rows, q / rows, o / q,
                   oc / rows, qc / rows, (o - oc) / (q - qc);
        }
    }' | sort -n
