#!/usr/bin/env bash
# Installs what is missing, builds, checks the Debian package (installing and
# removing it when run as root), and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
scripts/check-package
cd "${LUMETRA_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 600 -j2
