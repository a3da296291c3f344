#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Configures and builds everything into ./build (Ninja, optimised with debug info).
# Usage: build.sh [--programs]   --programs: only the programs, without tests and benchmarks
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
parts=(-DVORTANE_BUILD_TESTS=ON -DVORTANE_BUILD_BENCH=ON)
if [[ "${1:-}" == --programs ]]; then
  parts=(-DVORTANE_BUILD_TESTS=OFF -DVORTANE_BUILD_BENCH=OFF)
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${parts[@]}"
cmake --build "$root/build" -j "$(nproc)"
