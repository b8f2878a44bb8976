#!/bin/sh
# SPDX-License-Identifier: MIT
# Icon requests over Debian's Adwaita icon theme at device pixel ratios 1 and
# 2, ours next to QIcon, each side in its own process (for its own peak
# memory), then the same requests for every 10th file under callgrind, whose
# instruction counts (every thread's) do not move with the machine's load.
# Installs the theme with apt-get when it is missing.
#   bench/icons/run-icontheme.sh path/to/bench_icontheme [extra bench options]
# VW_CALLGRIND_EVERY=K samples every K-th file under callgrind (1: all);
# VW_CALLGRIND_EVERY=0 leaves the callgrind part out.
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
for ratio in 1 2; do
    for side in ours qt; do
        "$bench" --side "$side" --ratio "$ratio" "$@" "$theme" | tee "$work/$side-$ratio"
    done
done
echo
echo "ours / Qt (same requests, same run):"
for ratio in 1 2; do
    awk -v ratio="$ratio" '
        FNR == 1 { side = (FILENAME ~ /ours/) ? "ours" : "qt" }
        /^  first request/ { first[side] = $3 }
        /^  second request/ { again[side] = $3 }
        /^  missing name/ { missing[side] = $3 }
        /^  peak memory/ { peak[side] = $3 }
        END {
            printf "  ratio %s: first request %.2f x (CPU us per file), second %.2f x, missing name %.2f x, peak memory %.2f x (MB)\n",
                ratio, first["ours"] / first["qt"], again["ours"] / again["qt"], missing["ours"] / missing["qt"],
                peak["ours"] / peak["qt"]
        }' "$work/ours-$ratio" "$work/qt-$ratio"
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
