#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run, test and benchmark.
# Idempotent: quiet and quick when everything is already present. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins libgl-dev libvulkan-dev libxkbcommon-dev
  qt6-svg-dev qt6-charts-dev qt6-connectivity-dev qt6-multimedia-dev qt6-pdf-dev qt6-webengine-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-image-formats-plugins qt6-wayland
  qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev libzip-dev zlib1g-dev libzxing-dev qtkeychain-qt6-dev
  libbenchmark-dev libharfbuzz-dev
  fonts-manrope fonts-league-spartan fonts-noto-core fonts-dejavu-core fonts-gfs-didot fonts-inter
  fonts-noto-color-emoji fonts-droid-fallback fonts-nanum fonts-symbola
  xvfb xauth poppler-utils python3 locales
  qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup.sh: must run as root or with sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi

echo "setup.sh: installing ${#missing[@]} package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup.sh: done"
