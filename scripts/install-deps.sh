#!/usr/bin/env bash
# Installs the Debian packages lumashow needs to build, test and run.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 libgl-dev qt6-svg-dev qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev file libxml2-utils shared-mime-info libglib2.0-bin
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools
  libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool imagemagick xdg-utils
  qt6-image-formats-plugins libimage-exiftool-perl
  clang libclang-rt-14-dev
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
