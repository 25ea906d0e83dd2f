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
source "$(dirname "$0")/simulated_units.sh"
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
