#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions and simulated cache misses per unit of the search benchmark
# under callgrind: per control for init, re-init and reach (the dialog's own
# part of any walk), per keystroke for the popup's refilter and the proxy
# model peer (10,000 entries each). The last-level cache is simulated at
# 8 MiB, the size of a desktop's, whatever the host reports.
#   bench/search/run-callgrind.sh <path/to/bench_search>
set -eu
bench=${1:?usage: run-callgrind.sh path/to/bench_search}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --cache-sim=yes --LL=8388608,16,64 \
    --instr-atstart=no --collect-atstart=no --callgrind-out-file="$work/cg.out" "$bench" \
    >/dev/null 2>"$work/valgrind.log"
printf '%-16s %6s %-10s %14s %14s %12s %12s\n' what count unit instructions "instr/unit" "D1 miss/unit" \
    "LL miss/unit"
for part in "$work"/cg.out.*; do
    label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$part")
    [ -n "$label" ] || continue
    # events: Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw
    totals=$(sed -n 's/^totals: *//p; s/^summary: *//p' "$part" | head -n 1)
    # label: "<what> <count> <unit>"
    echo "$label $totals"
done | awk '{ printf "%-16s %6d %-10s %14.0f %14.1f %12.2f %12.2f\n", $1, $2, $3, $4, $4 / $2, ($8 + $9) / $2, ($11 + $12) / $2 }' |
    sort -k1,1 -k2,2n
