#!/usr/bin/env bash
# build.sh <build-dir> <build-type>: configures (once) and builds everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
type=${2:-RelWithDebInfo}
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$here/$dir/build.ninja" ]; then
  cmake -S "$here" -B "$here/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
cmake --build "$here/$dir" -- -k 0
