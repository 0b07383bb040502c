#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests labelled "server".
#
#   tools/pgcluster.sh start        makes a cluster in a new folder (in memory
#                                   where there is room, see parent_folder),
#                                   starts it on a Unix socket there (no TCP)
#                                   and prints the lines that tell the tests
#                                   where it is (eval them)
#   tools/pgcluster.sh start --while <pid>
#                                   the same, and the cluster is stopped and
#                                   deleted once that process is gone, also
#                                   when it ended without stopping it
#   tools/pgcluster.sh stop <dir>   stops it and deletes the folder
#   tools/pgcluster.sh down <dir>   stops its server at once (pg_ctl stop -m
#                                   immediate), the folder kept
#   tools/pgcluster.sh up <dir>     starts that server again
#   tools/pgcluster.sh freeze <dir> stops every process of its server with
#                                   SIGSTOP (a frozen server: its system
#                                   still takes connections and answers
#                                   TCP, the server nothing)
#   tools/pgcluster.sh thaw <dir>   lets them go on (SIGCONT)
#
# Only a test's own cluster is taken down, frozen or thawed: the cluster
# of a test run serves every test running beside it.
#
# The server runs as an unprivileged user when the caller is root (the
# package's "postgres" user, else "nobody"). Its superuser "lumo" logs in
# with a random password kept in a file of the folder, readable by the
# server's user and by root only. Without PostgreSQL installed, start fails
# with a line that says so.
set -euo pipefail

bindir() {
  local d
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { echo "$d"; return 0; }
  done
  command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1 && { dirname "$(command -v initdb)"; return 0; }
  return 1
}

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    # From a folder the server's user may enter: the caller's may lie in a
    # home closed to others.
    (cd / && runuser -u "$server_user" -- "$@")
  else
    "$@"
  fi
}

# The server with the options it always runs with. Durability on disk is
# worth nothing here, but a commit must reach the system before it is
# answered: tests that stop the server as a crash would (down) expect what
# was committed to be there when it comes up again.
start_server() {
  as_server "$bin/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 60 -o \
    "-k $1 -c listen_addresses='' -p 5432 -c fsync=off -c synchronous_commit=on -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
}

test_cluster() {
  case "$1" in */lumo-pg.*) ;; *) echo "not a test cluster: $1" >&2; exit 2 ;; esac
  [ -d "$1/data" ] || { echo "no cluster in $1" >&2; exit 2; }
}

server_user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  if getent passwd postgres >/dev/null; then server_user=postgres; else server_user=nobody; fi
fi

# Where the cluster's folder goes. Every test database is a copy of a model
# of some 600 files, dropped when its class ends: on a disk under load each
# drop took two seconds of unlinking (a class of 50 databases spent a minute
# in its clean-up), in memory a few milliseconds. A memory-backed folder is
# taken when it has room to spare (4 GB free; a test run uses far less);
# else the temporary folder.
parent_folder() {
  local shm=/dev/shm free_kb
  if [ -d "$shm" ] && [ -w "$shm" ] && [ "$(stat -f -c %T "$shm" 2>/dev/null)" = tmpfs ]; then
    free_kb=$(df -Pk "$shm" | awk 'NR == 2 { print $4 }')
    if [ "${free_kb:-0}" -ge $(( 4 * 1024 * 1024 )) ]; then
      echo "$shm"
      return
    fi
  fi
  echo "${TMPDIR:-/tmp}"
}

case "${1:-}" in
start)
  bin=$(bindir) || { echo "PostgreSQL is not installed (no initdb and pg_ctl found)" >&2; exit 3; }
  dir=$(mktemp -d "$(parent_folder)/lumo-pg.XXXXXX")
  chmod 700 "$dir"
  head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' > "$dir/password"
  chmod 600 "$dir/password"
  [ "$(id -u)" -eq 0 ] && chown -R "$server_user" "$dir"
  if ! as_server "$bin/initdb" -D "$dir/data" -U lumo --pwfile="$dir/password" -A scram-sha-256 -E UTF8 \
        --locale=C.UTF-8 --locale-provider=icu --icu-locale=und --no-sync --no-instructions >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    exit 1
  fi
  # Durability is worth nothing here: the cluster lives for one test run.
  if ! start_server "$dir"; then
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1
  fi
  if [ "${2:-}" = --while ] && [ -n "${3:-}" ]; then
    # Detached and silent, so that the caller's pipes close: it outlives
    # the script, never the process it watches.
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done
      [ -d "$2/data" ] || exit 0
      "$0" thaw "$2" >/dev/null 2>&1
      "$0" stop "$2"' "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" "$3" "$dir" </dev/null >/dev/null 2>&1 &
  fi
  echo "export LUMO_PG_DIR='$dir' LUMO_PG_HOST='$dir' LUMO_PG_PORT=5432 LUMO_PG_USER=lumo LUMO_PG_PASSWORD_FILE='$dir/password'"
  ;;
stop)
  dir=${2:?usage: pgcluster.sh stop <dir>}
  case "$dir" in */lumo-pg.*) ;; *) echo "not a test cluster: $dir" >&2; exit 2 ;; esac
  if [ -f "$dir/data/postmaster.pid" ] && bin=$(bindir); then
    as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
down)
  dir=${2:?usage: pgcluster.sh down <dir>}
  test_cluster "$dir"
  bin=$(bindir)
  as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
  ;;
up)
  dir=${2:?usage: pgcluster.sh up <dir>}
  test_cluster "$dir"
  bin=$(bindir)
  start_server "$dir" || { cat "$dir/server.log" >&2; exit 1; }
  ;;
freeze|thaw)
  dir=${2:?usage: pgcluster.sh $1 <dir>}
  test_cluster "$dir"
  signal=STOP
  [ "$1" = thaw ] && signal=CONT
  main=$(head -n 1 "$dir/data/postmaster.pid" 2>/dev/null) || main=
  [ -n "$main" ] || { echo "the server of $dir is not running" >&2; exit 1; }
  # The postmaster first: stopped, it starts no process after the list.
  kill -s "$signal" "$main"
  for pid in $(pgrep -P "$main"); do kill -s "$signal" "$pid" || true; done
  ;;
*)
  echo "usage: pgcluster.sh start | stop <dir> | down <dir> | up <dir> | freeze <dir> | thaw <dir>" >&2
  exit 2
  ;;
esac
