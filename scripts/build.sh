#!/usr/bin/env bash
# Configures and builds the project into $PAWLINGS_BUILD_DIR (default build/).
# PAWLINGS_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh"
build=${PAWLINGS_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DPAWLINGS_SANITIZE="${PAWLINGS_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" "$@"
