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
# Stopped at the end; and by its watcher, should this script be killed.
if pg_env=$("$here/tools/pgcluster.sh" start --while $$); then
  eval "$pg_env"
  trap '"$here/tools/pgcluster.sh" stop "$LUMO_PG_DIR"' EXIT
  echo "PostgreSQL test server on $LUMO_PG_HOST"
else
  echo "No PostgreSQL test server: the tests labelled \"server\" are skipped"
fi
cd "$here/build/ci"
# The closing lines come also when tests fail; the exit status is ctest's.
# ctest's own summary counts a skipped test among those passed: the line
# before the last counts them apart (from ctest's output, kept in ctest.log).
status=0
QT_QPA_PLATFORM=offscreen ctest -j"${LUMO_JOBS:-$(nproc)}" --output-on-failure --timeout 300 "$@" 2>&1 | tee ctest.log || status=$?
entry='^ *[0-9]+/[0-9]+ +Test +#[0-9]+: '
echo "tests: $(grep -cE "$entry.* Passed +[0-9.]+ sec" ctest.log) passed," \
  "$(grep -cE "$entry.*\*\*\*(Failed|Timeout|Exception|Not Run)" ctest.log) failed," \
  "$(grep -cE "$entry.*\*\*\*Skipped" ctest.log) skipped"
echo "build and tests took $(( $(date +%s) - start )) s"
exit "$status"
