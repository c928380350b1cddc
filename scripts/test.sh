#!/usr/bin/env bash
# Builds and runs every test: once in the normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; packages the normal build.
#   scripts/test.sh            both builds
#   scripts/test.sh --quick    the normal build only
set -euo pipefail
cd "$(dirname "$0")/.."

# The link host's tests run the 32-bit host and its stand-in libraries
# under wine: the cross compiler builds them, wine32 runs them (wine64
# alone would run the host silently with exit code 0).
scripts/install-packages.sh wine wine32:i386 g++-mingw-w64-i686-posix
# One wine server for the whole run, in a fresh prefix of its own, so no
# test pays its start and none is left running.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/pictava-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all
stop_wine() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}

# The service history's tests run once more against PostgreSQL: a private
# server from Debian's packages, a fresh cluster in a temporary folder, run
# as an unprivileged user, listening only on a Unix socket in that folder.
scripts/install-packages.sh postgresql
pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/pictava-postgres.XXXXXX")
as_pg_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}
[ "$(id -u)" -eq 0 ] && chown postgres: "$pg_dir"
stop_postgres() {
    as_pg_user "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$pg_dir"
}
stop_all() {
    stop_postgres
    stop_wine
}
trap stop_all EXIT
as_pg_user "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U pictava --no-sync >/dev/null
as_pg_user "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
    -o "-k $pg_dir -c listen_addresses= -F" start >/dev/null
export PICTAVA_HISTORY_POSTGRES="postgresql://pictava@localhost/postgres?host=$pg_dir"

# The prefix is made (about 10 s, mostly waiting) while the first build
# compiles; its tests wait for it.
wineserver -p
wineboot -i >/dev/null 2>&1 &
wine_boot=$!

run_tests() {
    local dir=$1
    shift
    scripts/setup.sh "$dir" "$@"
    if [ -n "$wine_boot" ]; then
        wait "$wine_boot" || true
        wine_boot=
    fi
    ctest --test-dir "$dir" --output-on-failure -j2
}

# Warnings in our code fail the build here (and so in CI). Line tables
# only (-g1): stack traces keep their files and lines, and the builds take
# a quarter less time.
debug_flags=-DCMAKE_CXX_FLAGS_DEBUG=-g1
# Each target's files compiled in batches: two builds from nothing take
# about two fifths less time (cmake/unityskips.cmake lists the files that
# compile alone).
unity=-DPICTAVA_UNITY=ON
# Where wine is installed the hosted-link tests must run, not skip.
PICTAVA_REQUIRE_WINE=1 run_tests build -DPICTAVA_WERROR=ON "$debug_flags" "$unity"
# The Debian package of that build (stripped in the package), checked with
# lintian and run unpacked; a Release build of its own would take minutes.
scripts/package.sh build
# Every C++ file of ours as clang-format makes it (setup.sh installed it).
scripts/check-format.sh
# The fault-finding checks of .clang-tidy on what the last commit changed
# (scripts/tidy.sh --all runs them over everything).
scripts/tidy.sh --changed
if [ "${1:-}" != "--quick" ]; then
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests build-asan -DPICTAVA_SANITIZE=ON -DPICTAVA_WERROR=ON -DPICTAVA_BUILD_EXTRAS=OFF "$debug_flags" "$unity"
fi
