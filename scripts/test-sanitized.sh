#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Builds everything into ./build-asan with AddressSanitizer (leak checking on) and
# UndefinedBehaviorSanitizer, and runs every test there: a memory fault, a leak or undefined
# behaviour in our code fails the run. Benchmarks are left out (they measure nothing here);
# so is _FORTIFY_SOURCE, whose checked calls get in the way of the sanitizer's own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTANE_BUILD_BENCH=OFF -DVORTANE_FORTIFY_SOURCE=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$(nproc)"

# Leaks that third-party libraries leave at exit are suppressed by library name only.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# The Debian package (label "package") is built with the distribution's flags, not these: left out.
ctest --output-on-failure --timeout 900 -j "$(nproc)" -LE package
