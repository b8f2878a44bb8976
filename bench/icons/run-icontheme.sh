#!/bin/sh
# SPDX-License-Identifier: MIT
# Icon requests over Debian's Adwaita icon theme at device pixel ratios 1 and
# 2, ours next to QIcon, each side in its own process (for its own peak
# memory), then the same requests for every 10th file under callgrind, whose
# instruction counts (every thread's) do not move with the machine's load.
# Installs the theme with apt-get when it is missing.
#   bench/icons/run-icontheme.sh path/to/bench_icontheme [extra bench options]
# VW_CALLGRIND_EVERY=K samples every K-th file under callgrind (1: all);
# VW_CALLGRIND_EVERY=0 leaves the callgrind part out; VW_ICON_RUNS=N sets how
# many times each side runs for the CPU-time medians.
set -eu
bench=${1:?usage: run-icontheme.sh path/to/bench_icontheme [--keep] [--budget BYTES]}
shift
theme=/usr/share/icons/Adwaita
if [ ! -f "$theme/index.theme" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get install -y adwaita-icon-theme >/dev/null
    else
        sudo apt-get install -y adwaita-icon-theme >/dev/null
    fi
fi
# Both sides read the files from the page cache.
find "$theme" -type f \( -name '*.png' -o -name '*.svg' \) -exec cat {} + >/dev/null
. "$(dirname "$0")/../callgrind-parts.sh"
work=$callgrind_work
# CPU time moves with whatever else the machine does: each side runs
# VW_ICON_RUNS times (default 3), alternating, and the medians are compared.
runs=${VW_ICON_RUNS:-3}
for ratio in 1 2; do
    run=1
    while [ "$run" -le "$runs" ]; do
        for side in ours qt; do
            if [ "$run" -eq 1 ]; then
                "$bench" --side "$side" --ratio "$ratio" "$@" "$theme" | tee "$work/$side-$ratio-$run"
            else
                "$bench" --side "$side" --ratio "$ratio" "$@" "$theme" >"$work/$side-$ratio-$run"
            fi
        done
        run=$((run + 1))
    done
done
echo
echo "ours / Qt (same requests, same run; medians of $runs runs a side):"
for ratio in 1 2; do
    awk -v ratio="$ratio" '
        function median(list, n,    i, j, t, v) {
            n = split(list, v, " ")
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        FNR == 1 { side = (FILENAME ~ /\/ours-/) ? "ours" : "qt" }
        /^  first request/ { first[side] = first[side] " " $3 }
        /^  second request/ { again[side] = again[side] " " $3 }
        /^  missing name/ { missing[side] = missing[side] " " $3 }
        /^  peak memory/ { peak[side] = peak[side] " " $3 }
        END {
            printf "  ratio %s: first request %.1f vs %.1f us CPU per file = %.2f x (runs:%s /%s); second %.2f x; missing name %.2f x; peak memory %.1f vs %.1f MB = %.2f x\n",
                ratio, median(first["ours"]), median(first["qt"]), median(first["ours"]) / median(first["qt"]),
                first["ours"], first["qt"], median(again["ours"]) / median(again["qt"]),
                median(missing["ours"]) / median(missing["qt"]), median(peak["ours"]), median(peak["qt"]),
                median(peak["ours"]) / median(peak["qt"])
        }' "$work"/ours-"$ratio"-* "$work"/qt-"$ratio"-*
done

echo
echo "memory per cached image (ours, iconImage at 200 ratios, no budget):"
for name in scalable/legacy/preferences-desktop-appearance-symbolic.svg scalable/status/dialog-warning-symbolic.svg \
    96x96/places/folder-music-symbolic.symbolic.png 48x48/legacy/document-save.png; do
    if [ -f "$theme/$name" ]; then
        "$bench" --per-image "$name" "$theme"
    fi
done

every=${VW_CALLGRIND_EVERY:-10}
if [ "$every" = 0 ] || ! command -v valgrind >/dev/null; then
    exit 0
fi
echo
echo "instructions under callgrind (every ${every}th file, all threads, set-up in the first pass):"
for ratio in 1 2; do
    for side in ours qt; do
        callgrind_parts "$bench" -- --side "$side" --ratio "$ratio" --every "$every" "$@" "$theme" \
            | awk -F '\t' -v side="$side" '{ print side "\t" $1 "\t" $2 }' >>"$work/instructions-$ratio"
    done
    files=$("$bench" --side qt --ratio 1 --every "$every" --count "$theme")
    awk -F '\t' -v ratio="$ratio" -v files="$files" '
        { cost[$1, $2] = $3 }
        END {
            printf "  ratio %s: first request %.0f vs %.0f instructions per file (/ %d files) = %.3f x; second %.0f vs %.0f = %.3f x; missing name %.0f vs %.0f per request (/ 1000) = %.3f x\n",
                ratio, cost["ours", "first"] / files, cost["qt", "first"] / files, files,
                cost["ours", "first"] / cost["qt", "first"],
                cost["ours", "again"] / files, cost["qt", "again"] / files, cost["ours", "again"] / cost["qt", "again"],
                cost["ours", "missing"] / 1000, cost["qt", "missing"] / 1000,
                cost["ours", "missing"] / cost["qt", "missing"]
        }' "$work/instructions-$ratio"
done
