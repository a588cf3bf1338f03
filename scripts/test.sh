#!/usr/bin/env bash
# Checks the code style, then builds and runs every test through CTest: the sanitised
# test build, the fuzz targets' smoke runs (clang, libFuzzer) and the release build's
# benchmark smoke runs, then checks that the release build has none of the debug tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

# One style, kept by .clang-format: a file that drifts fails the run before anything builds.
(cd "$root" && find platform game app tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror)

cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DMARIVANE_TESTS=ON -DMARIVANE_SANITIZE=ON
cmake --build "$root/build/test" -j "$jobs"
ctest --test-dir "$root/build/test" -j "$jobs" --output-on-failure --timeout 300

cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMARIVANE_FUZZ=ON
cmake --build "$root/build/fuzz" -j "$jobs" --target fuzzers
ctest --test-dir "$root/build/fuzz" -j "$jobs" --output-on-failure --timeout 300

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMARIVANE_BENCH=ON -DMARIVANE_DEBUG_BUILD=OFF
cmake --build "$root/build/release" -j "$jobs"
ctest --test-dir "$root/build/release" -j "$jobs" --output-on-failure --timeout 300

# The debug tools are compiled out of the release build: its binary names none of their
# components, while the debug build's names them all (so a renamed tool cannot make the
# check pass by itself), and the release game still starts on the launch scene, whose
# debug button names a component it does not have (no sound device needed).
debug_tools=(PopupDebugNavigation DebugNavigation DebugLibrary DebugToolBar testDownload
  NarrativeDebugPanel NarrativeVarsDebugView DebugVarChange)
for tool in "${debug_tools[@]}"; do
  if ! grep -aq "$tool" "$root/build/test/app/marivane"; then
    echo "the debug build lacks the debug tool $tool" >&2
    exit 1
  fi
  if grep -aq "$tool" "$root/build/release/app/marivane"; then
    echo "the release build carries the debug tool $tool" >&2
    exit 1
  fi
done
release_run=$(mktemp -d)
trap 'rm -rf "$release_run"' EXIT
SDL_AUDIODRIVER=dummy "$root/build/release/app/marivane" --headless --frames 30 --scene 1_Launch \
  --data-dir "$release_run/data" --cache-dir "$release_run/cache" --cloud-dir "$release_run/cloud"
echo "release build: no debug tools"
