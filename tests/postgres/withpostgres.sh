#!/usr/bin/env bash
# Runs a command inside a throw-away PostgreSQL 15 cluster: pg_virtualenv
# (Debian's postgresql-common) makes it in a temporary folder (-t, also as
# root), exports PGHOST, PGPORT, PGUSER, PGPASSWORD, PGDATABASE and
# PGVERSION, runs the command, and drops the cluster. Without pg_virtualenv
# or the server the test fails, loudly: a suite without its database is
# never green.
set -uo pipefail
missing=()
command -v pg_virtualenv >/dev/null || missing+=(postgresql-common)
[ -x /usr/lib/postgresql/15/bin/postgres ] || missing+=(postgresql-15)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: the PostgreSQL tests need ${missing[*]}: bash scripts/install-deps.sh test" >&2
    exit 1
fi
exec pg_virtualenv -t -v 15 "$@"
