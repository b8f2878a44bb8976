#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds VorlaneWidgets, runs every test, builds the API documentation (which
# fails on anything public left undocumented) and checks that the sources
# follow .clang-format. On a fresh Debian 12 machine it first installs what is
# missing (apt-get, as root).
#   scripts/test.sh            configure, build and test (build/ci)
#   VW_PRESET=dev scripts/test.sh   the same with the developer preset
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

preset="${VW_PRESET:-ci}"
jobs="$(nproc)"

# The documentation is part of the check, also in a build folder configured
# before Doxygen was installed.
cmake --preset "$preset" -DVORLANEWIDGETS_BUILD_DOCS=ON
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --parallel "$jobs"
cmake --build --preset "$preset" --target docs
scripts/check-format.sh
