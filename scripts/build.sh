#!/usr/bin/env bash
# Configures and builds one configuration: release (default) or test.
#   release: -O2, the command-line front and the benchmarks, in build/release
#   test:    AddressSanitizer + UndefinedBehaviorSanitizer, the tests, in build/test; line tables only
#            (-g1): the sanitizers' reports name file and line, and the build takes under half the disk
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DVANTOR_SANITIZE=OFF -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON -DVANTOR_WERROR=ON) ;;
  test)    flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVANTOR_SANITIZE=ON -DVANTOR_TESTS=ON -DVANTOR_BENCH=OFF -DVANTOR_WERROR=ON) ;;
  *) echo "build: unknown configuration '$config' (release or test)" >&2; exit 2 ;;
esac
jobs=${VANTOR_JOBS:-$(nproc)}
cmake -S . -B "build/$config" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$config" -j "$jobs"
