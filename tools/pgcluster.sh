#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests labelled "server".
#
#   tools/pgcluster.sh start        makes a cluster in a new temporary folder,
#                                   starts it on a Unix socket there (no TCP)
#                                   and prints the lines that tell the tests
#                                   where it is (eval them)
#   tools/pgcluster.sh stop <dir>   stops it and deletes the folder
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

server_user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  if getent passwd postgres >/dev/null; then server_user=postgres; else server_user=nobody; fi
fi

case "${1:-}" in
start)
  bin=$(bindir) || { echo "PostgreSQL is not installed (no initdb and pg_ctl found)" >&2; exit 3; }
  dir=$(mktemp -d "${TMPDIR:-/tmp}/lumo-pg.XXXXXX")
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
  if ! as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o \
        "-k $dir -c listen_addresses='' -p 5432 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null; then
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1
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
*)
  echo "usage: pgcluster.sh start | stop <dir>" >&2
  exit 2
  ;;
esac
