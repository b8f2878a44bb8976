#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds VorlaneWidgets, runs every test and checks that the sources follow
# .clang-format. On a fresh Debian 12 machine it first installs what is
# missing (apt-get, as root).
#   scripts/test.sh            configure, build and test (build/ci)
#   VW_PRESET=dev scripts/test.sh   the same with the developer preset
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

preset="${VW_PRESET:-ci}"
jobs="$(nproc)"

cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --parallel "$jobs"
scripts/check-format.sh
