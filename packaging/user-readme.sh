#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Writes the README that is installed for users from the project's README: the sections on
# using the windows and the renderer, with the installed programs' names in place of build
# paths and the installed examples' folder in place of the source tree's; the sections for
# developers (building, installing, testing, the source layout) and the pictures, which are not
# installed, are left out.
# Usage: user-readme.sh README.md DOC-DIR > OUT      DOC-DIR: where examples/ is installed
set -euo pipefail
readme=$1 doc_dir=$2
awk -v doc="$doc_dir" '
  function flush() {
    # A paragraph that is only a pointer into the source tree is left out.
    # So is the making of the pictures under docs, which are not installed either.
    if (para != "" && para !~ /^`tests\// && para !~ /scripts\/spdx-headers/ && para !~ /scripts\/readme-pictures/ && para !~ /--image docs\//) printf "%s", para
    para = ""
  }
  /^## / {
    flush()
    skip = ($0 ~ /^## (Two commands|Install|Other test runs|Sanitizer run|Layout)/)
  }
  skip { next }
  /^!\[/ { next }
  /^[ ]*`tests\// { next }
  {
    line = $0
    gsub(/`build\/ui\/explore\/vortane-explore` \(installed as `vortane-explore`, with/, "`vortane-explore` (with", line)
    gsub(/build\/ui\/explore\/vortane-explore/, "vortane-explore", line)
    gsub(/build\/cli\/vortane-render/, "vortane-render", line)
    gsub(/ \(with `build\/cli` on the `PATH`\)/, "", line)
    gsub(/ \(see `bench\/README\.md`[^)]*\)/, "", line)
    gsub(/examples\/farm/, doc "/examples/farm", line)
    gsub(/\[COPYING\]\(COPYING\)/, "/usr/share/common-licenses/GPL-3 on Debian, otherwise in COPYING beside this file", line)
    para = para line "\n"
    if (line == "") flush()
  }
  END { flush() }
' "$readme"
