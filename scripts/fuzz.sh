#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz, writes their seed corpus with the resource builder
# and runs each one for a bounded time (seconds, default 20):   bash scripts/fuzz.sh [seconds]
# The libraries the rig target links are built with the sanitizers and the fuzzer's coverage too.
# VANTOR_JOBS sets the number of parallel build jobs and fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${VANTOR_JOBS:-$(nproc)}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DVANTOR_SANITIZE=ON -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF -DVANTOR_WERROR=ON \
  -DVANTOR_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_pak_reader fuzz_ir_wav_reader fuzz_corpus \
  fuzz_audio_wav_reader fuzz_aiff_reader fuzz_flac_reader fuzz_ogg_reader fuzz_mp3_reader fuzz_m4a_reader \
  fuzz_rig fuzz_preset_file fuzz_xml_utils fuzz_xml_chunk fuzz_project_file fuzz_settings_file fuzz_upload_body
ctest --test-dir build/fuzz -L fuzz -j "$jobs" --output-on-failure
