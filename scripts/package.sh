#!/usr/bin/env bash
# Installs what is missing, builds the programs, and makes the Debian package with CPack:
# out/vortane_<version>-1_amd64.deb. Install it with: sudo apt-get install ./out/vortane_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
# A build folder of its own, without tests and benchmarks: the package holds only the programs.
build="$root/build-package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTANE_BUILD_TESTS=OFF -DVORTANE_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
mkdir -p "$root/out"
(cd "$build" && cpack -G DEB -B "$root/out")
rm -rf "$root/out/_CPack_Packages"
ls -l "$root"/out/vortane_*.deb
