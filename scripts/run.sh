#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Installs what is missing, builds, and starts the explorer (needs a display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh" packages.txt
"$root/scripts/build.sh" --programs
if [[ -x "$root/build/ui/vortane" ]]; then
  exec "$root/build/ui/vortane"
fi
echo "Built; the explorer executable is not part of this build yet." >&2
