#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing (as root, or
# through sudo). A package of another architecture (wine32:i386) adds that
# architecture to dpkg first.
#   scripts/install-packages.sh package...
set -euo pipefail

missing=()
architectures=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    if [[ $package == *:* ]]; then
        architectures+=("${package##*:}")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    for architecture in "${architectures[@]}"; do
        if [ "$architecture" != "$(dpkg --print-architecture)" ] \
            && ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
            "${sudo_cmd[@]}" dpkg --add-architecture "$architecture"
        fi
    done
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
