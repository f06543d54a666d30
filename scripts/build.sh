#!/usr/bin/env bash
# Configures and builds the project into build/ (or $ORVELLA_BUILD_DIR). Builds every target,
# or only those named in $ORVELLA_BUILD_TARGETS (space-separated) and what they need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELLA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ORVELLA_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
targets=()
if [ -n "${ORVELLA_BUILD_TARGETS:-}" ]; then
  read -r -a names <<<"$ORVELLA_BUILD_TARGETS"
  targets=(--target "${names[@]}")
fi
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
