#!/usr/bin/env bash
# Installs the built programs and desktop files into a fresh prefix and checks them with the
# desktop's own validators and man, as a distribution's packaging would.
# Usage: install_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

# desktop-file-validate, appstreamcli and man come from scripts/bootstrap on a fresh machine.
"$source_dir/scripts/bootstrap" test

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

id=org.quorvex.Setup
source "$(dirname "$0")/checks.sh"
present() { [ -f "$1" ] && [ -s "$1" ]; }

for program in quorvex-setup quorvex-sim quorvex; do
    check "bin/$program is installed" test -x "$prefix/bin/$program"
done
check "quorvex-setup --version answers" "$prefix/bin/quorvex-setup" --version
check "quorvex --version answers" "$prefix/bin/quorvex" --version
check "desktop entry" desktop-file-validate "$prefix/share/applications/$id.desktop"
check "icon" present "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
check "AppStream metadata" appstreamcli validate --no-net \
    "$prefix/share/metainfo/$id.metainfo.xml"
for page in quorvex-setup quorvex-sim quorvex; do
    file="$prefix/share/man/man1/$page.1"
    check "man page $page.1 is there" present "$file"
    # man prints groff's warnings on stderr and still succeeds: any output there is a fault.
    check "man page $page.1 renders without warnings" \
        bash -c 'warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null); echo "$warnings"; [ -z "$warnings" ]' \
        _ "$file"
done
# quorvex sheet finds the module where it was installed and draws without a display: a profile
# read from the installed simulated unit, then its sheet.
check "the sheet module is installed in a library folder" \
    bash -c 'find "$1"/lib* -path "*/quorvex/quorvex-sheet.so" | grep -q .' _ "$prefix"
"$prefix/bin/quorvex-sim" --link "$prefix/sim.tty" >/dev/null 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null; rm -rf "$prefix"' EXIT
for _ in $(seq 100); do [ -e "$prefix/sim.tty" ] && break; sleep 0.1; done
printf 'qbxt\n' >"$prefix/access.password" && chmod 600 "$prefix/access.password"
check "quorvex reads the simulated unit" timeout 60 "$prefix/bin/quorvex" read \
    --password-file "$prefix/access.password" --port "$prefix/sim.tty" -o "$prefix/site.profile"
check "quorvex sheet draws with the installed module, no display" timeout 60 env -u DISPLAY \
    -u WAYLAND_DISPLAY "$prefix/bin/quorvex" sheet "$prefix/site.profile" -o "$prefix/site.pdf"
check "the sheet is a PDF" grep -q '^%PDF-' "$prefix/site.pdf"
kill "$sim" 2>/dev/null || true

# The entry starts what was installed, with the icon of the same id.
check "desktop entry starts the program" \
    grep -qx -e "Exec=quorvex-setup" "$prefix/share/applications/$id.desktop"
check "desktop entry's icon" grep -qx -e "Icon=$id" "$prefix/share/applications/$id.desktop"

[ "$failed" = 0 ] && echo "All installed files pass."
exit "$failed"
