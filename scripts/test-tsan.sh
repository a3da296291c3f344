#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Builds the window tests, and the libraries they need, with ThreadSanitizer into
# ./build-tsan and runs them: a data race between the window's thread and the threads that
# compute the planes fails the run. Only these targets are built (about a tenth of the
# project), so the run stays cheap; the other tests have no threads of their own beyond the
# engine's, which the engine tests cover.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tsan"
flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTANE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
cd "$build"
# The window tests and the background renderer's own test (a test run again under another
# screen or setting, named with a suffix, is its program's).
targets=$(ctest -N -R '^ui_|^platform_backgroundrender$' | sed -n 's/^ *Test *#[0-9]*: *\(ui\|platform\)_\([a-z0-9_]*\).*/tst_\2/p' |
  sed 's/_decimal_comma$//; s/_hidpi$//; s/_scaled$//' | sort -u)
cmake --build . -j "$(nproc)" --target $targets

# Qt and TBB are not built with the sanitizer, and it cannot see their own synchronisation:
# races are looked for in our code only (ignore_noninstrumented_modules), the few reports
# about their internal objects are suppressed by name (.ci/tsan.supp), and the tests run on
# one processor, so the engine's TBB parallel_for runs on the thread that calls it (the
# background thread) without TBB worker threads. What is checked is the meeting of the
# window's thread and the background threads; the engine's column hand-over between TBB's
# threads is covered by the engine tests, not here.
export TSAN_OPTIONS="halt_on_error=1:ignore_noninstrumented_modules=1:suppressions=$root/.ci/tsan.supp"
# Each test runs on one processor of its own (the tests are shared out over the processors
# this script may use, each group one after the other on its processor): on one processor for
# all, the window tests' one-processor runs exceeded their time limits.
expand_cpus() {
    local IFS=, part
    for part in $1; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}
mapfile -t cpus < <(expand_cpus "$(taskset -pc $$ | sed 's/.*: *//')")
mapfile -t tests < <(ctest -N -R '^ui_|^platform_backgroundrender$' | sed -n 's/^ *Test *#[0-9]*: *\([^ ]*\).*/\1/p')
pids=()
for ((g = 0; g < ${#cpus[@]} && g < ${#tests[@]}; g++)); do
    group=()
    for ((t = g; t < ${#tests[@]}; t += ${#cpus[@]})); do group+=("${tests[t]}"); done
    regex="^($(IFS='|'; echo "${group[*]}"))\$"
    taskset -c "${cpus[g]}" ctest --output-on-failure --timeout 900 -R "$regex" >"tsan-group-$g.log" 2>&1 &
    pids+=($!)
done
status=0
for g in "${!pids[@]}"; do
    wait "${pids[g]}" || status=1
    cat "tsan-group-$g.log"
done
exit "$status"
