#!/usr/bin/env bash
# Installs the build into a fresh staging folder, as a package build would: DESTDIR=STAGE, prefix /usr.
# Usage: stage.sh BUILD-DIR STAGE-DIR
set -euo pipefail
build=$1 stage=$2
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
