#!/bin/sh
# SPDX-License-Identifier: MIT
# Regenerates the PNG renderings of every SVG below resources/icons: name.png
# at the SVG's own size, and name@2x.png (icon manager) and name_2x.png (style
# sheet icon paths) at twice that size.
#
#   resources/render-icons.sh [path/to/wid-iconrender]
#
# Without an argument the tool is taken from $WID_ICONRENDER or from a build
# tree below build/.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-${WID_ICONRENDER:-}}
if [ -z "$tool" ]; then
    tool=$(find "$here/../build" -type f -name wid-iconrender -perm -u+x 2>/dev/null | head -n 1)
fi
if [ -z "$tool" ] || [ ! -x "$tool" ]; then
    echo "render-icons.sh: build the wid-iconrender tool first, or pass its path" >&2
    exit 1
fi

find "$here/icons" -name '*.svg' -print0 | xargs -0 -r "$tool" --scales 1,2 --separators @_
