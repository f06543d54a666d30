#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI's verdict).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELLA_BUILD_DIR:-$root/build-bench}
ORVELLA_BUILD_DIR=$build ORVELLA_BUILD_TYPE=Release bash "$root/scripts/build.sh" -DORVELLA_BUILD_TESTS=OFF
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
