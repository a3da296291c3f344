#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Vortane authors
# scripts/spdx-headers.sh on a small tree: each kind of source file gets the two lines in its
# comment syntax (after a "#!" line), a file with another holder's line gets ours instead, other
# files and build folders are not touched, a second run changes nothing, and --check fails
# before and passes after.
# Usage: check_spdx_script.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
t="$work/tree"
mkdir -p "$t/core" "$t/scripts" "$t/man" "$t/debian" "$t/build/gen" "$t/docs"
printf '#pragma once\n' >"$t/core/A.h"
printf '#!/usr/bin/env bash\necho hi\n' >"$t/scripts/run.sh"
chmod 755 "$t/scripts/run.sh"
printf '# SPDX-FileCopyrightText: 2020 Someone Else\nproject(x)\n' >"$t/CMakeLists.txt"
printf '.TH X 1\n' >"$t/man/x.1"
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >"$t/debian/rules"
printf 'Source: x\n' >"$t/debian/control"
printf 'int generated;\n' >"$t/build/gen/moc.cpp"
printf 'notes\n' >"$t/docs/notes.md"
L='SPDX-License-Identifier: GPL-3.0-or-later'
C='SPDX-FileCopyrightText: 2026 Vortane authors'
fail=0
if bash "$script" --check "$t" >/dev/null; then echo "--check passed on a tree without the lines"; fail=1; fi
bash "$script" "$t" >/dev/null
cp -a "$t" "$work/after-first"
bash "$script" "$t" >"$work/second.log"
[[ ! -s "$work/second.log" ]] || { echo "the second run changed: $(cat "$work/second.log")"; fail=1; }
diff -r "$work/after-first" "$t" >/dev/null || { echo "the second run changed files"; fail=1; }
bash "$script" --check "$t" >/dev/null || { echo "--check fails after the run"; fail=1; }

# file | expected content
while IFS='|' read -r file want; do
  have=$(cat "$t/$file")
  want=$(printf '%b' "$want")
  [[ "$have" == "$want" ]] || { echo "$file:"; diff <(echo "$want") <(echo "$have") || true; fail=1; }
done <<CASES
core/A.h|// $L\n// $C\n#pragma once
scripts/run.sh|#!/usr/bin/env bash\n# $L\n# $C\necho hi
CMakeLists.txt|# $L\n# $C\nproject(x)
man/x.1|.\\\\" $L\n.\\\\" $C\n.TH X 1
debian/rules|#!/usr/bin/make -f\n# $L\n# $C\n%:\n\tdh \$@
debian/control|Source: x
build/gen/moc.cpp|int generated;
docs/notes.md|notes
CASES
[[ -x "$t/scripts/run.sh" ]] || { echo "scripts/run.sh lost its mode"; fail=1; }
((fail == 0)) && echo "licence lines added once, in each file's comment syntax"
exit "$fail"
