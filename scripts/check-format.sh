#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what clang-format makes of it
# (.clang-format at the top). With --fix it formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
# New files count before they are added, so --fix leaves nothing for the check.
mapfile -t files < <(git ls-files --cached --others --exclude-standard 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/pictava-format.log; then
    grep -E "^[^ ].*(error|warning)" /tmp/pictava-format.log | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    echo "Run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "Formatting: all ${#files[@]} files as clang-format makes them"
