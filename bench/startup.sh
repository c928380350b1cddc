#!/usr/bin/env bash
# How long the connection window takes to appear against a bare Qt window,
# and the memory peak with the main window open against the bare window.
# Each figure is the median of 10 runs, all in one run of this script.
#   bench/startup.sh [build-dir]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build}/bench/pictava-startup
runs=10

if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if command -v xvfb-run >/dev/null; then
        exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$0" "$@"
    fi
    export QT_QPA_PLATFORM=offscreen
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() { # mode -> "milliseconds kib" per run
    local mode=$1 start end kib
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        kib=$("$tool" "$mode")
        end=$(date +%s%N)
        echo "$(( (end - start) / 1000000 )) $kib"
    done
}

"$tool" bare >/dev/null # warm the file cache
bare=$(measure bare)
program=$(measure program)
main=$(measure main)

bare_ms=$(cut -d' ' -f1 <<<"$bare" | median)
program_ms=$(cut -d' ' -f1 <<<"$program" | median)
bare_kib=$(cut -d' ' -f2 <<<"$bare" | median)
main_kib=$(cut -d' ' -f2 <<<"$main" | median)

echo "bare Qt window shown:        ${bare_ms} ms, peak ${bare_kib} KiB"
echo "connection window shown:     ${program_ms} ms"
echo "main window open:            peak ${main_kib} KiB"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "start-up ratio:              %.2f\n", p / b }'
awk -v m="$main_kib" -v b="$bare_kib" 'BEGIN { printf "memory ratio (main / bare):  %.2f\n", m / b }'
# The service history's item, chosen on the main window: its first show.
history_ms=$(for _ in $(seq "$runs"); do "$tool" history; done | median)
echo "Service history first shown: ${history_ms} ms (panel built, painted)"
