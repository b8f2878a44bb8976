# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts that read instruction counts from
# callgrind. The benchmarks mark each measured part with a callgrind client
# request (CALLGRIND_DUMP_STATS_AT with a label), so every part lands in a
# file of its own.
#
#   . "$(dirname "$0")/../callgrind-parts.sh"
#   callgrind_parts path/to/bench [valgrind options...] [-- bench arguments...] | ...
#
# prints one line per labelled part: label, instruction total and the part's
# file (for callgrind_annotate), separated by tabs. The files are removed
# when the calling script exits; valgrind's own log is shown on failure.
callgrind_work=$(mktemp -d)
trap 'rm -rf "$callgrind_work"' EXIT

callgrind_parts() {
    callgrind_bench=$1
    shift
    # Valgrind's options, then (after "--") the benchmark's own arguments.
    callgrind_options=
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        callgrind_options="$callgrind_options $1"
        shift
    done
    [ $# -gt 0 ] && shift
    rm -f "$callgrind_work"/cg.out*
    # shellcheck disable=SC2086 # the options are words without spaces
    if ! QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind $callgrind_options \
        --callgrind-out-file="$callgrind_work/cg.out" "$callgrind_bench" "$@" >/dev/null 2>"$callgrind_work/valgrind.log"
    then
        cat "$callgrind_work/valgrind.log" >&2
        return 1
    fi
    for part in "$callgrind_work"/cg.out.*; do
        label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$part")
        [ -n "$label" ] || continue
        total=$(sed -n 's/^totals: *//p; s/^summary: *//p' "$part" | head -n 1)
        printf '%s\t%s\t%s\n' "$label" "$total" "$part"
    done
}
