#!/usr/bin/env bash
# Figures of cloning a unit with quorvex: read, apply and verify against a simulated unit that
# answers at once and one that waits 500 ms before each reply, at the unit's own pace and, for
# comparison, at the window's timed pace (--timed). Each figure is printed with the time the bytes
# take on the line at 9600 bit/s and, for the waiting unit, with the bound of 1.3 times its waits.
# The window's Compare and Send all are the same runs of the same session.
# Usage: bench/clone_figures.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
quorvex=$build_dir/src/cli/quorvex
sim=$build_dir/sim/quorvex-sim
for program in "$quorvex" "$sim"; do
    [ -x "$program" ] || { echo "missing $program: build quorvex and quorvex-sim first" >&2; exit 2; }
done
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus # no keyring: the factory password

start_unit() { # name, options...
    local name=$1
    shift
    "$sim" --link "$work/$name.tty" "$@" >"$work/$name.out" 2>"$work/$name.log" &
    pids+=("$!")
    for _ in $(seq 1 50); do [ -s "$work/$name.out" ] && break; sleep 0.1; done
}

# The bytes of the frames and replies the unit's log shows since line FROM, at 960 bytes a second;
# and how many frames.
line_figures() { # log, from
    python3 - "$1" "$2" <<'PY'
import re, sys
lines = open(sys.argv[1], encoding="latin-1").read().splitlines()[int(sys.argv[2]):]
total = frames = 0
for line in lines:
    m = re.search(r"quorvex-sim: frame (.*) -> (.*)$", line)
    if not m:
        continue
    frames += 1
    for part in m.groups():
        if part != "(no reply)":
            total += len(re.sub(r"\\x[0-9a-f]{2}", "x", part))
print(f"{total / 960:.2f} {frames}")
PY
}

measure() { # label, unit, delay in s, quorvex arguments...
    local label=$1 unit=$2 delay=$3
    shift 3
    local from started ended wall figures bytes frames bound
    from=$(wc -l <"$work/$unit.log")
    started=$(date +%s.%N)
    "$quorvex" "$@" >"$work/out" 2>"$work/err" || { echo "$label failed:"; cat "$work/err"; exit 1; }
    ended=$(date +%s.%N)
    figures=$(line_figures "$work/$unit.log" "$from")
    bytes=${figures% *}
    frames=${figures#* }
    wall=$(echo "$ended - $started" | bc)
    bound=$(echo "1.3 * $frames * $delay + $bytes" | bc)
    printf "%-28s %6.2f s  %2d frames, line %4.2f s, %5.1f x the line" "$label" "$wall" "$frames" \
        "$bytes" "$(echo "$wall / $bytes" | bc -l)"
    if [ "$delay" != 0 ]; then printf ", bound %5.2f s" "$bound"; fi
    echo
}

start_unit fast
start_unit slow --delay 500
"$quorvex" send --port "$work/fast.tty" --hash "ALM1TEXT:门磁报警 door" >/dev/null
"$quorvex" read --port "$work/fast.tty" -o "$work/site.profile"

echo "quorvex against quorvex-sim ($(nproc) cores)"
for unit in fast slow; do
    delay=0
    [ "$unit" = slow ] && delay=0.5
    measure "read ($unit unit)" "$unit" "$delay" read --port "$work/$unit.tty" -o "$work/r.profile"
    measure "apply ($unit unit)" "$unit" "$delay" apply --port "$work/$unit.tty" "$work/site.profile"
    measure "verify ($unit unit)" "$unit" "$delay" verify --port "$work/$unit.tty" "$work/site.profile"
done
measure "read --timed (fast unit)" fast 0 read --timed --port "$work/fast.tty" -o "$work/t.profile"
measure "apply --timed (fast unit)" fast 0 apply --timed --port "$work/fast.tty" "$work/site.profile"
