#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then
# configures and builds into the given folder.
#   scripts/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          libcli11-dev nlohmann-json3-dev fonts-dejavu-core clang-format libqt6sql6-sqlite libqt6sql6-psql
          poppler-utils ${PICTAVA_EXTRA_PACKAGES:-})
scripts/install-packages.sh "${packages[@]}"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${PICTAVA_BUILD_TYPE:-Debug} "$@" >/dev/null
cmake --build "$build_dir"
