#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over our sources.
#   scripts/tidy.sh            the UI-free rooms (about three minutes on 2 cores)
#   scripts/tidy.sh --all      every file under src/ (about ten minutes)
#   scripts/tidy.sh --changed  the files of src/ the last commit changed (what the test command runs)
#   scripts/tidy.sh FILE...    those files
# Needs only a configured tree (build-tidy/, no precompiled headers, which
# clang cannot read from gcc); nothing is built: no source of ours includes
# what moc makes (AUTOMOC compiles it apart), so clang needs none of it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--changed" ]; then
    mapfile -t files < <(git diff --name-only --diff-filter=d HEAD~1 HEAD -- 'src/*.cpp' 2>/dev/null || true)
    if [ ${#files[@]} -eq 0 ]; then
        echo "clang-tidy: no source file changed"
        exit 0
    fi
elif [ "${1:-}" = "--all" ]; then
    mapfile -t files < <(git ls-files 'src/*.cpp')
elif [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files 'src/link/*.cpp' 'src/platform/*.cpp' 'src/virtualprinter/*.cpp' \
        'src/printing/*.cpp' 'src/records/*.cpp' 'src/procedures/*.cpp')
fi
scripts/install-packages.sh clang-tidy
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICTAVA_PCH=OFF -DPICTAVA_BUILD_TESTS=OFF \
    -DPICTAVA_BUILD_EXTRAS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build-tidy --quiet 2>/dev/null
echo "clang-tidy: ${#files[@]} files clean"
