// SPDX-License-Identifier: MIT
// The callgrind client requests the benchmarks use to mark what they measure.
// Without valgrind's header (VW_HAVE_CALLGRIND unset) they do nothing, so the
// benchmarks still build and run with their wall-clock figures alone.
#pragma once

#ifdef VW_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label) (void)(label)
#endif
