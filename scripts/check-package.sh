#!/usr/bin/env bash
# Checks a Debian package of the program without installing it: lintian,
# then its files unpacked into a scratch folder, the program run from there.
#   scripts/check-package.sh pictava-adjust_<version>_<arch>.deb
# Needs lintian, desktop-file-utils and appstream (scripts/package.sh
# installs them).
set -uo pipefail

deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# --help and --version need no display (a shell over ssh): none is given.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

indent() { sed 's/^/     /'; }

# check <name> <command...>: the command's output is shown when it fails.
check() {
    local name=$1 output
    shift
    if output=$("$@" 2>&1); then
        echo "ok   $name"
    else
        echo "FAIL $name"
        [ -n "$output" ] && indent <<<"$output"
        failures=$((failures + 1))
    fi
}

# Errors fail; warnings are shown and pass. As root (the test command on a
# fresh machine) lintian would complain of it first.
if lint=$(lintian --fail-on error --allow-root "$deb" 2>&1); then
    echo "ok   lintian finds no error"
else
    echo "FAIL lintian finds errors"
    failures=$((failures + 1))
fi
[ -n "$lint" ] && indent <<<"$lint"

dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
program=$root/usr/bin/pictava-adjust
share=$root/usr/share
manual=$share/man/man1/pictava-adjust.1.gz
desktop=$(find "$share/applications" -name '*.desktop' -print -quit 2>/dev/null)
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' -print -quit 2>/dev/null)

version_line() { [ "$("$program" --version)" = "pictava-adjust $version" ]; }
check "the unpacked program says its version, $version" version_line

# Every long option the program knows is in the manual page.
help_in_manual() {
    local help options option missing=0
    help=$("$program" --help) || return 1
    options=$(grep -oE -- '--[a-z][a-z-]+' <<<"$help" | sort -u)
    [ -n "$options" ] || { echo "no options in --help"; return 1; }
    for option in $options; do
        zcat "$manual" | sed 's/\\-/-/g' | grep -qF -- "$option" || { echo "the manual page lacks $option"; missing=1; }
    done
    return "$missing"
}
check "its --help answers, and the manual page has every option" help_in_manual

# Where the program looks from its own folder (PrintFileFolders).
print_files() {
    local name
    for name in clip.prn cutpos.prn gzksen2.tmp; do
        [ -s "$(dirname "$program")/../share/pictava-adjust/$name" ] || { echo "no $name in /usr/share/pictava-adjust"; return 1; }
    done
}
check "the print files are in /usr/share/pictava-adjust" print_files

# Where the program looks for the link host from its own folder, when the
# build had the cross compiler; the tests' stand-in libraries never ship.
link_host() {
    local host found
    host=$(dirname "$program")/../lib/pictava-adjust/pictava-linkhost.exe
    if [ "${PICTAVA_EXPECT_LINKHOST:-1}" = 1 ]; then
        [ "$(head -c 2 "$host" 2>/dev/null)" = MZ ] || { echo "no Windows program at /usr/lib/pictava-adjust/pictava-linkhost.exe"; return 1; }
    fi
    found=$(find "$root" -iname '*.dll')
    [ -z "$found" ] || { echo "libraries in the package: $found"; return 1; }
}
check "the link host is in /usr/lib/pictava-adjust, no library beside it" link_host

# The entry starts the program the package holds, with the icon it holds.
desktop_entry() {
    [ -n "$desktop" ] || { echo "no desktop entry"; return 1; }
    desktop-file-validate "$desktop" || return 1
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$root/usr/bin/$exec" ] || { echo "Exec=$exec is not in /usr/bin"; return 1; }
    [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || { echo "no icon $icon.svg"; return 1; }
}
check "the desktop entry validates, its program and icon are there" desktop_entry

metainfo_valid() {
    [ -n "$metainfo" ] || { echo "no metainfo"; return 1; }
    appstreamcli validate --no-net "$metainfo" || return 1
    grep -qF "<release version=\"$version\"" "$metainfo" || { echo "no release $version in the metainfo"; return 1; }
}
check "the metainfo validates and names this release" metainfo_valid

changelog_version() {
    zcat "$share/doc/pictava-adjust/changelog.gz" | head -n 1 | grep -qF "pictava-adjust ($version)"
}
check "the changelog's newest entry is $version" changelog_version

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of $(basename "$deb") failed"
    exit 1
fi
echo "Package checks: $(basename "$deb") is sound"
