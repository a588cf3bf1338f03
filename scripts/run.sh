#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display exists, else headless.
# Extra arguments go to the game, e.g. scripts/run.sh --frames 600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/game" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/game" --target marivane
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless "${args[@]}")
fi
exec "$root/build/game/app/marivane" "${args[@]}"
