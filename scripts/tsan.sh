#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the thread tests under ThreadSanitizer (the "tsan" preset, build/tsan).
#
# A thread test is a Qt Test function whose name contains "Thread" or
# "thread" (for example convertsOnSeveralThreads), in a test source that
# starts threads (std::thread, QThread or QtConcurrent). The script finds
# them, builds only their executables and runs only those functions, so that
# single-threaded tests, which gain nothing from TSan, cost no time here.
#   scripts/tsan.sh
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(grep -rlE 'std::thread|QThread|QtConcurrent' tests --include='tst_*.cpp' | sort)
if [ ${#sources[@]} -eq 0 ]; then
    echo "tsan.sh: no thread tests found"
    exit 0
fi
targets=()
for source in "${sources[@]}"; do
    targets+=("$(basename "$source" .cpp)")
done

cmake --preset tsan
cmake --build --preset tsan --parallel "$(nproc)" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen VW_TEST_SOURCE_DIR="$PWD"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/sanitizers/tsan.supp"
status=0
ran=0
for target in "${targets[@]}"; do
    binary="$(find build/tsan/tests -type f -name "$target" -perm -u+x | head -n 1)"
    mapfile -t functions < <("$binary" -functions | sed -n 's/()$//p' | grep -i thread || true)
    for function in "${functions[@]}"; do
        echo "== $target $function"
        ran=$((ran + 1))
        if ! "$binary" "$function"; then
            status=1
        fi
    done
done
echo "tsan.sh: $ran thread test functions run"
exit "$status"
