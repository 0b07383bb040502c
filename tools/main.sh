#!/usr/bin/env bash
# Installs what is missing, builds the program and runs the main job.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/deps.sh"
# The program alone: tests and benchmarks are the test command's.
"$here/tools/build.sh" build/release RelWithDebInfo -DLUMO_TESTS=OFF -DLUMO_BENCH=OFF
# Demo data, made once: a job database, the two reference data banks and a
# recalculation exchange file; settings that name no database yet point at them.
demo="$here/build/release/demo"
"$here/build/release/bin/lumo_demodata" "$demo" --settings
"$here/build/release/bin/LumoServerN" "$@"
