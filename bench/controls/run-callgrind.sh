#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions per widget of the dialog-scaling walk under callgrind, and the
# share of the plain walk spent comparing class names (strcmp).
#   bench/controls/run-callgrind.sh <path/to/bench_wid_util>
set -eu
bench=${1:?usage: run-callgrind.sh path/to/bench_wid_util}
. "$(dirname "$0")/../callgrind-parts.sh"
printf '%-7s %6s %8s %14s %12s %9s\n' what rows widgets instructions "instr/widget" "strcmp %"
tab=$(printf '\t')
callgrind_parts "$bench" --instr-atstart=no --collect-atstart=no |
while IFS=$tab read -r label total part; do
    # Self cost of every strcmp variant the C library resolves to.
    strcmp=$(callgrind_annotate --threshold=100 "$part" 2>/dev/null |
        awk '/strcmp/ { gsub(/,/, "", $1); s += $1 } END { print s + 0 }')
    # label: "<what> <rows> rows <widgets> widgets"
    echo "$label $total $strcmp"
done | awk '{ printf "%-7s %6d %8d %14.0f %12.1f %8.1f%%\n", $1, $2, $4, $6, $6 / $4, 100 * $7 / $6 }' |
    sort -k1,1 -k2,2n
