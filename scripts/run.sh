#!/usr/bin/env bash
# Sets up, builds and starts Orvella. Extra arguments go to CMake (-DORVELLA_API_DOMAIN=...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELLA_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" "$@"
exec "$build/host/Orvella"
