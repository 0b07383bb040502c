#!/usr/bin/env bash
# build.sh <build-dir> <build-type> [cmake options...]: configures and builds
# everything. The build folder is configured again whenever the type or the
# options differ from those it was last configured with (options left out
# go back to their defaults).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
type=${2:-RelWithDebInfo}
shift $(( $# < 2 ? $# : 2 ))
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
stamp="$here/$dir/.lumo-configure"
options="$type $*"
if [ ! -f "$here/$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
  rm -f "$here/$dir/CMakeCache.txt" "$stamp"
  cmake -S "$here" -B "$here/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  printf '%s' "$options" > "$stamp"
fi
# LUMO_JOBS caps parallel compiles when several builds share one machine.
cmake --build "$here/$dir" ${LUMO_JOBS:+-j "$LUMO_JOBS"} -- -k 0
