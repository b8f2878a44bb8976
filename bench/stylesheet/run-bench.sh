#!/bin/sh
# Runs the style-sheet benchmark in wall-time and callgrind modes and prints
# the per-byte figures.  Usage: run-bench.sh <build dir>
set -e
bench="${1:?usage: run-bench.sh <build dir>}/bench/stylesheet/bench_wid_stylesheet"
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
"$bench" > "$out/time.txt" 2>&1
"$bench" -callgrind > "$out/callgrind.txt" 2>&1
awk -v timefile="$out/time.txt" '
    function name(line) {
        sub(/^RESULT : bench_WID_StyleSheet::/, "", line); sub(/:$/, "", line)
        gsub(/\(\)/, "", line); gsub(/"/, "", line)
        return line
    }
    FNR == NR && /^QINFO.*sheet:/ { match($0, /sheet: [0-9]+ bytes/); bytes = substr($0, RSTART + 7, RLENGTH - 13) }
    FNR == NR && /^RESULT/ { current = name($0); next }
    FNR == NR && /msecs per iteration/ { v = $1; gsub(/,/, "", v); ms[current] = v }
    FNR != NR && /^RESULT/ { current = name($0); next }
    FNR != NR && /instruction reads per iteration/ { v = $1; gsub(/,/, "", v); ir[current] = v; order[++n] = current }
    END {
        printf "sheet bytes: %d\n", bytes
        printf "%-28s %10s %14s %10s %10s\n", "function", "ms/iter", "instr/iter", "instr/B", "MB/s"
        for (i = 1; i <= n; ++i) {
            f = order[i]
            # Throughput only for the functions that go through the sheet.
            if (f ~ /^(deepCopy|expand|qtApplyExpanded)/ && ms[f] > 0)
                mbs = sprintf("%10.1f", bytes / 1048576 / (ms[f] / 1000))
            else
                mbs = sprintf("%10s", "-")
            printf "%-28s %10.3f %14d %10.2f %s\n", f, ms[f], ir[f], ir[f] / bytes, mbs
        }
        qt = ir["qtApplyExpanded"] - ir["qtWidgetTreeWithoutSheet"]
        printf "Qt applying the sheet (tree with sheet - tree without): %.1f instr/B\n", qt / bytes
        printf "expansion / Qt applying: light 1/%.1f, dark 1/%.1f; expansion / deep copy: %.1fx\n",
            qt / ir["expand:light"], qt / ir["expand:dark"], ir["expand:dark"] / ir["deepCopy"]
        one = ir["qtApplyExpandedToOneWidget"]
        printf "Qt applying the sheet to one plain widget (mostly parsing): %.1f instr/B; expansion / that: light 1/%.1f, dark 1/%.1f\n",
            one / bytes, one / ir["expand:light"], one / ir["expand:dark"]
    }' "$out/time.txt" "$out/callgrind.txt"
rm -rf "$out"
