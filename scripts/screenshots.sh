#!/usr/bin/env bash
# Writes a PNG of every built screen in both idioms, OUTDIR/<screen>-tablet.png and OUTDIR/<screen>-phone.png,
# at two pixels per point, with the release build (built first when it is out of date). The snapshots are
# drawn off screen: no display is needed. The contact sheets `stomps` and `amps` hold every stomp and amp panel;
# `studio` is the main screen with the studio open on the arrangement and its channel strip, `projects` the
# studio's projects screen over it, `recorder` the studio's tape recorder page, `mixer` the studio on its mixer
# (the tablet's volumes page, the phone's strips), `masterfx` on its master effects, `drums` the drum screen,
# `tuner` the precision tuner screen on its studio panel, `presets` the presets panel with its favourites strip,
# `menu` the global menu over the main screen on its home page, `looper` the looper page, `songplayer` the song
# player's page, `tools` the tools page with the metronome's controls.
#   scripts/screenshots.sh OUTDIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/screenshots.sh OUTDIR" >&2
  exit 2
fi
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
bash scripts/build.sh release
for idiom in tablet phone; do
  build/release/cli/vantor app --screenshots "$out" --idiom "$idiom"
done
