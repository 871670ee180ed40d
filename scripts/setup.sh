#!/usr/bin/env bash
# Installs everything the build and the tests need from Debian packages.
# Non-interactive and idempotent: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  juce-modules-source
  libasound2-dev libjack-jackd2-dev jackd2
  libfreetype-dev libx11-dev libcurl4-gnutls-dev libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev
  libexpat1-dev libminizip-dev zlib1g-dev libicu-dev
  libfftw3-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  # The application window: the X libraries JUCE loads when it opens one, the screens' one font, and the
  # virtual display, X input and window pictures the real-window test drives and reads it with.
  libx11-6 libxext6 fonts-dejavu-core
  xvfb xauth xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Runs one step with its output kept in a log: one line when it works, the log when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
step() {
  local what=$1
  shift
  echo "setup: $what"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: failed: $what" >&2
    exit 1
  fi
}

# jackd2 asks about real-time priority at install time; answer no.
step "answering the package questions" sh -c \
  "echo 'jackd2 jackd/tweak_rt_limits boolean false' | $SUDO debconf-set-selections"
step "updating the package lists" $SUDO apt-get update -q
step "installing ${missing[*]}" $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
