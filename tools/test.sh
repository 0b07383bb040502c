#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/deps.sh"
start=$(date +%s)
"$here/tools/build.sh" build/ci CI
echo "build took $(( $(date +%s) - start )) s"
cd "$here/build/ci"
QT_QPA_PLATFORM=offscreen ctest -j"${LUMO_JOBS:-$(nproc)}" --output-on-failure --timeout 300 "$@"
echo "build and tests took $(( $(date +%s) - start )) s"
