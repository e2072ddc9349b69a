#!/usr/bin/env bash
# The share of one core a running process uses over a while, read from /proc/PID/stat (user and
# system time), e.g. the game's window standing still under Xvfb.
#   bench/window_cpu.sh PID [SECONDS]      prints "cpu_percent_of_a_core=N over S s"
set -euo pipefail
pid="$1"
seconds="${2:-20}"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
s1=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" \
  'BEGIN { printf "cpu_percent_of_a_core=%.1f over %.1f s\n", 100 * (b - a) / hz / (e - s), e - s }'
