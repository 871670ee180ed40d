#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time.
#   bash scripts/fuzz.sh [seconds per target, default 60] [ctest regex]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
filter=${2:-.}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DVANTOR_FUZZ=ON -DVANTOR_FUZZ_SECONDS="$seconds" -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF -DVANTOR_SANITIZE=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"
ctest --test-dir build/fuzz -L fuzz -R "$filter" --output-on-failure
