#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# The programs are hardened: position-independent (ELF type DYN with an interpreter), the whole
# relocation table read-only after loading (GNU_RELRO and BIND_NOW), stack protector (they call
# __stack_chk_fail) and, unless told otherwise, fortified library calls (__*_chk).
# Usage: check_hardening.sh yes|no PROGRAM...    (yes: fortified calls are expected)
set -euo pipefail
fortify=$1
shift
fail=0
for program in "$@"; do
  name=$(basename "$program")
  header=$(readelf -h "$program")
  segments=$(readelf -lW "$program")
  dynamic=$(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -qE 'Type:[[:space:]]+DYN' <<<"$header" || { echo "$name: not position-independent"; fail=1; }
  grep -q 'INTERP' <<<"$segments" || { echo "$name: no program interpreter (a library, not a program?)"; fail=1; }
  grep -q 'GNU_RELRO' <<<"$segments" || { echo "$name: no RELRO segment"; fail=1; }
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || { echo "$name: not bound at load time (no BIND_NOW)"; fail=1; }
  grep -q '__stack_chk_fail' <<<"$symbols" || { echo "$name: no stack protector"; fail=1; }
  if [[ "$fortify" == yes ]]; then
    grep -qE '__[a-z_]+_chk(@|$| )' <<<"$symbols" || { echo "$name: no fortified calls"; fail=1; }
  fi
  ((fail == 0)) && echo "$name: PIE, full RELRO, stack protector$([[ $fortify == yes ]] && echo ', fortified')"
done
exit "$fail"
