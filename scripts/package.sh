#!/usr/bin/env bash
# Makes the Debian package pictava-adjust_<version>_<arch>.deb with CPack,
# then checks it (scripts/check-package.sh).
#   scripts/package.sh             builds the program alone (Release) in
#                                  build-package/ and copies the package here
#   scripts/package.sh <build-dir> packages that build folder as it is (the
#                                  test command passes build/); the package
#                                  stays in it
# Install it with: sudo apt install ./pictava-adjust_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) reads the run-time dependencies off the program,
# which CPack finds with file; the rest serve the checks.
scripts/install-packages.sh dpkg-dev file lintian desktop-file-utils appstream

if [ $# -eq 0 ]; then
    build_dir=build-package
    # Debian's hardening flags; the build type gives the optimisation, and
    # the package carries no debug information.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
    cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    linker_flags=$(dpkg-buildflags --get LDFLAGS)
    PICTAVA_BUILD_TYPE=Release scripts/setup.sh "$build_dir" -DPICTAVA_BUILD_TESTS=OFF -DPICTAVA_BUILD_EXTRAS=OFF \
        "-DCMAKE_CXX_FLAGS=$cxx_flags" "-DCMAKE_EXE_LINKER_FLAGS=$linker_flags"
else
    build_dir=$1
    # Up to date already after the test command's build; this only makes sure.
    cmake --build "$build_dir"
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! (cd "$build_dir" && cpack -G DEB) >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
# "CPack: - package: /path/pictava-adjust_1.1_amd64.deb generated."
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log")
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    cat "$log" >&2
    echo "cpack named no package" >&2
    exit 1
fi

# The link host ships where this build cross-built it.
expect_host=0
[ -f "$build_dir/cross/pictava-linkhost.exe" ] && expect_host=1
PICTAVA_EXPECT_LINKHOST=$expect_host scripts/check-package.sh "$deb"

if [ $# -eq 0 ]; then
    cp "$deb" .
    deb=$(pwd)/$(basename "$deb")
fi
echo "Package: $deb"
