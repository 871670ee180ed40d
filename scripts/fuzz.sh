#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz, writes their seed corpus with the resource builder
# and runs each one for a bounded time (seconds, default 20):   bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF \
  -DVANTOR_BENCH=OFF -DVANTOR_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzz_pak_reader fuzz_ir_wav_reader fuzz_corpus \
  fuzz_audio_wav_reader fuzz_aiff_reader fuzz_m4a_reader
ctest --test-dir build/fuzz -L fuzz --output-on-failure
