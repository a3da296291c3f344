#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# Puts the licence identifier and the copyright line at the top of every source file of the
# tree (C++, CMake, shell and Slurm batch scripts, desktop entries, debian/rules, manual page
# sources), after a "#!" line where there is
# one, in the file's own comment syntax:
#     SPDX-License-Identifier: GPL-3.0-or-later
#     SPDX-FileCopyrightText: 2026 Vortane authors
# A file that has them in its first five lines is left as it is, so running it again changes
# nothing. With --check it changes nothing and lists the files without them (exit 1 if any).
# Usage: spdx-headers.sh [--check] [SOURCE-DIR]
set -euo pipefail
check=no
if [[ "${1:-}" == --check ]]; then
  check=yes
  shift
fi
root=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
licence="SPDX-License-Identifier: GPL-3.0-or-later"
holder="SPDX-FileCopyrightText: 2026 Vortane authors"

# Source files: build, package and tool output folders are left out, and of debian/ only the
# rules (the rest is covered by debian/copyright).
source_files() {
  (cd "$root" && find . \
     \( -type d \( -name .git -o -name 'build*' -o -name 'obj-*' -o -name out -o -name Testing \
                   -o -path ./debian \) -prune \) -o \
     -type f \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt -o -name '*.cmake' \
                -o -name '*.sh' -o -name '*.sbatch' -o -name '*.desktop' -o -path ./.ci/run \
                -o -path './man/*.1' -o -name '*.h2m' \) -print
   [[ -f "$root/debian/rules" ]] && echo ./debian/rules) | sed 's|^\./||' | LC_ALL=C sort
}

comment_prefix() {
  case "$1" in
    *.cpp | *.h) echo '// ' ;;
    *.1 | *.h2m) echo '.\" ' ;;
    *) echo '# ' ;;
  esac
}

missing=()
while read -r file; do
  path="$root/$file"
  prefix=$(comment_prefix "$file")
  top=$(head -n 5 "$path")
  grep -qxF "$prefix$licence" <<<"$top" && grep -qxF "$prefix$holder" <<<"$top" && continue
  if [[ "$check" == yes ]]; then
    missing+=("$file")
    continue
  fi
  # A licence or copyright line of an earlier run in the first five lines is dropped (only
  # one of them may be there, or another holder), then both lines go in.
  tmp="$path.spdx-tmp"
  {
    if head -n 1 "$path" | grep -q '^#!'; then
      head -n 1 "$path"
      body_from=2
    else
      body_from=1
    fi
    printf '%s%s\n%s%s\n' "$prefix" "$licence" "$prefix" "$holder"
    tail -n "+$body_from" "$path" |
      awk -v from="$body_from" -v a="$prefix$licence" -v b="${prefix}SPDX-FileCopyrightText:" \
        'NR + from - 1 <= 5 && ($0 == a || index($0, b) == 1) { next } { print }'
  } >"$tmp"
  chmod --reference="$path" "$tmp"
  mv "$tmp" "$path"
  echo "added: $file"
done < <(source_files)

if [[ "$check" == yes ]]; then
  count=$(source_files | wc -l)
  if ((${#missing[@]} > 0)); then
    printf 'no licence or copyright line: %s\n' "${missing[@]}"
    exit 1
  fi
  echo "all $count source files carry the licence identifier and the copyright line"
fi
