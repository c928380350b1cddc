#!/usr/bin/env bash
# Runs each fuzz target with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) for a bounded time, at low priority, and
# prints executions and coverage per target.
#   scripts/fuzz.sh [seconds per target] [target...]   default: 600 s, every target
#   scripts/fuzz.sh --minimise [target...]             rewrite fuzz/corpus/<target> from what the runs found
#                                                      (PICTAVA_FUZZ_CORPUS_FILES inputs at most, default 40)
# PICTAVA_FUZZ_SECONDS sets the default time, PICTAVA_FUZZ_JOBS runs that
# many fuzzing processes per target (default 1).
#
# It builds in build-fuzz/ (the fuzz drivers only, no Qt), writes starting
# inputs made by our own writers to build-fuzz/seeds/, keeps what each run
# finds in build-fuzz/work/<target>/ for the next run, and puts inputs that
# break a rule in build-fuzz/crashes/<target>/. Such an input belongs in
# fuzz/regressions/<target>/ with its fix (see the README there).
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(datachannel eepromfile hexparsers backupfile)
minimise=false
if [ "${1:-}" = "--minimise" ]; then
    minimise=true
    shift
fi
seconds=${PICTAVA_FUZZ_SECONDS:-600}
if ! $minimise && [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
jobs=${PICTAVA_FUZZ_JOBS:-1}

# The fuzz build's own packages; the test command does not need them.
clang_version=${PICTAVA_CLANG_VERSION:-14}
packages=(cmake ninja-build "clang-$clang_version" "libclang-rt-$clang_version-dev")
scripts/install-packages.sh "${packages[@]}"

build=build-fuzz
CC=clang-$clang_version CXX=clang++-$clang_version \
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g" \
    -DPICTAVA_FUZZ=ON -DPICTAVA_BUILD_TESTS=OFF -DPICTAVA_BUILD_PROGRAM=OFF >/dev/null
nice cmake --build "$build" -j2
nice "$build/fuzz/pictava-fuzzseeds" "$build/seeds"

# Longest input per target: a stream of a few sheets (longer seeds are read
# from their start); the files a little over their own sizes.
max_len() {
    case $1 in
        datachannel) echo 16384 ;;
        *) echo 1024 ;;
    esac
}

# Folders that exist, of those given.
existing() {
    for folder in "$@"; do
        [ -d "$folder" ] && echo "$folder"
    done
}

if $minimise; then
    # Edges only (no hit counts): the smallest set that covers every edge
    # found, then the few dozen of it that cover the most.
    most=${PICTAVA_FUZZ_CORPUS_FILES:-40}
    for target in "${targets[@]}"; do
        merged=$(mktemp -d)
        empty=$(mktemp -d)
        mapfile -t from < <(existing "fuzz/corpus/$target" "$build/seeds/$target" "$build/work/$target")
        fuzzer=("$build/fuzz/pictava-fuzz-$target" -merge=1 -use_counters=0 -max_len="$(max_len "$target")")
        nice "${fuzzer[@]}" "$merged" "${from[@]}" >"$build/merge-$target.log" 2>&1
        nice "${fuzzer[@]}" -merge_control_file="$build/merge-$target.control" "$empty" "$merged" \
            >>"$build/merge-$target.log" 2>&1
        rm -rf "fuzz/corpus/$target"
        mkdir -p "fuzz/corpus/$target"
        awk -v most="$most" -v least=4 -f fuzz/pickcorpus.awk "$build/merge-$target.control" |
            while read -r input; do cp "$input" "fuzz/corpus/$target/"; done
        rm -rf "$merged" "$empty"
        echo "$target: $(ls "fuzz/corpus/$target" | wc -l) inputs in fuzz/corpus/$target"
    done
    exit 0
fi

summary=()
for target in "${targets[@]}"; do
    work="$build/work/$target"
    crashes="$build/crashes/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$work" "$crashes"
    mapfile -t read_from < <(existing "fuzz/corpus/$target" "$build/seeds/$target" "fuzz/regressions/$target")
    echo "== $target: $seconds s"
    # The time and memory ceilings of the code under test, with room: an
    # input that needs more is a fault.
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
    status=0
    nice -n 19 "$build/fuzz/pictava-fuzz-$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -malloc_limit_mb=512 -max_len="$(max_len "$target")" "${parallel[@]}" \
        -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "${read_from[@]}" >"$log" 2>&1 || status=$?
    if [ "$jobs" -gt 1 ]; then
        cat fuzz-*.log >>"$log" 2>/dev/null && rm -f fuzz-*.log
    fi
    runs=$(grep -E "^stat::number_of_executed_units" "$log" | awk '{s += $2} END {print s + 0}')
    done_line=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1)
    cov=$(echo "$done_line" | sed -nE 's/.* cov: ([0-9]+).*/\1/p')
    ft=$(echo "$done_line" | sed -nE 's/.* ft: ([0-9]+).*/\1/p')
    # Crashes, leaks, timeouts and running out of memory fail; a slow unit
    # (over 10 s, which a loaded machine alone can cause) is only reported.
    found=$(find "$crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) |
        wc -l)
    slow=$(find "$crashes" -type f -name 'slow-unit-*' | wc -l)
    summary+=("$(printf '%-12s %6s s %12s runs %7s edges %7s features %4s crashes %4s slow' \
        "$target" "$seconds" "$runs" "${cov:-?}" "${ft:-?}" "$found" "$slow")")
    if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
        echo "$target: stopped with status $status; see $log and $crashes"
    fi
done
echo
printf '%s\n' "${summary[@]}"
