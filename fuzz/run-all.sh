#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang in build/fuzz and runs each one for
# a bounded time, with inputs up to 1 MiB, starting from the seed corpus in
# fuzz/corpus/<name> (left untouched; new inputs go to build/fuzz/corpus).
#
#   fuzz/run-all.sh [SECONDS_PER_TARGET]      default 60 (or $VW_FUZZ_SECONDS)
#   VW_FUZZ_TARGETS="fuzz_jsonmacros" fuzz/run-all.sh 600
#   VW_FUZZ_NO_BUILD=1 ...    runs what build/fuzz holds, without configuring
#                             or building (for several runs side by side)
#
# Needs clang with libFuzzer (Debian: apt-get install clang libclang-rt-14-dev).
# Prints, per target, the executions, coverage (cov: edges, ft: features) and
# corpus size; a crash, leak or timeout leaves its input in
# build/fuzz/artifacts/<name>/ and makes the script exit with 1. Turn each such
# input into a regression test before fixing it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${VW_FUZZ_SECONDS:-60}}"
targets="${VW_FUZZ_TARGETS:-fuzz_expressionparser fuzz_stylesheet fuzz_jsonmacros fuzz_condition fuzz_imageloading \
fuzz_presets fuzz_xmleditor fuzz_validators fuzz_searchfilter}"
build=build/fuzz

if ! command -v clang++ >/dev/null 2>&1; then
    echo "run-all.sh: clang++ is needed (apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi

if [ -z "${VW_FUZZ_NO_BUILD:-}" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVW_BUILD_FUZZERS=ON -DVW_BUILD_TESTS=OFF -DVW_BUILD_EXAMPLES=OFF -DVW_BUILD_BENCHMARKS=OFF \
        -DVW_BUILD_TOOLS=OFF -DVORLANEWIDGETS_BUILD_DESIGNER_PLUGIN=OFF >/dev/null
    # shellcheck disable=SC2086
    cmake --build "$build" --target $targets
fi

export QT_QPA_PLATFORM=offscreen
# Leaks are findings, except the caches of system libraries listed here.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
for target in $targets; do
    name="${target#fuzz_}"
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name/"
    log="$build/logs/$name.log"
    mkdir -p "$work" "$artifacts" "$(dirname "$log")"
    seeds=("fuzz/corpus/$name")
    # Deep nesting only shows in long inputs, which mutation reaches slowly:
    # generated seeds start there (references 50,000 levels deep, 600 KB).
    deep="$build/seeds/$name"
    mkdir -p "$deep"
    case "$name" in
    expressionparser | stylesheet)
        # The parser target's map calls its echoing macro SCALE.
        macro=DPI_SCALE
        [ "$name" = expressionparser ] && macro=SCALE
        python3 -c "import sys; sys.stdout.write('a { b: ' + '\$[$macro(' * 50000 + '1' + ')]' * 50000 + 'px; }')" \
            >"$deep/deep-arguments.qss"
        seeds+=("$deep")
        ;;
    jsonmacros)
        python3 -c "import sys; sys.stdout.write('{\"QCB_BC\": \"' + '\$[DPI_SCALE(' * 50000 + '1' + ')]' * 50000 + '\"}')" \
            >"$deep/deep-value.json"
        seeds+=("$deep")
        ;;
    esac
    # The real theme seeds the style-sheet target.
    [ "$name" = stylesheet ] && seeds+=(resources/styles)
    options=()
    # The search fields live across inputs and Qt's caches behind them grow,
    # so nearly every input would start a full leak scan (six times slower);
    # a leak still fails the run when it ends.
    [ "$name" = searchfilter ] && options+=(-detect_leaks=0)
    echo "== $target: $seconds s"
    if "$build/fuzz/$target" -max_len=1048576 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$artifacts" ${options[@]+"${options[@]}"} "$work" "${seeds[@]}" >"$log" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
        echo "corpus: $(find "$work" -type f | wc -l) inputs"
    else
        status=1
        echo "$target FAILED; see $log and $artifacts" >&2
        grep -E 'ERROR|SUMMARY|Test unit written' "$log" >&2 || true
    fi
done
exit "$status"
