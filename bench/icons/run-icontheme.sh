#!/bin/sh
# SPDX-License-Identifier: MIT
# Icon requests over Debian's Adwaita icon theme at device pixel ratios 1 and
# 2, ours next to QIcon, each side in its own process (for its own peak
# memory). Installs the theme with apt-get when it is missing.
#   bench/icons/run-icontheme.sh path/to/bench_icontheme [extra bench options]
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
