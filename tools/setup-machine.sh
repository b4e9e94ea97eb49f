#!/usr/bin/env bash
# Installs everything the two builds and the Wine test runs need, from Debian's packages only.
# Idempotent: when every package is present and the locale exists it only checks and returns.
set -euo pipefail

SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"

PKGS_HOST="g++ cmake ninja-build googletest libbenchmark-dev dpkg-dev xz-utils"
PKGS_CROSS="g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-tools binutils-mingw-w64-i686"
PKGS_FUZZ="clang-14 libclang-rt-14-dev"
PKGS_WINE="wine wine32:i386 libwine-dev:i386 xvfb xauth fonts-wqy-microhei fonts-wine locales x11-utils imagemagick"
# The picture generator (Pillow and its two fonts), the help compiler and its lister, iconv.
PKGS_ASSETS="python3 python3-pil fonts-dejavu-core fonts-wqy-microhei fp-utils libc-bin"
# The README's picture (tools/screenshot.sh): a compositing manager that shows translucent windows
# and the tool that gives it a desktop colour to paint beneath them.
PKGS_PICTURE="xcompmgr hsetroot"

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
    NEED_UPDATE=1
fi
for p in $PKGS_HOST $PKGS_CROSS $PKGS_FUZZ $PKGS_WINE $PKGS_ASSETS $PKGS_PICTURE; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# TinyXML comes from Debian's source package, so deb-src entries must exist.
ensure_deb_src() {
    local f=/etc/apt/sources.list.d/debian.sources
    if [ -f "$f" ] && ! grep -q '^Types:.*deb-src' "$f"; then
        $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
        NEED_UPDATE=1
    elif [ ! -f "$f" ] && [ -f /etc/apt/sources.list ] && ! grep -q '^deb-src' /etc/apt/sources.list; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee -a /etc/apt/sources.list >/dev/null
        NEED_UPDATE=1
    fi
}
ensure_deb_src

if [ ${#missing[@]} -gt 0 ] || [ -n "${NEED_UPDATE:-}" ]; then
    $SUDO apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine's ANSI code page follows the locale; an ungenerated zh_CN.UTF-8 silently gives 1252.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
    $SUDO sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
echo "setup: machine ready"
