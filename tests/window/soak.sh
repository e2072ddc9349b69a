#!/usr/bin/env bash
# A soak of the real game window: under a private Xvfb (and, with --wm, a small window manager)
# the game is started, resized quickly through extreme sizes, clicked, dragged, scrolled and
# keyed at random, unmapped and mapped again, and ended and started again; every few seconds the
# window must answer a ping. Fails on any sanitizer report, a crash, a window that stops
# answering, more than one window, or OpenGL loaded by the software renderer.
#
#   tests/window/soak.sh --bin PAWNRISE --probe WINDOW_PROBE [--seconds S] [--seed N]
#                        [--wm NAME|none] [--starts K]
#
# The input is drawn from --seed (printed first), so a failure replays with the same seed.
set -euo pipefail

bin="" probe="" seconds=20 seed=1 wm=none starts=2
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --probe) probe="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --wm) wm="$2"; shift 2 ;;
    --starts) starts="$2"; shift 2 ;;
    *) echo "soak: unexpected '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] && [ -x "$probe" ] || { echo "soak: --bin and --probe must be programs" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
echo "soak: seed $seed, $seconds s, window manager: $wm, $starts starts" \
  "(replay: $0 --bin $bin --probe $probe --seconds $seconds --seed $seed --wm $wm --starts $starts)"

