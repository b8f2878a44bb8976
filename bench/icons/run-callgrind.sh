#!/bin/sh
# Instruction counts of bench_icons under callgrind, per request, with the
# ratios ours / Qt.
#   bench/icons/run-callgrind.sh <path/to/bench_icons>
set -eu
bench=${1:?usage: run-callgrind.sh path/to/bench_icons}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=yes \
    --callgrind-out-file="$work/cg.out" "$bench" >/dev/null 2>"$work/valgrind.log"
# Every part dumped by the benchmark names its measurement ("qt first png x", "... x5")
# in its trigger line and carries its instruction total.
for part in "$work"/cg.out.*; do
    label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$part")
    total=$(sed -n 's/^totals: *//p; s/^summary: *//p' "$part" | head -n 1)
    [ -n "$label" ] && printf '%s\t%s\n' "$label" "$total"
done | awk -F '\t' '
    {
        n = $1; sub(/.* x/, "", n); what = $1; sub(/ x[0-9]+$/, "", what);
        per = $2 / n; cost[what] = per;
        split(what, w, " ");
        # what = "<side> [image] first|cached <kind> <icon>"
        printf "%-60s %10.0f instructions\n", what, per;
    }
    END {
        print "";
        print "ratios ours / Qt per icon:";
        for (k in cost) {
            if (k ~ /^ours first /) { rest = substr(k, 12); q = "qt first " rest;
                printf "  first  %-40s %5.2f\n", rest, cost[k] / cost[q]; }
            if (k ~ /^ours cached /) { rest = substr(k, 13); q = "qt cached " rest;
                printf "  cached %-40s %5.2f (iconImage %5.2f)\n", rest, cost[k] / cost[q],
                       cost["ours image cached " rest] / cost[q]; }
        }
    }' | sort -s -k1,1
