#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
set -eu
# Peers of the raster formats in the interoperability tests.
peers=(python3-pil pngcheck)
pkgs=(build-essential cmake pkg-config qt6-base-dev qt6-qpa-plugins libpng-dev zlib1g-dev libgtest-dev libgmock-dev
      libbenchmark-dev libgif-dev nettle-dev nlohmann-json3-dev fonts-noto-cjk qt6-translations-l10n xvfb xauth xdotool imagemagick
      zstd python3-pil time
      xclip
      libxcb1-dev libxcb-shm0-dev libxcb-xfixes0-dev libxcb-randr0-dev libxcb-composite0-dev libxcb-shape0-dev libxcb-keysyms1-dev
      shared-mime-info desktop-file-utils libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg)
missing=()
for p in "${pkgs[@]}" "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
