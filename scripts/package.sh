#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Installs what is missing and builds the Debian packages with dpkg-buildpackage (debian/):
# out/vortane_<version>-1_amd64.deb, its -dbgsym package and the source package, built from a
# copy of the tree's files in out/. Install it with: apt-get install ./out/vortane_*_amd64.deb
# DEB_BUILD_OPTIONS is passed on (e.g. DEB_BUILD_OPTIONS=nocheck skips the tests). This is the
# release build: the package's tests run inside it (debian/rules); the project's test run
# builds the package without them, since it runs every test itself.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Only what building the package needs: its Build-Depends (the tests' included, since the
# package's own tests run in the build) and the packaging tools.
"$root/scripts/setup-deps.sh" "$root/debian/control" packages-package.txt
bash "$root/tests/install/build_deb.sh" "$root" "$root/out"
ls -l "$root"/out/*.deb
