#!/usr/bin/env bash
# build.sh <build-dir> <build-type> [cmake options...]: configures (once) and
# builds everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
type=${2:-RelWithDebInfo}
shift $(( $# < 2 ? $# : 2 ))
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$here/$dir/build.ninja" ]; then
  cmake -S "$here" -B "$here/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
fi
# moc does not notice a source file added to a globbed folder by itself:
# let it look again (it regenerates only what changed).
find "$here/$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
# LUMO_JOBS caps parallel compiles when several builds share one machine.
cmake --build "$here/$dir" ${LUMO_JOBS:+-j "$LUMO_JOBS"} -- -k 0
