#!/usr/bin/env bash
# Sets up the machine, builds the test configuration and runs every test; then builds the fuzz targets and
# runs each one briefly (VANTOR_FUZZ_SECONDS, default 3), so that they keep building and keep their seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh test
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build/test --output-on-failure -j "${VANTOR_JOBS:-$(nproc)}" "$@"
bash scripts/fuzz.sh "${VANTOR_FUZZ_SECONDS:-3}"
