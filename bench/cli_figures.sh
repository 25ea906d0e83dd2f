#!/usr/bin/env bash
# Figures of quorvex against simulated units that answer at once: wall time, CPU time and peak
# memory of read, apply and verify on one unit, then on four units at once, one program per port,
# as a batch loop runs them; then one unit cloned at its own pace and at the window's timed pace
# (--timed), against a unit that answers at once and one that waits 500 ms before each reply, each
# figure beside the time its bytes take on the line at 9600 bit/s and, for the waiting unit, the
# bound of 1.3 times its waits; last, one unit on a line of 9600 bit/s (quorvex-sim --baud 9600,
# its replies at the line's rate): read, apply with and without its check, and verify, each beside
# the bytes' own time on the line (the aim: at most 1.3 times it for read, each alarm text read
# twice; 1.5 times for verify and apply --no-check). The window's Compare and Send all are the same runs of the session.
# Usage: bench/cli_figures.sh BUILD_DIR [UNITS]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
units=${2:-4}
source "$(dirname "$0")/simulated_units.sh"

# One run: its wall time, CPU time and peak memory into $work/NAME.time; fails on a bad status.
run() {
    local name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/$name.time" "$quorvex" "$@" >"$work/$name.out" 2>"$work/$name.err"
}

# Runs one command on units 1..count at once and prints the figures of the batch.
batch() {
    local command=$1 count=$2
    local started ended pids=() n
    started=$(date +%s.%N)
    for n in $(seq 1 "$count"); do
        case $command in
        read) run "read$n" read --port "$work/unit$n.tty" -o "$work/unit$n.profile" & ;;
        apply) run "apply$n" apply --port "$work/unit$n.tty" "$work/site.profile" & ;;
        verify) run "verify$n" verify --port "$work/unit$n.tty" "$work/site.profile" & ;;
        esac
        pids+=("$!")
    done
    local failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    ended=$(date +%s.%N)
    [ "$failed" = 0 ] || { echo "$command failed:"; cat "$work/$command"*.err; exit 1; }
    cat "$work/$command"[0-9]*.time | awk -v command="$command" -v count="$count" \
        -v started="$started" -v ended="$ended" '
        { slowest = $1 > slowest ? $1 : slowest; cpu += $2 + $3; rss = $4 > rss ? $4 : rss }
        END { wall = ended - started
              printf "%-6s %d unit(s) at once: %6.2f s wall (slowest program %6.2f s), " \
                     "%5.2f s CPU in all, peak memory %5.1f MiB a program\n",
                     command, count, wall, slowest, cpu, rss / 1024 }'
    rm -f "$work/$command"[0-9]*.time
}

echo "quorvex against quorvex-sim answering at once ($(nproc) cores)"
batch read 1
cp "$work/unit1.profile" "$work/site.profile"
batch apply 1
batch verify 1
if [ "$units" -gt 1 ]; then
    batch read "$units"
    batch apply "$units"
    batch verify "$units"
fi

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
    bound=$(echo "$frames * $delay * 1.3 + $bytes" | bc)
    printf "%-28s %6.2f s  %2d frames, line %4.2f s, %5.1f x the line" "$label" "$wall" "$frames" \
        "$bytes" "$(echo "$wall / $bytes" | bc -l)"
    if [ "$delay" != 0 ]; then printf ", bound %5.2f s" "$bound"; fi
    echo
}

# One unit's clone at its own pace and at the window's timed pace, against a unit that answers at
# once and one that waits 500 ms before each reply, with the line's own byte time beside it.
"$sim" --link "$work/slow.tty" --delay 500 >"$work/slow.out" 2>"$work/slow.log" &
sims+=("$!")
"$sim" --link "$work/fast.tty" >"$work/fast.out" 2>"$work/fast.log" &
sims+=("$!")
for unit in slow fast; do
    for _ in $(seq 1 50); do [ -s "$work/$unit.out" ] && break; sleep 0.1; done
done
"$quorvex" send --port "$work/fast.tty" --hash "ALM1TEXT:门磁报警 door" >/dev/null
"$quorvex" read --port "$work/fast.tty" -o "$work/clone.profile"
echo
echo "One unit cloned, texts included"
for unit in fast slow; do
    delay=0
    [ "$unit" = slow ] && delay=0.5
    measure "read ($unit unit)" "$unit" "$delay" read --port "$work/$unit.tty" -o "$work/r.profile"
    measure "apply ($unit unit)" "$unit" "$delay" apply --port "$work/$unit.tty" "$work/clone.profile"
    measure "verify ($unit unit)" "$unit" "$delay" verify --port "$work/$unit.tty" "$work/clone.profile"
done
measure "read --timed (fast unit)" fast 0 read --timed --port "$work/fast.tty" -o "$work/t.profile"
measure "apply --timed (fast unit)" fast 0 apply --timed --port "$work/fast.tty" "$work/clone.profile"

# One unit on a line as slow as the unit's: its replies come at 960 bytes a second, in pieces.
"$sim" --link "$work/line.tty" --baud 9600 >"$work/line.out" 2>"$work/line.log" &
sims+=("$!")
for _ in $(seq 1 50); do [ -s "$work/line.out" ] && break; sleep 0.1; done
echo
echo "One unit on a 9600 bit/s line (quorvex-sim --baud 9600)"
measure "read (9600)" line 0 read --port "$work/line.tty" -o "$work/l.profile"
measure "apply (9600)" line 0 apply --port "$work/line.tty" "$work/clone.profile"
measure "apply --no-check (9600)" line 0 apply --no-check --port "$work/line.tty" "$work/clone.profile"
measure "verify (9600)" line 0 verify --port "$work/line.tty" "$work/clone.profile"
