#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumetra. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
exec "${LUMETRA_BUILD_DIR:-build}/windows/main/lumetra" "$@"
