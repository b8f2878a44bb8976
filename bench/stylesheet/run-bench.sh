#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the style-sheet benchmark once for wall time and once under callgrind
# (instruction counts, stable on a shared machine) and prints every figure
# with its unit, and the host's cost as a fraction of Qt's.
#   Usage: run-bench.sh <build dir>        (needs valgrind)
set -e
bench="${1:?usage: run-bench.sh <build dir>}/bench/stylesheet/bench_wid_stylesheet"
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bench" > "$out/time.txt" 2>&1
"$bench" -callgrind > "$out/callgrind.txt" 2>&1
grep -E '^QINFO' "$out/time.txt" | sed 's/^QINFO *: *[^ ]* *//'
awk -v timefile="$out/time.txt" '
    # A result line reads: RESULT : bench_WID_StyleSheet::function():"tag":
    function key(line) {
        sub(/^RESULT : bench_WID_StyleSheet::/, "", line); sub(/\(\)/, "", line)
        gsub(/"/, "", line); sub(/:$/, "", line)
        return line
    }
    FNR == NR && /^QINFO.*sheet: theme/ { split($0, a, ", "); sub(/ bytes.*/, "", a[2]); bytes["theme"] = a[2] }
    FNR == NR && /^QINFO.*sheet: generated/ { split($0, a, ", "); sub(/ bytes.*/, "", a[2]); bytes["generated"] = a[2] }
    FNR == NR && /^RESULT/ { current = key($0); next }
    FNR == NR && /msecs per iteration/ { v = $1; gsub(/,/, "", v); ms[current] = v; next }
    FNR != NR && /^RESULT/ { current = key($0); next }
    FNR != NR && /instruction reads per iteration/ { v = $1; gsub(/,/, "", v); ir[current] = v; order[++n] = current }
    END {
        printf "\n%-34s %16s %12s %14s\n", "function:sheet:style", "instr per run", "ms per run", "instr per byte"
        for (i = 1; i <= n; ++i) {
            f = order[i]; split(f, part, ":")
            perbyte = (part[2] in bytes && f !~ /^(construct|qt)/) ? sprintf("%14.1f", ir[f] / bytes[part[2]]) : sprintf("%14s", "-")
            printf "%-34s %16d %12.3f %s\n", f, ir[f], ms[f], perbyte
        }
        printf "\nQt applying = qtApply - qtDialogOnly (instructions per run); ours / Qt applying:\n"
        split("theme:light theme:dark generated:light generated:dark", rows, " ")
        for (i = 1; i <= 4; ++i) {
            r = rows[i]; qt = ir["qtApply:" r] - ir["qtDialogOnly"]
            printf "  %-16s Qt %12d   construct+convert 1/%.1f   convert alone 1/%.1f   construct alone 1/%.0f\n",
                r, qt, qt / ir["hostPrepare:" r], qt / ir["convert:" r], qt / ir["construct:" r]
            printf "  %-16s first conversion at a new scale: construct+convert 1/%.1f   convert alone 1/%.1f\n",
                "", qt / ir["firstConvert:" r], qt / ir["firstConvertAlone:" r]
        }
    }' "$out/time.txt" "$out/callgrind.txt"
