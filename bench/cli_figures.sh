#!/usr/bin/env bash
# Figures of quorvex against simulated units that answer at once: wall time, CPU time and peak
# memory of read, apply and verify on one unit, then on four units at once, one program per port,
# as a batch loop runs them. The pace is the unit's (the read-back's one-second ticks); the
# figures show how little of it is the tool's own work.
# Usage: bench/cli_figures.sh BUILD_DIR [UNITS]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
units=${2:-4}
quorvex=$build_dir/src/cli/quorvex
sim=$build_dir/sim/quorvex-sim
for program in "$quorvex" "$sim"; do
    [ -x "$program" ] || { echo "missing $program: build quorvex and quorvex-sim first" >&2; exit 2; }
done

work=$(mktemp -d)
sims=()
cleanup() {
    for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# No desktop keyring: the factory password, without asking anyone.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus

for n in $(seq 1 "$units"); do
    "$sim" --link "$work/unit$n.tty" >"$work/unit$n.out" 2>/dev/null &
    sims+=("$!")
done
for n in $(seq 1 "$units"); do
    for _ in $(seq 1 50); do [ -s "$work/unit$n.out" ] && break; sleep 0.1; done
done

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
