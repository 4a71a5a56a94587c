#!/usr/bin/env bash
# Builds the host and runs the game headless from the intro scene. Arguments go to the host,
# e.g. `bash scripts/run.sh --seconds 30 --data ./pawlings-data`.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh" --target pawlings
build=${PAWLINGS_BUILD_DIR:-$root/build}
exec "$build/app/pawlings" --content "$root/content" "$@"
