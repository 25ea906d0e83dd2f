#!/usr/bin/env bash
# Prints start-up figures under a fresh Xvfb display: exec to the window mapped and the memory then
# (bench_start), and the in-process figures of bench_window. Usage: bench/start_figures.sh BUILD_DIR
# (a build with -DQUORVEX_BENCH=ON, best Release).
set -euo pipefail
build=${1:?usage: bench/start_figures.sh BUILD_DIR}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=$display
"$build/bench/bench_start" "$build/bench/bench_bare_window" "$build/src/app/quorvex-setup"
"$build/bench/bench_window" | head -3
