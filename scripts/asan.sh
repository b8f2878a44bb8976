#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds VorlaneWidgets with AddressSanitizer and UndefinedBehaviorSanitizer
# (the "asan" preset, build/asan: tests and tools, no benchmarks or examples)
# and runs the whole test suite under them. Any report fails the run: the
# build uses -fno-sanitize-recover=all, and leaks are errors except those
# suppressed for system libraries in scripts/sanitizers/lsan.supp.
#   scripts/asan.sh            configure, build and test
#   scripts/asan.sh -R icon    extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
cmake --preset asan
cmake --build --preset asan --parallel "$jobs"
ctest --preset asan --parallel "$jobs" "$@"