work="$(mktemp -d)"
pids=() game_pid=""
cleanup() {
  local i
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[$i]}" 2>/dev/null && wait "${pids[$i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
# Ended by a signal (a test runner's timeout, Ctrl-C): the servers are ended all the same.
trap 'exit 1' INT TERM HUP
fail() {
  echo "soak: FAILED: $*" >&2
  if [ -s "$work/game.err" ]; then
    echo "---- the game's standard error (last 60 lines):" >&2
    tail -n 60 "$work/game.err" >&2
  fi
  echo "soak: replay with --seed $seed" >&2
  exit 1
}

. "$here/x_session.sh"
start_xvfb || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
start_wm "$wm" || fail "the window manager $wm did not start"

# The sanitizers stop at the first report; leaks inside the system's libraries are not ours.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The software renderer, as on a machine without a graphics driver; no sound device is needed.
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work"

RANDOM=$seed
reports() { grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$work/game.err"; }
alive() { kill -0 "$game_pid" 2>/dev/null; }
# The game ended without being asked: a clean exit is the quit panel answered by the random
# input, after which the game is started again; anything else fails.
quits=0
ended() {
  wait "$game_pid" 2>/dev/null && code=0 || code=$?
  game_pid=""
  if reports >/dev/null; then fail "a sanitizer report"; fi
  [ "$code" -eq 0 ] || fail "the game ended by itself (exit $code) $1"
  quits=$((quits + 1))
}
died() {
  ended "$1"
  fail "the game quit $1"
}

start_game() {
  "$bin" --data-dir "$work/data" >>"$work/game.out" 2>>"$work/game.err" &
  game_pid=$!
  window=""
  for _ in $(seq 600); do
    window="$(xdotool search --pid "$game_pid" 2>/dev/null || true)"
    [ -n "$window" ] && break
    alive || died "while starting"
    sleep 0.05
  done
  [ -n "$window" ] || fail "no window after 30 s"
  [ "$(wc -l <<<"$window")" -eq 1 ] || fail "more than one window: $(tr '\n' ' ' <<<"$window")"
  "$probe" ping "$window" 10000 || fail "the new window does not answer"
  if grep -qiE 'libLLVM|swrast|_dri\.so|libGLX_mesa' "/proc/$game_pid/maps"; then
    fail "OpenGL is loaded although the software renderer was asked for"
  fi
}

# One random input. Sizes come from a list of extremes and from anywhere between.
sizes=("4000 4000" "1 1" "600 10" "958 440" "10 600" "2 3000" "3000 2" "270 480" "540 960")
w=540 h=960 inputs=0 resizes=0
act() {
  local r=$((RANDOM % 100)) x y
  x=$((RANDOM % (w > 1 ? w : 1))) y=$((RANDOM % (h > 1 ? h : 1)))
  [ $x -lt 1280 ] || x=$((RANDOM % 1280))
  [ $y -lt 1024 ] || y=$((RANDOM % 1024))
  if [ $r -lt 35 ]; then
    # A burst of resizes 20 ms apart, as a dragged or tiled window makes.
    for _ in 1 2 3 4; do
      if [ $((RANDOM % 3)) -eq 0 ]; then
        w=$((1 + RANDOM % 4000)) h=$((1 + RANDOM % 4000))
      else
        read -r w h <<<"${sizes[$((RANDOM % ${#sizes[@]}))]}"
      fi
      xdotool windowsize "$window" "$w" "$h" 2>/dev/null || true
      resizes=$((resizes + 1))
      sleep 0.02
    done
  elif [ $r -lt 60 ]; then
    xdotool mousemove --window "$window" "$x" "$y" click 1 2>/dev/null || true
  elif [ $r -lt 68 ]; then
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 \
      mousemove --window "$window" $(((x + RANDOM % 300) % 1280)) $(((y + RANDOM % 300) % 1024)) \
      mouseup 1 2>/dev/null || true
  elif [ $r -lt 72 ]; then
    xdotool mousemove --window "$window" "$x" "$y" click $((4 + RANDOM % 2)) 2>/dev/null || true
  elif [ $r -lt 90 ]; then
    local keys=(space 1 2 3 4 Escape BackSpace Return a m y z Left F11)
    xdotool mousemove --window "$window" "$x" "$y" key "${keys[$((RANDOM % ${#keys[@]}))]}" \
      2>/dev/null || true
  elif [ $r -lt 95 ]; then
    xdotool type --delay 5 "Maya $((RANDOM % 100))" 2>/dev/null || true
  elif [ $r -lt 98 ]; then
    xdotool windowunmap "$window" 2>/dev/null || true
    sleep 0.05
    xdotool windowmap "$window" 2>/dev/null || true
  elif [ "$wm" != none ]; then
    xdotool windowminimize "$window" 2>/dev/null || true
    sleep 0.1
    xdotool windowmap "$window" windowactivate "$window" 2>/dev/null || true
  fi
  inputs=$((inputs + 1))
}

per_start=$(((seconds + starts - 1) / starts))
for run in $(seq "$starts"); do
  start_game
  end=$((SECONDS + per_start)) next_ping=$((SECONDS + 2))
  while [ $SECONDS -lt $end ]; do
    act
    if ! alive; then
      ended "during input $inputs"
      start_game
    fi
    if [ $SECONDS -ge $next_ping ]; then
      if ! "$probe" ping "$window" 10000; then
        # A game on its way out (the quit panel answered) no longer answers either.
        for _ in $(seq 200); do alive || break; sleep 0.05; done
        alive && fail "the window stopped answering after input $inputs"
        ended "during input $inputs"
        start_game
      fi
      next_ping=$((SECONDS + 2))
    fi
    sleep 0.0$((RANDOM % 5))
  done
  # Back to a usual size; it must still answer, then close as it does on a logout.
  xdotool windowmap "$window" windowsize "$window" 540 960 2>/dev/null || true
  "$probe" ping "$window" 10000 || fail "the window stopped answering at the end of start $run"
  kill -TERM "$game_pid"
  for _ in $(seq 200); do alive || break; sleep 0.05; done
  alive && fail "the game did not end within 10 s of SIGTERM"
  wait "$game_pid" 2>/dev/null && code=0 || code=$?
  game_pid=""
  if reports >/dev/null; then fail "a sanitizer report"; fi
  [ "$code" -eq 0 ] || fail "the game ended with $code on SIGTERM"
done
echo "soak: passed: $((starts + quits)) starts ($quits after the input quit the game), $inputs inputs," \
  "$resizes resizes, no report"
