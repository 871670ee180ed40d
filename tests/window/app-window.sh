#!/usr/bin/env bash
# The application window for real: `vantor app` under a virtual X display, found and driven by X input as
# a user's desktop would drive it, with a user folder of its own.
#   app-window.sh VANTOR [SEND_CC]
# SEND_CC, the tests' MIDI controller, learns a knob from a virtual sequencer port where the machine has an
# ALSA sequencer; without one the learn is started and cancelled by hand only.
set -euo pipefail
vantor=$(realpath "$1")
if [ "${2:-}" != "--inside" ] && [ -n "${2:-}" ]; then export SEND_CC=$(realpath "$2"); fi

fail() {
  echo "app-window: $*" >&2
  exit 1
}

# The X part, run inside the virtual display.
if [ "${2:-}" = "--inside" ]; then
  log=$VANTOR_HOME/app.log

  # Starts `vantor app ARGS...` in the background; its process in $app, its window in $window.
  open_app() {
    "$vantor" app "$@" >"$log" 2>&1 &
    app=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vantor$' | head -1) ||
      fail "no window named Vantor within 60 s (vantor app $*): $(cat "$log")"
  }
  # Waits for the app to end by itself and checks it ended well; up to 60 s, as the sanitizers' checks at
  # exit take a loaded machine long.
  expect_clean_exit() {
    local what=$1 code=0
    for _ in $(seq 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$app" 2>/dev/null; then
      kill -KILL "$app"
      fail "$what did not end the app within 60 s: $(cat "$log")"
    fi
    wait "$app" || code=$?
    [ "$code" -eq 0 ] || fail "$what ended the app with code $code: $(cat "$log")"
  }
  size_of() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
  }

  # The window's picture as the X server holds it, into a file.
  picture() {
    xwd -id "$window" -silent >"$1"
  }
  # The colour at X Y of a picture, as rrggbb: the pixels are 32 bits (blue, green, red, unused) on this
  # server.
  colour_at() {
    local file=$1 x=$2 y=$3
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 "$file" | tr -d ' '; }
    [ "$(field 7)" = 0 ] && [ "$(field 11)" = 32 ] || fail "the picture's pixels are not 32-bit, blue first"
    od -An -tx1 -j $(($(field 0) + 12 * $(field 19) + y * $(field 12) + 4 * x)) -N3 "$file" |
      awk '{ print $3 $2 $1 }'
  }
  # The pixels of a rectangle X Y W H of a picture, as hex.
  region_of() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 row
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 "$file" | tr -d ' '; }
    local start=$(($(field 0) + 12 * $(field 19))) line=$(field 12)
    for row in $(seq "$y" $((y + h - 1))); do
      od -An -tx1 -v -j $((start + row * line + 4 * x)) -N $((4 * w)) "$file"
    done
  }
  # The loudest sample of a 16-bit WAV file.
  level_of() {
    od -An -v -td2 -j 44 "$1" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
  }
  # Waits until the picture stays the same (animations and momentum over), into a file: the same over three
  # looks half a second apart, as on a loaded machine the message thread can stall an animation for one.
  still_picture() {
    local out=$1 same=0
    picture "$out"
    for _ in $(seq 60); do
      sleep 0.5
      picture "$out.next"
      if cmp -s "$out" "$out.next"; then
        same=$((same + 1))
        if [ $same -ge 2 ]; then
          rm "$out.next"
          return
        fi
      else
        same=0
        mv "$out.next" "$out"
      fi
    done
    fail "the window never stood still"
  }

  # Ctrl-Q closes the app. JUCE may drop a key pressed in the first moments of a window, so the key is
  # pressed again each second, as a user would.
  quit_app() {
    xdotool windowfocus --sync "$window"
    for _ in $(seq 10); do
      xdotool key ctrl+q
      sleep 1
      kill -0 "$app" 2>/dev/null || break
    done
    expect_clean_exit "Ctrl-Q"
  }
  # Runs a case and says how long it took, so that a run which ran out of time shows where.
  timed() {
    local start=$SECONDS
    "$@"
    echo "app-window: ${1%_case} passed in $((SECONDS - start)) s" >&2
  }
  click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
  }
  # A press held for 2.5 s, well past the 1.5 s that starts a learn even when a loaded window sees it late.
  hold_at() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 2.5
    xdotool mouseup 1
  }
  # A press at X Y, made again (as a user would) while the window still looks as in the last picture, whose
  # file is in $last; the window afterwards into the file NAME.xwd, which becomes the last picture. A press
  # that changes nothing fails with the text given, or a plain one.
  press() {
    for _ in $(seq 5); do
      click_at "$1" "$2"
      still_picture "$VANTOR_HOME/$3.xwd"
      cmp -s "$last" "$VANTOR_HOME/$3.xwd" || break
    done
    cmp -s "$last" "$VANTOR_HOME/$3.xwd" && fail "${4:-the press at $1 $2 ($3) changed nothing on the window}"
    last=$VANTOR_HOME/$3.xwd
  }
  # A metronome's beeps of HZ (440 unless given) into both of the app's inputs, its process in $tone: ten a
  # second, each 80 ms long; with "held", a tone held as a string is, for a tuner, whose reading the beeps'
  # silences clear: one beep a second, 999 ms long without a fade (the metronome's shortest silence).
  play_tone() {
    local beat=(-b 600 -D 80)
    [ "${2:-}" = held ] && beat=(-b 60 -D 999 -a 0 -d 0)
    jack_metro -n tone "${beat[@]}" -f "${1:-440}" >/dev/null 2>&1 &
    tone=$!
    sleep 1
    local beeps input
    beeps=$(jack_lsp tone: | head -1)
    for input in $(jack_lsp JUCEJack:in); do jack_connect "$beeps" "$input"; done
  }
  # The cabinet screen, for a user of its own (the default amp, whose cabinet button stands at 670, 450): the
  # button slides the cabinet in, the second microphone's capsule over the bottom right cone at 626, 283 and
  # its stand's pole at 792 below it. A drag sideways on the microphone moves it across its cone, a drag down
  # on the pole takes it away from the speaker, and the cabinet selector's carousel picks the second row's
  # front cabinet, whose name the selector then shows. Closing the window keeps all three in the project.
  cabinet_case() {
    local home=$VANTOR_HOME
    export VANTOR_HOME=$home/cabinet
    mkdir -p "$VANTOR_HOME"
    local at
    open_app
    past_splash amp
    press 670 450 cab "the amp's cabinet button showed no cabinet"
    xdotool mousemove --window "$window" 626 283 mousedown 1
    for at in $(seq 630 6 660); do
      xdotool mousemove --window "$window" "$at" 283
      sleep 0.03
    done
    xdotool mouseup 1
    still_picture "$VANTOR_HOME/across.xwd"
    cmp -s "$VANTOR_HOME/cab.xwd" "$VANTOR_HOME/across.xwd" && fail "the microphone did not move under the drag"
    xdotool mousemove --window "$window" 792 310 mousedown 1
    for at in $(seq 314 6 370); do
      xdotool mousemove --window "$window" 792 "$at"
      sleep 0.03
    done
    xdotool mouseup 1
    still_picture "$VANTOR_HOME/away.xwd"
    cmp -s "$VANTOR_HOME/across.xwd" "$VANTOR_HOME/away.xwd" && fail "the stand did not move under the drag down"
    last=$VANTOR_HOME/away.xwd
    press 512 412 cabinets "the cabinet selector opened no carousel"
    click_at 512 620
    click_at 150 100
    still_picture "$VANTOR_HOME/picked.xwd"
    local selector_area="420 400 184 24"
    [ "$(region_of "$VANTOR_HOME/away.xwd" $selector_area)" != "$(region_of "$VANTOR_HOME/picked.xwd" $selector_area)" ] ||
      fail "the cabinet picked in the carousel is not named on the selector"
    quit_app
    # The kept rig's cab section: cabinet, mic 1's choice, distance, axis, X, Y, then mic 2's; mic 2's
    # distance above its default 0.15, its axis and X above their 0.24, on another cabinet than the default
    # 4x12 (2).
    local kept cab value
    kept=$(ls -t "$VANTOR_HOME"/data/Documents/*/trackPreset*.xml | head -1)
    cab=$(grep -o '<section><id>cab</id>.*</section><section><id>postfx1</id>' "$kept") ||
      fail "the kept rig has no cabinet: $(cat "$kept")"
    read -r -a value <<<"$(values_of "$cab")"
    awk -v c="${value[0]}" -v d="${value[7]}" -v a="${value[8]}" -v x="${value[9]}" \
      'BEGIN { exit !(c != 2 && d > 0.4 && a > 0.5 && x > 0.5) }' ||
      fail "the cabinet, or mic 2's place, is not what the mouse set (${value[*]})"
    export VANTOR_HOME=$home
  }

  # A dummy audio server of the test's own, 48 kHz in blocks of 256, for the app's JACK back end.
  start_dummy_server() {
    export JACK_DEFAULT_SERVER=vantor-window-$$ JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1
    jackd -n "$JACK_DEFAULT_SERVER" -r -d dummy -r 48000 -p 256 -w 5333 -C 2 -P 2 >"$VANTOR_HOME/jackd.log" 2>&1 &
    jack=$!
    # A failure leaves neither a tone nor the server behind.
    trap 'kill "${tone:-}" "$jack" 2>/dev/null || true' EXIT
    jack_wait -w -t 30 >/dev/null || fail "the dummy audio server did not start: $(cat "$VANTOR_HOME/jackd.log")"
  }
  stop_dummy_server() {
    kill -TERM "$jack"
    wait "$jack" || true
    unset JACK_DEFAULT_SERVER JACK_NO_AUDIO_RESERVATION JACK_NO_START_SERVER
  }
  # A case with a user folder of its own, NAME under the window's: the app opened on the dummy audio server
  # (or, with --no-server, on no audio device), its first picture in $last. `end_case` stops the server and
  # goes back to the window's folder.
  start_case() {
    window_home=$VANTOR_HOME
    export VANTOR_HOME=$window_home/$1
    mkdir -p "$VANTOR_HOME"
    case_server=0
    if [ "${2:-}" = --no-server ]; then
      open_app
      past_splash
    else
      case_server=1
      open_on_server
    fi
  }
  # The app opened on the dummy audio server, its first picture in $last.
  open_on_server() {
    start_dummy_server
    open_app --backend jack
    past_splash
  }
  # Waits for the screen behind the splash, which a loaded machine may show for long: the bar's right arrow
  # drawn, grey at X Y (the tablet's 1013, 737 unless given; the phone's is at 306, 535); its still picture
  # in $last, NAME.xwd (main.xwd unless given).
  past_splash() {
    last=$VANTOR_HOME/${1:-main}.xwd
    local arrow="${2:-1013 737}" grey=${3:-949494}
    for _ in $(seq 120); do
      picture "$last"
      [ "$(colour_at "$last" $arrow)" = "$grey" ] && break
      sleep 0.5
    done
    [ "$(colour_at "$last" $arrow)" = "$grey" ] || fail "the window still shows no bar after 60 s: $(cat "$log")"
    sleep 2
    still_picture "$last"
  }
  end_case() {
    [ "$case_server" = 1 ] && stop_dummy_server
    export VANTOR_HOME=$window_home
  }
  # On the tablet's live screen: the amp's slot in the chain, and the first knob of its page.
  amp_slot="574 128"
  gain_knob="88 302"
  page_probe="512 500"
  # The Gain knob with its value below it (x y width height).
  gain_area="58 272 60 96"

  # The main screen, the window's first: once the launch images are gone (their 2.4 s and the 1.5 s fade),
  # the bar's presets button opens its page in a popover above it and a press outside closes it; the live
  # button lays the live screen over everything and its close button takes it away.
  open_app
  past_splash
  [ "$(colour_at "$VANTOR_HOME/main.xwd" 8 8)" != 000000 ] || fail "the main screen does not show its pedalboard"
  popover_at="168 470"
  plain=$(colour_at "$VANTOR_HOME/main.xwd" $popover_at)
  last=$VANTOR_HOME/main.xwd
  press 64 739 popover "the presets button opened no popover"
  [ "$(colour_at "$VANTOR_HOME/popover.xwd" $popover_at)" != "$plain" ] || fail "the presets button opened no popover"
  click_at 700 200
  still_picture "$VANTOR_HOME/closed.xwd"
  [ "$(colour_at "$VANTOR_HOME/closed.xwd" $popover_at)" = "$plain" ] || fail "a press outside left the popover up"
  last=$VANTOR_HOME/main.xwd
  press 992 412 live "the live button showed no live screen"
  click_at 48 24
  still_picture "$VANTOR_HOME/unlive.xwd"
  cmp -s "$VANTOR_HOME/main.xwd" "$VANTOR_HOME/unlive.xwd" || fail "the live screen's close button left it up"

  # Learning a knob: on the live screen a tap on the amp's slot shows its knobs; holding the first (Gain)
  # for 1.5 s brings the learn panel over everything, and a press on the panel cancels the learn.
  click_at 992 412
  still_picture "$VANTOR_HOME/relive.xwd"
  last=$VANTOR_HOME/relive.xwd
  press $amp_slot knobs "a tap on the amp's slot showed no knobs"
  # The panel's cover dims the page below the knobs; the probe is away from the chain, whose highlight fades.
  page=$(colour_at "$VANTOR_HOME/knobs.xwd" $page_probe)
  # A hold the loaded window let pass is made again, as a user would.
  for _ in 1 2 3; do
    hold_at $gain_knob
    still_picture "$VANTOR_HOME/learning.xwd"
    [ "$(colour_at "$VANTOR_HOME/learning.xwd" $page_probe)" != "$page" ] && break
  done
  [ "$(colour_at "$VANTOR_HOME/learning.xwd" $page_probe)" != "$page" ] || fail "holding the Gain knob started no learn"
  click_at 512 600
  still_picture "$VANTOR_HOME/cancelled.xwd"
  [ "$(colour_at "$VANTOR_HOME/cancelled.xwd" $page_probe)" = "$page" ] || fail "a press on the learn panel left it up"

  # With a sequencer: held again, the knob learns the controller's control 7 (its first message), follows
  # its next ones, and after a restart still follows it.
  if [ -n "${SEND_CC:-}" ] && [ -r /dev/snd/seq ] && [ -w /dev/snd/seq ]; then
    hold_at $gain_knob
    "$SEND_CC" 7 100 2500
    still_picture "$VANTOR_HOME/learned.xwd"
    [ "$(region_of "$VANTOR_HOME/knobs.xwd" $gain_area)" != "$(region_of "$VANTOR_HOME/learned.xwd" $gain_area)" ] ||
      fail "the learned knob did not follow control 7"
    quit_app
    open_app
    past_splash
    click_at 992 412
    still_picture "$VANTOR_HOME/relive.xwd"
    click_at $amp_slot
    still_picture "$VANTOR_HOME/restarted.xwd"
    "$SEND_CC" 7 0 1500
    still_picture "$VANTOR_HOME/moved.xwd"
    [ "$(region_of "$VANTOR_HOME/restarted.xwd" $gain_area)" != "$(region_of "$VANTOR_HOME/moved.xwd" $gain_area)" ] ||
      fail "after a restart the learned knob did not follow control 7"
  else
    echo "app-window: no ALSA sequencer (/dev/snd/seq) here: the knob's learn from a controller is not run" >&2
  fi
  quit_app

  # The pedalboard, the rig playing on a dummy audio server of the test's own (a model picked reaches the
  # rig only through its audio): a tap on the first slot's selector opens the stomp carousel below it, and a
  # tap on the Fuzz cover (beside the Vantor row's front cover, the Delay) puts that drive in the slot, its
  # panel in the first quarter. A click on its footswitch switches it off, a drag up on its Drive knob turns
  # it up; closing the window keeps the live rig with both in the studio project.
  start_dummy_server
  open_app --backend jack
  past_splash board
  drive_knob="63 162"
  drive_area="18 117 90 90"
  # A pick the loaded window let pass is made again, as a user would.
  for _ in 1 2 3; do
    last=$VANTOR_HOME/board.xwd
    press 128 13 stomps "the first slot's selector opened no carousel"
    click_at 226 215
    still_picture "$VANTOR_HOME/picked.xwd"
    click_at 700 600
    still_picture "$VANTOR_HOME/fuzz.xwd"
    [ "$(region_of "$VANTOR_HOME/board.xwd" $drive_area)" != "$(region_of "$VANTOR_HOME/fuzz.xwd" $drive_area)" ] && break
  done
  [ "$(region_of "$VANTOR_HOME/board.xwd" $drive_area)" != "$(region_of "$VANTOR_HOME/fuzz.xwd" $drive_area)" ] ||
    fail "the Fuzz picked shows no panel in the first slot"
  click_at 128 333
  xdotool mousemove --window "$window" $drive_knob mousedown 1
  for y in $(seq 152 -10 92); do
    xdotool mousemove --window "$window" 63 "$y"
    sleep 0.02
  done
  xdotool mouseup 1
  still_picture "$VANTOR_HOME/turned.xwd"
  [ "$(region_of "$VANTOR_HOME/fuzz.xwd" $drive_area)" != "$(region_of "$VANTOR_HOME/turned.xwd" $drive_area)" ] ||
    fail "the Drive knob did not turn under the drag"
  quit_app
  # The kept rig: the first stomp holds the Fuzz (Drive, Volume, Bypass), switched off, its Drive above 0.7.
  kept=$(ls -t "$VANTOR_HOME"/data/Documents/*/trackPreset*.xml | head -1)
  stomp=$(grep -o '<section><id>stomp0</id>.*</section><section><id>stomp1</id>' "$kept") ||
    fail "the kept rig has no first stomp: $(cat "$kept")"
  echo "$stomp" | grep -q '<stompamp>fuzz</stompamp>' || fail "the first stomp is not the Fuzz picked: $stomp"
  # The values of a kept section, in its parameters' order.
  values_of() {
    echo "$1" | sed 's|</value>|\n|g' | sed -n 's|.*<value>||p' | tr '\n' ' '
  }
  values=$(values_of "$stomp")
  read -r drive _ bypass <<<"$values"
  awk -v d="$drive" -v b="$bypass" 'BEGIN { exit !(d > 0.75 && b == 0) }' ||
    fail "the Fuzz was not turned up and switched off in the rig (Drive, Volume, Bypass: $values)"

  # The amp screen, on the same audio server: the amp selector opens the amp carousel in a popover below
  # it; scrolled down by the wheel to the Halden row, a tap on its front cover picks the Dual Xenode, whose
  # name the selector then shows. On its panel (the amp area's top at 390) the first channel's button, left
  # of the top row of dials, picks the first channel, and a drag up on Gain 1 (the first dial of that row)
  # turns it up; closing the window keeps both in the studio project.
  open_app --backend jack
  past_splash amp
  selector_area="420 400 184 24"
  last=$VANTOR_HOME/amp.xwd
  press 512 412 ampcarousel "the amp selector opened no carousel"
  for _ in $(seq 27); do
    xdotool mousemove --window "$window" 512 600 click 5
    sleep 0.1
  done
  still_picture "$VANTOR_HOME/halden.xwd"
  click_at 512 550
  still_picture "$VANTOR_HOME/xenodepicked.xwd"
  click_at 700 600
  still_picture "$VANTOR_HOME/xenode.xwd"
  [ "$(region_of "$VANTOR_HOME/amp.xwd" $selector_area)" != "$(region_of "$VANTOR_HOME/xenode.xwd" $selector_area)" ] ||
    fail "the amp picked in the carousel is not named on the selector"
  drag_y() {
    local x=$1 from=$2 to=$3 step=$4 y
    xdotool mousemove --window "$window" "$x" "$from" mousedown 1
    for y in $(seq "$from" "$step" "$to"); do
      xdotool mousemove --window "$window" "$x" "$y"
      sleep 0.02
    done
    xdotool mouseup 1
  }
  last=$VANTOR_HOME/xenode.xwd
  press 51 460 channel "the first channel's button showed nothing"
  drag_y 205 470 370 -10
  still_picture "$VANTOR_HOME/gain.xwd"
  cmp -s "$VANTOR_HOME/channel.xwd" "$VANTOR_HOME/gain.xwd" && fail "the Gain 1 knob did not turn under the drag"
  quit_app
  stop_dummy_server
  # The kept rig: the amp section holds the Dual Xenode (its first value Gain 1, its nineteenth the
  # channel), Gain 1 above its default 0.81, the channel below its default, the third.
  kept=$(ls -t "$VANTOR_HOME"/data/Documents/*/trackPreset*.xml | head -1)
  amp=$(grep -o '<section><id>amp</id>.*</section><section><id>cab</id>' "$kept") ||
    fail "the kept rig has no amp: $(cat "$kept")"
  echo "$amp" | grep -q '<stompamp>haldendualxenode</stompamp>' || fail "the amp is not the Dual Xenode picked: $amp"
  read -r -a value <<<"$(values_of "$amp")"
  awk -v g="${value[0]}" -v c="${value[18]}" 'BEGIN { exit !(g > 0.85 && c < 2) }' ||
    fail "the Dual Xenode's Gain 1 was not turned up or its channel not stepped" \
      "(Gain 1 ${value[0]}, Channel ${value[18]})"

  # The tablet window at its reference size, the amp carousel at the top: points are the window's pixels.
  open_app --screen carousel
  [ "$(size_of "$window")" = "1024x768" ] || fail "the tablet window is $(size_of "$window"), not 1024x768"
  still_picture "$VANTOR_HOME/shown.xwd"

  # A drag sideways along the second row (the second brand's amps, under the selected row) moves it.
  row=177
  xdotool mousemove --window "$window" 800 $row mousedown 1
  for x in $(seq 760 -40 300); do
    xdotool mousemove --window "$window" "$x" $row
    sleep 0.02
  done
  xdotool mouseup 1
  still_picture "$VANTOR_HOME/dragged.xwd"
  cmp -s "$VANTOR_HOME/shown.xwd" "$VANTOR_HOME/dragged.xwd" && fail "the carousel did not move under the drag"

  # A click on the row's front cover picks that amp: the selection frame, in the widgets' colour, leaves
  # the first row's front cover (its top edge at 512, 21) for the second row's (at 512, 145).
  selection=fda929
  [ "$(colour_at "$VANTOR_HOME/dragged.xwd" 512 21)" = $selection ] || fail "the default amp is not shown selected"
  [ "$(colour_at "$VANTOR_HOME/dragged.xwd" 512 145)" != $selection ] || fail "the second row shows a selection"
  xdotool mousemove --window "$window" 512 $row click 1
  still_picture "$VANTOR_HOME/picked.xwd"
  [ "$(colour_at "$VANTOR_HOME/picked.xwd" 512 145)" = $selection ] || fail "the picked amp is not shown selected"
  [ "$(colour_at "$VANTOR_HOME/picked.xwd" 512 21)" != $selection ] || fail "the default amp stays selected"

  quit_app

  # The phone window at the size asked for; SIGTERM (as a desktop's logout sends it) closes it.
  open_app --idiom phone --size 640x1000
  [ "$(size_of "$window")" = "640x1000" ] || fail "the phone window is $(size_of "$window"), not 640x1000"
  kill -TERM "$app"
  expect_clean_exit "SIGTERM"
  echo "app-window: the main screens passed in $SECONDS s" >&2

  timed cabinet_case

  # The studio, recording on the dummy audio server: the bar's studio button opens it; its projects button
  # and the projects screen's add button make a new project. With track 1 armed (every new project's real-
  # time track), the record button records a tone played into the input until the play button stops it: the
  # take appears on track 1's lane and plays back through the output. Tapped twice, its lane offers the
  # split at the position; the edit bar's undo takes the split back, leaving the one take in the project.
  studio_case() {
    open_on_server
    press 370 738 studio-mixer
    # The tablet's studio opens on its mixer; the bar's mixer button shows the arrangement.
    press 30 32 studio
    press 431 32 projects
    click_at 999 25
    # The name panel's caret blinks: the window is never still while it asks.
    sleep 1.5
    click_at 576 437
    # The new project opens in the studio, whose bar shows the mixer button (orange at 14, 32) again.
    for _ in $(seq 40); do
      picture "$VANTOR_HOME/empty.xwd"
      [ "$(colour_at "$VANTOR_HOME/empty.xwd" 14 32)" = fda929 ] && break
      sleep 0.5
    done
    [ "$(colour_at "$VANTOR_HOME/empty.xwd" 14 32)" = fda929 ] || fail "the new project did not open in the studio"
    still_picture "$VANTOR_HOME/empty.xwd"
    ls "$VANTOR_HOME"/data/Documents/ | grep -q "Untitled 2" || fail "no new project was made: $(ls "$VANTOR_HOME"/data/Documents/)"
    play_tone
    # The time digits, whether they run or stand: a press of the record or play button is made again, as a
    # user would whose press a loaded window let pass, until they do as the press asks.
    digits_run() {
      picture "$VANTOR_HOME/digits1.xwd"
      sleep 0.6
      picture "$VANTOR_HOME/digits2.xwd"
      [ "$(region_of "$VANTOR_HOME/digits1.xwd" 250 15 120 30)" != "$(region_of "$VANTOR_HOME/digits2.xwd" 250 15 120 30)" ]
    }
    # A count-in may hold the digits for a bar (2 s) before they run.
    recording=0
    for _ in 1 2 3; do
      click_at 86 32
      for _ in 1 2 3 4; do
        sleep 0.5
        digits_run && recording=1 && break 2
      done
    done
    [ $recording -eq 1 ] || fail "the record button did not start the recording"
    sleep 4
    # The play button stops the transport.
    stop_transport() {
      for _ in 1 2 3; do
        click_at 138 32
        sleep 1
        digits_run || return 0
      done
      fail "the play button did not stop the transport"
    }
    stop_transport
    still_picture "$VANTOR_HOME/recorded.xwd"
    kill "$tone"
    lane="400 180 60 40"
    [ "$(region_of "$VANTOR_HOME/empty.xwd" $lane)" != "$(region_of "$VANTOR_HOME/recorded.xwd" $lane)" ] ||
      fail "the recorded take does not show on track 1's lane"
    # Played back from a tap on the ruler inside the take (the second bar's line, where the grid snaps it),
    # the take reaches the output, louder than the silence the app gives out while stopped.
    jack_rec -f "$VANTOR_HOME/stopped.wav" -b 16 -d 1 JUCEJack:out_1 >/dev/null 2>&1
    last=$VANTOR_HOME/silent.xwd
    still_picture "$last"
    press 430 80 ruler "the tap on the ruler did not move the playhead"
    # The output is heard from just before the press on: a loaded window may start the playback late.
    jack_rec -f "$VANTOR_HOME/played.wav" -b 16 -d 4 JUCEJack:out_1 >/dev/null 2>&1 &
    local heard=$!
    sleep 0.3
    for _ in 1 2 3; do
      click_at 138 32
      sleep 0.3
      digits_run && break
    done
    wait "$heard"
    stop_transport
    quiet=$(level_of "$VANTOR_HOME/stopped.wav") loud=$(level_of "$VANTOR_HOME/played.wav")
    [ "$loud" -gt $((quiet * 4 + 300)) ] || fail "the take did not play back (peak $loud, stopped $quiet)"
    # The split: a tap selects the take, a second opens its lane's menu, whose last entry splits it at the
    # position; the project saved five seconds later holds two clips, and after the edit bar's undo one.
    clips_saved() {
      sleep 6
      grep -o '<AUDIOCLIP ' "$VANTOR_HOME"/data/Documents/"Untitled 2"/*.daw | wc -l
    }
    # A tap the loaded window let pass is made again until the menu (over the lanes below the take) shows,
    # and the keys until it goes.
    local menu_area="320 250 80 100" opened=0
    click_at 425 80
    click_at 410 197
    still_picture "$VANTOR_HOME/selected.xwd"
    for _ in 1 2 3; do
      click_at 410 197
      still_picture "$VANTOR_HOME/menu.xwd"
      [ "$(region_of "$VANTOR_HOME/selected.xwd" $menu_area)" != "$(region_of "$VANTOR_HOME/menu.xwd" $menu_area)" ] &&
        opened=1 && break
    done
    [ $opened -eq 1 ] || fail "a second tap on the take opened no menu"
    for _ in 1 2 3; do
      xdotool key Up Return
      still_picture "$VANTOR_HOME/split.xwd"
      [ "$(region_of "$VANTOR_HOME/selected.xwd" $menu_area)" = "$(region_of "$VANTOR_HOME/split.xwd" $menu_area)" ] && break
    done
    [ "$(clips_saved)" -eq 2 ] || fail "the split did not make two clips of the take"
    click_at 786 32
    still_picture "$VANTOR_HOME/undone.xwd"
    [ "$(clips_saved)" -eq 1 ] || fail "the edit bar's undo did not take the split back"
    quit_app
    stop_dummy_server
  }
  timed studio_case

  # The mixer, after the studio's case (its last project holds the take): the studio opens on it. Track 1's
  # mute button and a drag up on track 2's volume knob reach the project saved five seconds later; the mute
  # pressed again lets the take back in. The projects screen's share, with the project picked, mixes it down
  # into Documents, compresses it and asks where the copy goes. The mixdown carries the take and is the file
  # `vantor studio export` writes of the same project at the device's rate (48 kHz here).
  mixer_case() {
    local daw="$VANTOR_HOME/data/Documents/Untitled 2/Untitled 2.daw" mix="$VANTOR_HOME/data/Documents/Untitled 2.wav"
    start_dummy_server
    open_app --backend jack
    past_splash
    click_at 370 738
    still_picture "$VANTOR_HOME/mixer.xwd"
    sleep 6
    cp "$daw" "$VANTOR_HOME/before.daw"
    click_at 26 228
    xdotool mousemove --window "$window" 191 425 mousedown 1
    for y in $(seq 420 -5 360); do
      xdotool mousemove --window "$window" 191 "$y"
      sleep 0.02
    done
    xdotool mouseup 1
    still_picture "$VANTOR_HOME/mixed.xwd"
    cmp -s "$VANTOR_HOME/mixer.xwd" "$VANTOR_HOME/mixed.xwd" && fail "the mixer did not show the mute and the fader"
    sleep 6
    grep -q 'muteButton="1' "$daw" || fail "track 1's mute did not reach the project"
    volumes() { grep -o 'volumeFader="[^"]*"' "$1"; }
    [ "$(volumes "$VANTOR_HOME/before.daw")" != "$(volumes "$daw")" ] || fail "track 2's volume did not reach the project"
    click_at 26 228
    still_picture "$VANTOR_HOME/unmuted.xwd"
    sleep 6
    grep -q 'muteButton="1' "$daw" && fail "track 1's mute pressed again did not reach the project"
    rm -f "$mix"
    click_at 431 32
    sleep 1
    click_at 25 25
    still_picture "$VANTOR_HOME/projects.xwd"
    # The pick loads the project again.
    click_at 220 125
    sleep 2
    still_picture "$VANTOR_HOME/picked.xwd"
    # The mixdown is written beside its place in Documents and moved there when whole; a press the loaded
    # window let pass (while the pick still loads the project) starts none and is made again.
    local started=no
    for _ in 1 2 3; do
      click_at 949 25
      for _ in $(seq 40); do
        sleep 0.5
        if [ -f "$mix" ] || compgen -G "$(dirname "$mix")/.$(basename "$mix").*" >/dev/null; then
          started=yes && break 2
        fi
      done
    done
    [ $started = yes ] || fail "the share started no mixdown"
    for _ in $(seq 240); do [ -f "$mix" ] && break; sleep 0.5; done
    [ -f "$mix" ] || fail "the share wrote no mixdown into Documents"
    # Once the copy is compressed the save dialog asks where it goes; Escape drops the share.
    dialog=$(timeout 60 xdotool search --sync --onlyvisible --name 'Share' | head -1) || fail "no save dialog for the share"
    xdotool windowfocus --sync "$dialog" key Escape
    cp "$mix" "$VANTOR_HOME/app-mix.wav"
    quit_app
    stop_dummy_server
    "$vantor" studio export "Untitled 2" "$VANTOR_HOME/cli-mix.wav" --rate 48000 --yes >/dev/null ||
      fail "vantor studio export of the mixed project failed"
    [ "$(level_of "$VANTOR_HOME/app-mix.wav")" -gt 300 ] || fail "the mixer's mixdown does not carry the take"
    # The export starts from the rig at rest and the tracks at their faders, whatever played before it.
    cmp -s "$VANTOR_HOME/app-mix.wav" "$VANTOR_HOME/cli-mix.wav" ||
      fail "the mixer's mixdown is not the file vantor studio export writes of the same project"
  }
  timed mixer_case
  # The channel strip and the tape recorder, on the dummy audio server, for a user of its own. On the
  # tablet's studio the strip panel shows track 1's strip: its meter lights while a tone plays into the
  # inputs (the track is the real-time one, its input through the rig); its M and S switches mute and solo
  # the track; a tap on track 2's lane brings track 2's strip, whose arm button arms it. On the phone the
  # studio opens on the tape recorder page: the transport's record button records the tone until the play
  # button stops it, the page's readout moving meanwhile. Closing the windows keeps all of it in the project.
  strips_case() {
    start_case strips
    press 370 738 mixer
    # The tablet's studio opens on its mixer; the bar's mixer button shows the arrangement and the strip.
    press 30 32 strip
    local meter="228 380 12 280" readout="100 240 120 30" lit=0
    play_tone
    for _ in $(seq 20); do
      picture "$VANTOR_HOME/metering.xwd"
      if [ "$(region_of "$last" $meter)" != "$(region_of "$VANTOR_HOME/metering.xwd" $meter)" ]; then
        lit=1
        break
      fi
      sleep 0.1
    done
    [ $lit -eq 1 ] || fail "the strip's meter did not follow the tone"
    kill "$tone"
    still_picture "$last"
    press 81 690 muted
    press 188 690 soloed
    press 600 262 track2
    press 49 295 armed
    quit_app
    local project
    project=$(ls "$VANTOR_HOME"/data/Documents/*/*.daw | head -1)
    # A track's item in the saved project, whose attributes run over several lines.
    track() { tr '\n' ' ' <"$project" | grep -o "<PROCESSOR [^>]*audioTrackIndex=\"$1\"[^>]*>"; }
    track 0 | grep -q 'muteButton="1' || fail "the strip's mute did not reach track 1: $(track 0)"
    track 0 | grep -q 'soloButton="1' || fail "the strip's solo did not reach track 1: $(track 0)"
    track 1 | grep -q 'recButton="1' || fail "the strip's arm did not reach track 2: $(track 1)"

    open_app --backend jack --idiom phone
    past_splash phone "306 535" 959494
    press 198 536 recorder
    play_tone
    # While recording the readout runs, so the window does not stand still; the presses are made again
    # until the readout runs, then until it stands.
    readout_of() {
      picture "$VANTOR_HOME/readout.xwd"
      region_of "$VANTOR_HOME/readout.xwd" $readout
    }
    local at_start running=0 stopped=0
    at_start=$(region_of "$last" $readout)
    for _ in $(seq 5); do
      click_at 22 443
      sleep 1.5
      [ "$(readout_of)" != "$at_start" ] && running=1 && break
    done
    [ $running -eq 1 ] || fail "the tape recorder's readout did not move while recording"
    sleep 2
    for _ in $(seq 5); do
      click_at 67 443
      sleep 1
      [ "$(readout_of)" = "$(sleep 1.2; readout_of)" ] && stopped=1 && break
    done
    [ $stopped -eq 1 ] || fail "the play button did not stop the recording"
    kill "$tone"
    quit_app
    grep -q '<AUDIOCLIP ' "$project" || fail "nothing was recorded from the tape recorder page"
    end_case
  }
  timed strips_case

  # The drum screen, on the dummy audio server, for a user of its own: the bottom bar's drums button opens
  # it over the tablet's main screen; the ring's "Intro" (its sector at 9 o'clock) dragged onto the lane
  # below becomes the drum track's first clip, which shows on the lane; the screen's play button plays it
  # through the output, louder than the silence while stopped; the title bar's Mix toggle opens the mix strip,
  # whose EXPORT sector offers the export sheet, and "File Sharing" writes the drum track as a WAV into the
  # documents folder. Closing the window keeps the clip in the project.
  drums_case() {
    start_case drums
    press 289 732 drums "the drums button opened no drum screen"
    local intro="185 379" lane="289 645" lane_area="140 620 260 50" step
    # A drag the loaded window let pass is made again, as a user would.
    for _ in 1 2 3; do
      xdotool mousemove --window "$window" $intro mousedown 1
      sleep 0.3
      for step in $(seq 1 12); do
        xdotool mousemove --window "$window" $((185 + (289 - 185) * step / 12)) $((379 + (645 - 379) * step / 12))
        sleep 0.1
      done
      sleep 0.3
      xdotool mouseup 1
      still_picture "$VANTOR_HOME/dropped.xwd"
      [ "$(region_of "$VANTOR_HOME/drums.xwd" $lane_area)" != "$(region_of "$VANTOR_HOME/dropped.xwd" $lane_area)" ] && break
    done
    [ "$(region_of "$VANTOR_HOME/drums.xwd" $lane_area)" != "$(region_of "$VANTOR_HOME/dropped.xwd" $lane_area)" ] ||
      fail "the dragged pattern does not show on the drum screen's lane"
    jack_rec -f "$VANTOR_HOME/stopped.wav" -b 16 -d 1 JUCEJack:out_1 >/dev/null 2>&1
    # The output is heard from just before the press on: a loaded window may start the playback late.
    jack_rec -f "$VANTOR_HOME/played.wav" -b 16 -d 3 JUCEJack:out_1 >/dev/null 2>&1 &
    local heard=$!
    sleep 0.3
    click_at 287 588
    wait "$heard"
    click_at 287 588
    local quiet loud
    quiet=$(level_of "$VANTOR_HOME/stopped.wav") loud=$(level_of "$VANTOR_HOME/played.wav")
    [ "$loud" -gt $((quiet * 4 + 300)) ] || fail "the drum clip did not play (peak $loud, stopped $quiet)"
    still_picture "$VANTOR_HOME/played.xwd"
    last=$VANTOR_HOME/played.xwd
    press 418 231 mix "the Mix toggle opened no mix strip"
    press 365 505 sheet "the EXPORT sector offered no export sheet"
    local exported="" file
    for _ in 1 2 3; do
      click_at 506 417
      for _ in $(seq 60); do
        for file in "$VANTOR_HOME"/data/Documents/*_Drumtrack.wav; do [ -f "$file" ] && exported=$file; done
        [ -n "$exported" ] && break 2
        sleep 0.5
      done
    done
    [ -n "$exported" ] || fail "the sequence export wrote no drum track file: $(ls "$VANTOR_HOME"/data/Documents/)"
    sleep 1
    [ "$(level_of "$exported")" -gt 300 ] || fail "the exported drum track is silent"
    quit_app
    grep -q 'drumSampleName="Rock_1Groove1_1Intro"' "$VANTOR_HOME"/data/Documents/*/*.daw ||
      fail "the dropped pattern is not in the saved project"
    end_case
  }
  timed drums_case
  # The precision tuner, on the dummy audio server, for a user of its own: the bar's tools button opens its
  # page, whose button lays the tuner screen over the window; its On button starts it and its Studio button
  # shows the studio panel. A held tone into the inputs shows its note there: the same note for the same
  # tone played again, another for a tone a semitone up.
  tuner_case() {
    start_case tuner
    press 451 738 tools "the tools button opened no tools page"
    press 451 329 tuner "the tools page's button showed no precision tuner"
    press 408 536 on "the tuner's On button did not start it"
    press 384 743 studio "the tuner's Studio button showed no studio panel"
    # The note shown for a tone of HZ, given a loaded machine up to 20 s to show one other than (or, with
    # "same", the same as) the picture FROM's, lit: a note the tuner hears is drawn white, the last one it
    # heard stays grey once the tone is gone. The last picture in NAME.xwd.
    local note="470 180 90 45"
    lit() {
      region_of "$1" $note | awk '{ for (i = 1; i + 2 <= NF; i += 4) if ($i == "ff" && $(i + 1) == "ff" && $(i + 2) == "ff") found = 1 }
        END { exit !found }'
    }
    note_for() {
      local hz=$1 from=$2 name=$3 want=${4:-other} shown
      play_tone "$hz" held
      for _ in $(seq 40); do
        sleep 0.5
        picture "$VANTOR_HOME/$name.xwd"
        lit "$VANTOR_HOME/$name.xwd" || continue
        shown=$(region_of "$VANTOR_HOME/$name.xwd" $note)
        if [ "$want" = same ]; then [ "$shown" = "$(region_of "$from" $note)" ] && break
        else [ "$shown" != "$(region_of "$from" $note)" ] && break; fi
      done
      kill "$tone"
      wait "$tone" 2>/dev/null || true
    }
    note_for 440 "$last" tone1
    lit "$VANTOR_HOME/tone1.xwd" && [ "$(region_of "$VANTOR_HOME/tone1.xwd" $note)" != "$(region_of "$last" $note)" ] ||
      fail "the tuner shows no note for a 440 Hz tone"
    note_for 466.16 "$VANTOR_HOME/tone1.xwd" tone2
    lit "$VANTOR_HOME/tone2.xwd" ||
      fail "the tuner shows no note for a tone a semitone up"
    [ "$(region_of "$VANTOR_HOME/tone1.xwd" $note)" != "$(region_of "$VANTOR_HOME/tone2.xwd" $note)" ] ||
      fail "the tuner shows the same note for a tone a semitone up"
    note_for 440 "$VANTOR_HOME/tone1.xwd" tone3 same
    lit "$VANTOR_HOME/tone3.xwd" && [ "$(region_of "$VANTOR_HOME/tone1.xwd" $note)" = "$(region_of "$VANTOR_HOME/tone3.xwd" $note)" ] ||
      fail "the tuner shows another note for the same 440 Hz tone played again"
    quit_app
    end_case
  }
  timed tuner_case

  # The presets page, for a user of its own: the bar's presets button opens the panel in a popover (its
  # lists at 8, 257, 320 wide); "User Presets" opens the categories, whose plus button asks for a name that
  # the keyboard types and Return saves; the new category "Live" opens its presets, whose save button asks
  # for the preset's name the same way. The preset is a file of that name in the user's presets folder.
  presets_case() {
    start_case presets --no-server
    local saved="$VANTOR_HOME/data/Documents/Presets/Live/Window Lead.xml"
    press 64 739 presets
    press 100 367 categories
    # The name panel's caret blinks: the window is never still while it asks.
    click_at 264 279
    sleep 1.5
    xdotool type --delay 80 "Live"
    xdotool key Return
    for _ in $(seq 20); do [ -d "$VANTOR_HOME/data/Documents/Presets/Live" ] && break; sleep 0.5; done
    [ -d "$VANTOR_HOME/data/Documents/Presets/Live" ] || fail "the typed category was not made: $(ls -R "$VANTOR_HOME/data/Documents")"
    still_picture "$VANTOR_HOME/category.xwd"
    last=$VANTOR_HOME/category.xwd
    press 100 323 live
    click_at 259 279
    sleep 1.5
    xdotool type --delay 80 "Window Lead"
    xdotool key Return
    for _ in $(seq 20); do [ -f "$saved" ] && break; sleep 0.5; done
    [ -f "$saved" ] || fail "the typed preset was not saved: $(ls -R "$VANTOR_HOME/data/Documents/Presets")"
    grep -q '<singlepreset' "$saved" || fail "the saved preset holds no rig: $(head -c 300 "$saved")"
    quit_app
    end_case
  }
  timed presets_case

  # The global menu, for a user of their own: the bar's menu button opens the menu above it on the home page
  # of the program's own content; a click on its first row ("Quick Start") follows it to its page, whose
  # "Back" button returns to the home page. The probe is the line under the home page's fourth row, which the
  # three rows of the quick start page leave empty.
  menu_case() {
    start_case menu --no-server
    local fourth_line="300 452 200 1"
    click_at 532 738
    still_picture "$VANTOR_HOME/menu-home.xwd"
    local line
    line=$(region_of "$VANTOR_HOME/menu-home.xwd" $fourth_line)
    [ "$(region_of "$VANTOR_HOME/main.xwd" $fourth_line)" != "$line" ] || fail "the menu button opened no menu"
    click_at 420 299
    still_picture "$VANTOR_HOME/menu-page.xwd"
    [ "$(region_of "$VANTOR_HOME/menu-page.xwd" $fourth_line)" != "$line" ] ||
      fail "a click on the menu's first row followed no page"
    click_at 286 255
    still_picture "$VANTOR_HOME/menu-back.xwd"
    [ "$(region_of "$VANTOR_HOME/menu-back.xwd" $fourth_line)" = "$line" ] ||
      fail "the menu's Back button did not return to its home page"
    quit_app
    end_case
  }
  timed menu_case

  # The looper, on the dummy audio server, for a user of its own: the bar's looper button opens its page in a
  # popover; a tap on the first pad records the tone played into the input, a second tap ends the layer,
  # which plays on. With the tone gone the output still carries the loop, louder than the silence before it;
  # the layer's raw files are kept in the looper folder once the window closes.
  looper_case() {
    start_case looper
    local pad="128 395" folder=$VANTOR_HOME/data/Documents/Looper
    # The page's popover lays its dark background over the amp panel, here between the two upper pads.
    local gap="207 395"
    for _ in 1 2 3 4 5; do
      click_at 208 738
      still_picture "$VANTOR_HOME/looper-page.xwd"
      [ "$(colour_at "$VANTOR_HOME/looper-page.xwd" $gap)" = 18181a ] && break
    done
    [ "$(colour_at "$VANTOR_HOME/looper-page.xwd" $gap)" = 18181a ] || fail "the looper button opened no page"
    last=$VANTOR_HOME/looper-page.xwd
    jack_rec -f "$VANTOR_HOME/before.wav" -b 16 -d 1 JUCEJack:out_1 >/dev/null 2>&1
    jack_metro -n tone -b 600 -f 440 -D 80 >/dev/null 2>&1 &
    tone=$!
    sleep 1
    beeps=$(jack_lsp tone: | head -1)
    for input in $(jack_lsp JUCEJack:in); do jack_connect "$beeps" "$input"; done
    # The recording pad's waveform grows and the playing pad's ring turns: the window does not stand still, so
    # a tap is checked on the picture of the pad's disk, which shows the track's state; a tap the loaded
    # window let pass is made again, as a user would.
    local disk="108 375 40 40"
    # Waits up to 6 s for the disk to differ from the picture FROM; the window afterwards into NAME.xwd.
    disk_changed() {
      for _ in $(seq 12); do
        picture "$VANTOR_HOME/$2.xwd"
        [ "$(region_of "$1" $disk)" != "$(region_of "$VANTOR_HOME/$2.xwd" $disk)" ] && return 0
        sleep 0.5
      done
      return 1
    }
    local tapped=no
    for _ in 1 2 3; do
      click_at $pad
      if disk_changed "$last" recording; then tapped=yes && break; fi
    done
    [ $tapped = yes ] || fail "a tap on the first pad did not start its recording"
    # The second tap, two seconds on, ends the layer: the disk shows it playing.
    sleep 2
    tapped=no
    for _ in 1 2 3; do
      click_at $pad
      if disk_changed "$VANTOR_HOME/recording.xwd" playing; then tapped=yes && break; fi
    done
    [ $tapped = yes ] || fail "a second tap on the first pad did not end its layer"
    kill "$tone"
    sleep 0.5
    jack_rec -f "$VANTOR_HOME/loop.wav" -b 16 -d 1 JUCEJack:out_1 >/dev/null 2>&1
    quiet=$(level_of "$VANTOR_HOME/before.wav") loud=$(level_of "$VANTOR_HOME/loop.wav")
    [ "$loud" -gt $((quiet * 4 + 300)) ] || fail "the recorded loop did not play back (peak $loud, before $quiet)"
    quit_app
    # The layer's left channel: more than a second at 48 kHz of 32-bit floats; the next track stays empty.
    [ "$(stat -c %s "$folder/Looper_0_0.raw" 2>/dev/null || echo 0)" -gt $((4 * 48000)) ] ||
      fail "the looper kept no layer: $(ls -l "$folder" 2>&1)"
    [ "$(stat -c %s "$folder/Looper_1_0.raw" 2>/dev/null || echo 0)" -eq 0 ] ||
      fail "the looper recorded a second layer"
    end_case
  }
  timed looper_case

  # The song page and the tools page's metronome, on the dummy audio server, for a user of their own: a song
  # of 440 Hz beeps recorded into the documents folder shows in the song page's list (the bottom bar's song
  # button opens it over the tablet's main screen); picked, looped and played it sounds through the output,
  # No Voice takes the beeps, which stand in the middle, out and pressed again back, and Play stops the song.
  # The tools page (the first press on its button closes the song page) has the Metronome button, which
  # starts the practice click through the output.
  song_case() {
    local home=$VANTOR_HOME
    export VANTOR_HOME=$home/song
    mkdir -p "$VANTOR_HOME/data/Documents"
    start_dummy_server
    trap 'kill "${beeper:-}" "$jack" 2>/dev/null || true' EXIT
    jack_metro -n beeper -b 600 -f 440 -D 80 >/dev/null 2>&1 &
    beeper=$!
    sleep 1
    jack_rec -f "$VANTOR_HOME/data/Documents/Beeps.wav" -b 16 -d 8 "$(jack_lsp beeper: | head -1)" >/dev/null 2>&1
    kill "$beeper"
    [ "$(level_of "$VANTOR_HOME/data/Documents/Beeps.wav")" -gt 1000 ] || fail "the song's beeps were not recorded"
    open_app --backend jack
    past_splash song-main
    press 127 737 song-page
    press 100 320 song-picked
    press 227 551 song-looping
    # While the song plays its time runs, so the window does not stand still: a press that the output does
    # not follow is made again, as a user would.
    local quiet loud voiceless
    level_after_click() {
      click_at "$1" "$2"
      sleep 0.3
      jack_rec -f "$VANTOR_HOME/$3.wav" -b 16 -d 1 JUCEJack:out_1 >/dev/null 2>&1
      level_of "$VANTOR_HOME/$3.wav"
    }
    jack_rec -f "$VANTOR_HOME/stopped.wav" -b 16 -d 1 JUCEJack:out_1 >/dev/null 2>&1
    quiet=$(level_of "$VANTOR_HOME/stopped.wav")
    for _ in $(seq 5); do
      loud=$(level_after_click 44 551 played)
      [ "$loud" -gt $((quiet * 4 + 1000)) ] && break
    done
    [ "$loud" -gt $((quiet * 4 + 1000)) ] || fail "the picked song did not play (peak $loud, stopped $quiet)"
    for _ in $(seq 5); do
      voiceless=$(level_after_click 288 551 voiceless)
      [ "$voiceless" -lt $((loud / 4)) ] && break
    done
    [ "$voiceless" -lt $((loud / 4)) ] || fail "No Voice left the song's middle (peak $voiceless, before $loud)"
    for _ in $(seq 5); do
      voiceless=$(level_after_click 288 551 voiced)
      [ "$voiceless" -gt $((loud / 2)) ] && break
    done
    [ "$voiceless" -gt $((loud / 2)) ] || fail "No Voice pressed again did not bring the middle back (peak $voiceless)"
    for _ in $(seq 5); do
      quiet=$(level_after_click 44 551 silent)
      [ "$quiet" -lt 300 ] && break
    done
    [ "$quiet" -lt 300 ] || fail "the play button did not stop the song (peak $quiet)"
    still_picture "$last"
    press 451 737 song-closed
    press 451 737 tools-page
    for _ in $(seq 5); do
      loud=$(level_after_click 371 482 clicks)
      [ "$loud" -gt $((quiet * 4 + 1000)) ] && break
    done
    [ "$loud" -gt $((quiet * 4 + 1000)) ] || fail "the metronome did not click (peak $loud, before $quiet)"
    quit_app
    stop_dummy_server
    export VANTOR_HOME=$home
  }
  timed song_case

  exit 0
fi

for tool in xvfb-run xdotool xwd jackd jack_wait; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VANTOR_HOME=$work/home
mkdir -p "$VANTOR_HOME"

# Without a display the app says so and fails.
code=0
env -u DISPLAY "$vantor" app >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 1 ] || fail "without a display 'vantor app' ended with code $code, not 1"
grep -q "^vantor app: no display: DISPLAY is not set$" "$work/err" ||
  fail "without a display 'vantor app' said: $(cat "$work/err")"

# The window's core keeps the user's settings across runs, as live's does: one set before stays.
"$vantor" settings levelOut 0.8 >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$vantor" --inside
"$vantor" settings | grep -qx "levelOut 0.8" ||
  fail "after the windows the stored settings are: $("$vantor" settings)"
# Closing the main screen's window saved its studio project, the live rig as its real-time track's preset.
ls "$VANTOR_HOME"/data/Documents/*/*.daw >/dev/null 2>&1 || fail "no studio project was saved"
ls "$VANTOR_HOME"/data/Documents/*/trackPreset*.xml >/dev/null 2>&1 || fail "the live rig was not kept in the project"
echo "app-window: passed"
