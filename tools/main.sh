#!/usr/bin/env bash
# Installs what is missing, builds the program and runs the main job: the
# modelling application's add-in asking the server, over the session bus, to
# recalculate the elements of the demo exchange file.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/release/bin"

if [ "${1:-}" != "--on-bus" ]; then
  "$here/tools/deps.sh"
  # The program alone: tests and benchmarks are the test command's.
  "$here/tools/build.sh" build/release RelWithDebInfo -DLUMO_TESTS=OFF -DLUMO_BENCH=OFF
  # Demo data, made once: a job database, the two reference data banks and a
  # recalculation exchange file; settings that name no database yet point at them.
  "$bin/lumo_demodata" "$here/build/release/demo" --settings
  # The activation file, so that the bus starts the server on the first call.
  # The program writes it below XDG_DATA_HOME (else $HOME/.local/share); a bus
  # of our own takes the account's home, not $HOME, unless XDG_DATA_HOME is
  # set: set it for both, so that they look in the same services folder.
  export XDG_DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
  "$bin/LumoServerN" -RegServer
  # A session bus of our own when none runs (a shell without a desktop).
  # The server ends when that bus goes, after the call's script has
  # returned: wait (at most half a minute) for its last lines, so that they
  # come before the shell's prompt.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    server_pid_file=$(mktemp)
    status=0
    LUMO_SERVER_PID_FILE="$server_pid_file" dbus-run-session -- "$0" --on-bus || status=$?
    pid=$(cat "$server_pid_file")
    rm -f "$server_pid_file"
    for _ in $(seq 300); do
      # Gone, or a zombie nobody has reaped yet: it has said its last.
      [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || break
      [ "$(sed 's/^.*) \(.\).*/\1/' "/proc/$pid/stat" 2>/dev/null)" != Z ] || break
      sleep 0.1
    done
    exit "$status"
  fi
fi

# The server rewrites the file it is given: hand it a copy of the demo file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/build/release/demo/ricalcola.txt" "$work/ricalcola.txt"

echo "gdbus call ... RicalcolaElementi $work/ricalcola.txt"
reply=$(gdbus call --session --timeout 120 --dest LumoServerN.Application \
  --object-path /LumoServerN/Application \
  --method LumoServerN.IApplication.RicalcolaElementi "$work/ricalcola.txt")
code=$(printf '%s' "$reply" | tr -dc '0-9-')
# The server's process, for the wait for its end (see above).
if [ -n "${LUMO_SERVER_PID_FILE:-}" ]; then
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID LumoServerN.Application 2>/dev/null \
    | tr -dc '0-9' > "$LUMO_SERVER_PID_FILE" || true
fi
echo "Risultato / result: $code"
echo "--- ricalcola.txt ---"
tr -d '\r' < "$work/ricalcola.txt"
[ "$code" = "1" ]
