#!/usr/bin/env bash
# sanitize.sh [ctest options...]: builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) in build/sanitize and runs them all.
# Any report fails the run, also one written by a child process the tests
# start (the program under D-Bus, generators): every report goes into
# build/sanitize/reports and is printed at the end.
# Tests labelled "server" run on a throw-away PostgreSQL cluster as in
# tools/test.sh. LUMO_JOBS caps parallel compiles and tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# clang (with its sanitizer runtimes): only this script needs it.
"$here/tools/deps.sh" clang

dir=build/sanitize
start=$(date +%s)
# nonnull-attribute recovers so that tools/ubsan.supp can pass over Qt's own
# header fault; any report of it elsewhere still fails the run (below).
# tools/ubsan-ignore.txt names the few standard types whose vptr check Qt
# WebEngine's library makes meaningless (the file says why).
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize-recover=nonnull-attribute -fno-omit-frame-pointer -fsanitize-ignorelist=$here/tools/ubsan-ignore.txt"
# The benchmarks are not tests; the test timeouts allow for the slower code.
# Warnings are gcc's business (tools/test.sh): clang's own do not stop this.
"$here/tools/build.sh" "$dir" CI \
  -DCMAKE_CXX_COMPILER=clang++ -DLUMO_BENCH=OFF -DLUMO_TEST_TIMEOUT=360 -DLUMO_TEST_FUNCTION_TIMEOUT=180 -DLUMO_WERROR=OFF \
  "-DCMAKE_CXX_FLAGS=$sanitizers" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
echo "sanitizer build took $(( $(date +%s) - start )) s"

reports="$here/$dir/reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks are not checked: Debian's Qt, fontconfig and the D-Bus library keep
# caches for the life of a process that the leak checker would report.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan:suppressions=$here/tools/ubsan.supp"

trap 'exit 130' INT TERM
if pg_env=$("$here/tools/pgcluster.sh" start); then
  eval "$pg_env"
  trap '"$here/tools/pgcluster.sh" stop "$LUMO_PG_DIR"' EXIT
  echo "PostgreSQL test server on $LUMO_PG_HOST"
else
  echo "No PostgreSQL test server: the tests labelled \"server\" are skipped"
fi
status=0
run() { (cd "$here/$dir" && QT_QPA_PLATFORM=offscreen ctest -j"${LUMO_JOBS:-$(nproc)}" --output-on-failure --timeout 900 "$@"); }
# Qt WebEngine's own code frees some of its objects with another size than
# it allocated them with (inside the engine, never through our code): the
# entries that show web pages run without that one check.
web='^(gallery|tst_archivi_html[.].*|tst_archivi_htmlloader[.].*)$'
run -E "$web" "$@" || status=$?
ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0" run -R "$web" "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  for f in "$reports"/*; do
    echo "==== $(basename "$f")"
    cat "$f"
  done
  echo "sanitizer reports: $(ls "$reports" | wc -l) (in $reports)"
  status=1
fi
echo "sanitizer build and tests took $(( $(date +%s) - start )) s"
exit $status
