#!/usr/bin/env bash
# Installs what is missing, builds, checks the Debian package (installing and
# removing it when run as root), runs every test through CTest, and runs each
# fuzz target of the file readers for FUZZ_SECONDS (5) seconds. Then the same
# for Windows: cross-builds it, runs its tests under Wine and checks its
# installer. LUMETRA_WINDOWS=off leaves Windows out, saying so, as does a
# machine without the Windows toolchain (scripts/build-windows-toolchain
# makes one).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
scripts/check-package
(cd "${LUMETRA_BUILD_DIR:-build}" && ctest --output-on-failure --timeout 600 -j2)
FUZZ_SECONDS=${FUZZ_SECONDS:-5} fuzz/run-fuzzers

if [ "${LUMETRA_WINDOWS:-on}" = off ]; then
  echo "test.sh: SKIPPED the Windows build, its tests and its installer (LUMETRA_WINDOWS=off)"
  exit 0
fi
if ! scripts/build-windows --toolchain >/dev/null 2>&1; then
  echo "test.sh: SKIPPED the Windows build, its tests and its installer: no Windows toolchain" \
       "(no shared/toolchains/mingw-w64-x86_64.cmake above this clone, none made by" \
       "scripts/build-windows-toolchain; LUMETRA_WINDOWS_TOOLCHAIN names one)"
  exit 0
fi
scripts/build-windows
scripts/test-windows
scripts/check-installer
