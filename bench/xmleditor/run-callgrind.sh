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
. "$(dirname "$0")/../callgrind-parts.sh"
# Each dumped part names its build ("ours x200") and carries its instruction total.
tab=$(printf '\t')
callgrind_parts "$bench" --collect-atstart=no |
while IFS=$tab read -r label total part; do
    checked=$(callgrind_annotate --inclusive=yes --threshold=100 "$part" 2>/dev/null \
        | awk '/QAbstractButton::setChecked\(bool\) \[/ { gsub(",", "", $1); print $1; exit }')
    printf '%s\t%s\t%s\n' "$label" "$total" "${checked:-0}"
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
