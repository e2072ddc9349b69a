#!/usr/bin/env bash
# Runs the notification daemon test against a real daemon: a private Xvfb with a small window
# manager, a private D-Bus session bus and dunst on both, all started here and ended after.
#
#   tests/window/notifications.sh --tests PAWNRISE_WINDOW_TESTS --wm NAME
set -euo pipefail

tests="" wm=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tests) tests="$2"; shift 2 ;;
    --wm) wm="$2"; shift 2 ;;
    *) echo "notifications: unexpected '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$tests" ] && [ -n "$wm" ] || { echo "usage: $0 --tests PROGRAM --wm NAME" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[$i]}" 2>/dev/null && wait "${pids[$i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
# Ended by a signal (a test runner's timeout, Ctrl-C): the servers are ended all the same.
trap 'exit 1' INT TERM HUP
fail() {
  echo "notifications: FAILED: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "---- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

. "$(cd "$(dirname "$0")" && pwd)/x_session.sh"
start_xvfb || fail "Xvfb did not start"
start_wm "$wm" || fail "the window manager $wm did not start"

# A session bus of our own, with nothing on it that the test does not start.
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address=3 \
  3>"$work/address" >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.05; done
[ -s "$work/address" ] || fail "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/address")"
export XDG_RUNTIME_DIR="$work"

# dunst keeps the game's notifications up until acted on, and writes down each one it shows.
cat >"$work/shown.sh" <<EOF
#!/bin/sh
printf '%s|%s|%s\n' "\$2" "\$3" "\$5" >>"$work/shown.txt"
EOF
chmod +x "$work/shown.sh"
: >"$work/shown.txt"
cat >"$work/dunstrc" <<EOF
[global]
    follow = none
    timeout = 0
[urgency_normal]
    timeout = 0
[pawnrise]
    appname = Pawnrise
    script = $work/shown.sh
EOF
dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do dunstctl count displayed >/dev/null 2>&1 && break; sleep 0.05; done
dunstctl count displayed >/dev/null 2>&1 || fail "dunst did not come up on the bus"

export PAWNRISE_DAEMON_SHOWN="$work/shown.txt" SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
"$tests" || fail "the notification daemon test"
