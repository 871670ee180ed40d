#!/usr/bin/env bash
# Sets up the machine, builds the release configuration and runs the
# command-line front with the given arguments (default: demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
[ $# -gt 0 ] || set -- demo
exec build/release/cli/vantor "$@"
