#!/bin/sh
# Runs the style-sheet benchmark in wall-time and callgrind modes and prints
# the per-byte figures.  Usage: run-bench.sh <build dir>
set -e
bench="${1:?usage: run-bench.sh <build dir>}/bench/stylesheet/bench_wid_stylesheet"
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
"$bench" -maxwarmupduration 1 -minimumtotal 1000 > "$out/time.txt" 2>&1
"$bench" -callgrind > "$out/callgrind.txt" 2>&1
awk -v timefile="$out/time.txt" '
    function name(line) { sub(/^RESULT : bench_WID_StyleSheet::/, "", line); sub(/:$/, "", line); return line }
    FNR == NR && /^QINFO.*sheet:/ { match($0, /sheet: [0-9]+ bytes/); bytes = substr($0, RSTART + 7, RLENGTH - 13) }
    FNR == NR && /^RESULT/ { current = name($0); next }
    FNR == NR && /msecs per iteration/ { ms[current] = $1 }
    FNR != NR && /^RESULT/ { current = name($0); next }
    FNR != NR && /instruction reads per iteration/ { ir[current] = $1; order[++n] = current }
    END {
        printf "sheet bytes: %d\n", bytes
        printf "%-36s %12s %14s %10s %10s\n", "function", "ms/iter", "instr/iter", "instr/B", "MB/s"
        for (i = 1; i <= n; ++i) {
            f = order[i]
            mbs = (ms[f] > 0) ? bytes / 1048576 / (ms[f] / 1000) : 0
            printf "%-36s %12.3f %14d %10.2f %10.1f\n", f, ms[f], ir[f], ir[f] / bytes, mbs
        }
        qt = ir["qtApplyExpanded"] - ir["qtWidgetTreeWithoutSheet"]
        printf "Qt applying the sheet (tree with sheet - tree without): %.1f instr/B\n", qt / bytes
        printf "expansion / Qt applying: light 1/%.0f, dark 1/%.0f; expansion / deep copy: %.1fx\n",
            qt / ir["expand:light"], qt / ir["expand:dark"], ir["expand:dark"] / ir["deepCopy"]
    }' "$out/time.txt" "$out/callgrind.txt"
rm -rf "$out"
