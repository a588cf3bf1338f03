#!/usr/bin/env bash
# Builds and runs every test through CTest: the sanitised test build, the fuzz
# targets' smoke runs (clang, libFuzzer) and the release build's benchmark smoke runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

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
