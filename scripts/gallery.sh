#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the gallery (release preset) and runs it. On a fresh Debian 12
# machine it first installs what is missing (apt-get, as root).
#
#   scripts/gallery.sh                      open the gallery window
#   scripts/gallery.sh --dark --scale 2     options are passed to wid-gallery
#
# Without a display ($DISPLAY and $WAYLAND_DISPLAY unset) it writes
# screenshots of every page, light and dark, at interface scales 1 and 2, on
# Qt's offscreen platform into screenshots/ (or $VW_SCREENSHOT_DIR) and prints
# their paths.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset release
cmake --build --preset release

gallery=build/release/examples/gallery/wid-gallery

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$gallery" "$@"
fi

out="${VW_SCREENSHOT_DIR:-screenshots}"
mkdir -p "$out"
for scale in 1 2; do
    for style in light dark; do
        args=(--page all --scale "$scale" --screenshot "$out/gallery-$style-x$scale.png")
        if [ "$style" = dark ]; then
            args+=(--dark)
        fi
        # The HUD traces every decision to stderr; keep the rest of stderr.
        QT_QPA_PLATFORM=offscreen "$gallery" "${args[@]}" \
            2> >(grep -v -e '^WID_HUDWidget::activateTrigger' -e '^This plugin does not support' \
                       -e '^QStandardPaths: XDG_RUNTIME_DIR' >&2)
    done
done
