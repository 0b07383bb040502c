#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test.
# Tests labelled "server" run on a throw-away PostgreSQL cluster that this
# script starts (tools/pgcluster.sh) and stops at the end, also when tests
# fail; without PostgreSQL they are skipped, each with a line saying so.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/deps.sh"
start=$(date +%s)
"$here/tools/build.sh" build/ci CI
echo "build took $(( $(date +%s) - start )) s"
trap 'exit 130' INT TERM
if pg_env=$("$here/tools/pgcluster.sh" start); then
  eval "$pg_env"
  trap '"$here/tools/pgcluster.sh" stop "$LUMO_PG_DIR"' EXIT
  echo "PostgreSQL test server on $LUMO_PG_HOST"
else
  echo "No PostgreSQL test server: the tests labelled \"server\" are skipped"
fi
cd "$here/build/ci"
# The closing line comes also when tests fail; the exit status is ctest's.
status=0
QT_QPA_PLATFORM=offscreen ctest -j"${LUMO_JOBS:-$(nproc)}" --output-on-failure --timeout 300 "$@" || status=$?
echo "build and tests took $(( $(date +%s) - start )) s"
exit "$status"
