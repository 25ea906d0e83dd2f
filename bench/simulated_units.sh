# Sourced by the benchmarks: quorvex and quorvex-sim of $build_dir, and $units simulated units
# answering at once on $work/unitN.tty, stopped and their folder removed when the script ends.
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
