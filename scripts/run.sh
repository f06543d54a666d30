#!/usr/bin/env bash
# Sets up, builds and starts Orvella. Extra arguments go to CMake (-DORVELLA_API_DOMAIN=...).
#
# Without a server address the program is built for the demo server: the fixture server
# (build/tests/tools/orvella_dev_server with tests/data/dev_server.json and the files of
# tests/data/dev_server.d/), which this script starts on 127.0.0.1, port $ORVELLA_DEMO_PORT
# (18080 unless set), and stops when the program ends. Another port changes the server address the
# program is built with, which recompiles one file. With -DORVELLA_API_DOMAIN=... the
# program runs against that server and no demo server is started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVELLA_BUILD_DIR:-$root/build}

demo=true
for arg in "$@"; do
  case "$arg" in
    -DORVELLA_API_DOMAIN=* | -DORVELLA_API_DOMAIN:*=*) demo=false ;;
  esac
done

# Only what this script runs: the program (which brings its PDF helper) and the demo server.
if [ "$demo" = false ]; then
  ORVELLA_BUILD_TARGETS="Orvella" bash "$root/scripts/build.sh" "$@"
  exec "$build/host/Orvella"
fi

port=${ORVELLA_DEMO_PORT:-18080}
port_taken() {
  # A connection that opens means something already listens there.
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
if port_taken "$port"; then
  echo "run.sh: port $port on 127.0.0.1 is already taken, so the demo server cannot start there." >&2
  echo "run.sh: stop what listens on it, or choose another port: ORVELLA_DEMO_PORT=18081 bash scripts/run.sh" >&2
  exit 1
fi

ORVELLA_BUILD_TARGETS="Orvella orvella_dev_server" \
  bash "$root/scripts/build.sh" "-DORVELLA_API_DOMAIN=http://127.0.0.1:$port/" "$@"
server="$build/tests/tools/orvella_dev_server"
if [ ! -x "$server" ]; then
  echo "run.sh: $server was not built (the demo server is built with the tests, -DORVELLA_BUILD_TESTS=ON)." >&2
  exit 1
fi

log=$(mktemp -t orvella-demo-server.XXXXXX)
"$server" "$root/tests/data/dev_server.json" "$port" >"$log" 2>&1 &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$log"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Until it listens, or says why it cannot.
for _ in $(seq 1 100); do
  grep -q '^listening on ' "$log" && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run.sh: the demo server did not start:" >&2
    sed 's/^/  /' "$log" >&2
    if grep -q 'cannot listen' "$log"; then
      echo "run.sh: port $port is taken; choose another one: ORVELLA_DEMO_PORT=18081 bash scripts/run.sh" >&2
    fi
    exit 1
  fi
  sleep 0.1
done
echo "run.sh: demo server on http://127.0.0.1:$port/ (sign in with demo@orvella.test and demo1234)"

"$build/host/Orvella"
