#!/usr/bin/env bash
# Figures of a batch's report: one apply of UNITS simulated units (20 by default) with its report
# as JSON lines and as a workbook, each run RUNS times (3 by default), its wall time, CPU time and
# peak memory, and the report's size. A workbook is written whole at the end of each turn of the
# batch's loop in which units ended, so its cost grows with the rows; JSON lines add one row each.
# Usage: bench/report_figures.sh BUILD_DIR [UNITS] [RUNS]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
units=${2:-20}
runs=${3:-3}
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
"$quorvex" read --port "$work/unit1.tty" -o "$work/site.profile" 2>/dev/null
{
    echo "port,station,alarmText.IN1"
    for n in $(seq 1 "$units"); do printf '%s,%03d,门磁报警%d\n' "$work/unit$n.tty" "$n" "$n"; done
} >"$work/units.csv"

printf '%-6s %4s %9s %9s %9s %9s\n' report run "wall s" "user s" "sys s" "peak MB"
for format in jsonl xlsx; do
    for run in $(seq 1 "$runs"); do
        rm -f "$work/report.$format"
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
            "$quorvex" apply --units "$work/units.csv" "$work/site.profile" \
            --report "$work/report.$format" >/dev/null 2>"$work/err" ||
            { cat "$work/err" >&2; exit 1; }
        read -r wall user sys peak <"$work/time"
        printf '%-6s %4d %9s %9s %9s %9.1f\n' "$format" "$run" "$wall" "$user" "$sys" \
            "$(echo "$peak / 1024" | bc -l)"
    done
    echo "  $format report: $(stat -c %s "$work/report.$format") bytes for $units units"
done
