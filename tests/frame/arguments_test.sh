#!/usr/bin/env bash
# The program's command line, run for real:
#   arguments_test.sh <pictava-adjust> <version>
set -u
program=$1
version=$2
out=$(mktemp)
err=$(mktemp)
# Without it Qt warns on standard error, which must hold only our own words.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$out" "$err" "$XDG_RUNTIME_DIR"' EXIT
failures=0

# expect <name> <exit code> <stream that holds the text> <text> -- <arguments...>
expect() {
    local name=$1 code=$2 stream=$3 text=$4
    shift 5
    "$program" "$@" >"$out" 2>"$err"
    local got=$?
    local holder=$out other=$err
    [ "$stream" = stderr ] && holder=$err other=$out
    if [ "$got" -ne "$code" ]; then
        echo "FAIL $name: exit code $got, expected $code"; failures=$((failures + 1))
    elif ! grep -qF -- "$text" "$holder"; then
        echo "FAIL $name: $stream lacks '$text'"; cat "$out" "$err"; failures=$((failures + 1))
    elif [ -s "$other" ]; then
        echo "FAIL $name: unexpected output on the other stream:"; cat "$other"; failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect "wrong argument" 2 stderr "Usage:" -- --bogus
expect "wrong model" 2 stderr "Unknown model '9999'" -- --model 9999
expect "help" 0 stdout "--factory-eeprom" -- --help
expect "version" 0 stdout "pictava-adjust $version" -- --version
exit $((failures > 0))
