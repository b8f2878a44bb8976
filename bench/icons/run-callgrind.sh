#!/bin/sh
# SPDX-License-Identifier: MIT
# Instruction counts of bench_icons under callgrind, per request, with the
# ratios ours / Qt.
#   bench/icons/run-callgrind.sh <path/to/bench_icons>
set -eu
bench=${1:?usage: run-callgrind.sh path/to/bench_icons}
. "$(dirname "$0")/../callgrind-parts.sh"
# Every part dumped by the benchmark names its measurement ("qt first png x", "... x5")
# in its label and carries its instruction total.
callgrind_parts "$bench" --collect-atstart=yes | awk -F '\t' '
    {
        n = $1; sub(/.* x/, "", n);
        what = $1; sub(/ x[0-9]+$/, "", what);
        # what: "<ours|qt> [image] <first|cached> <kind> <icon>"
        split(what, w, " ");
        if (w[2] == "image") { side = "image"; phase = w[3]; icon = w[4] " " w[5]; }
        else { side = w[1]; phase = w[2]; icon = w[3] " " w[4]; }
        cost[side, phase, icon] = $2 / n; icons[icon] = 1;
    }
    END {
        printf "%-40s %10s %10s %6s | %11s %10s %6s | %12s %6s\n", "instructions per request", "ours first",
               "Qt first", "ratio", "ours cached", "Qt cached", "ratio", "image cached", "ratio";
        for (icon in icons) {
            of = cost["ours", "first", icon]; qf = cost["qt", "first", icon];
            oc = cost["ours", "cached", icon]; qc = cost["qt", "cached", icon]; ic = cost["image", "cached", icon];
            printf "%-40s %10.0f %10.0f %6.2f | %11.0f %10.0f %6.2f | %12.0f %6.2f\n", icon, of, qf, of / qf,
                   oc, qc, oc / qc, ic, ic / qc;
        }
    }' | sort
