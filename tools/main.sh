#!/usr/bin/env bash
# Installs what is missing, builds the program and runs the main job.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/deps.sh"
"$here/tools/build.sh" build/release RelWithDebInfo
"$here/build/release/bin/LumoServerN" "$@"
