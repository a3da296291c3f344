#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Installs the build into a fresh staging folder, as a package build would: DESTDIR=STAGE, prefix /usr.
# Usage: stage.sh BUILD-DIR STAGE-DIR
set -euo pipefail
build=$1 stage=$2
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
