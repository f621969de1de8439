#!/usr/bin/env bash
# Tests of ./run's package step (scripts/deps.sh), with apt, dpkg, sudo, xdg-mime, cmake and the
# program replaced by stand-ins: when the optional PDF viewer cannot be installed ./run says so in one
# line and goes on to build and start the program; when a package the build needs cannot be, it stops.
#   RunPackagesCheck.sh <source folder>
set -uo pipefail
run="$1/run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build/app"
stand_in() { printf '#!/bin/sh\n%s\n' "$2" > "$work/$1"; chmod +x "$work/$1"; }
# Every package is installed but those in $MISSING; no application opens PDF files.
stand_in bin/dpkg-query 'for p; do :; done; case " $MISSING " in *" $p "*) exit 1;; esac; printf "install ok installed"'
stand_in bin/xdg-mime 'exit 0'
stand_in bin/id 'echo 1000'
stand_in bin/sudo '[ "$SUDO" = declined ] && { echo "sudo: a password is required" >&2; exit 1; }; exec "$@"'
stand_in bin/apt-get '[ "$1" = "$APT_FAILS" ] && { echo "E: apt-get $1 failed" >&2; exit 100; }; exit 0'
stand_in bin/cmake 'exit 0'
stand_in build/app/VemoMlit 'echo "VemoMlit started $*"'

failed=0
# what | missing packages | apt-get step that fails | sudo | ./run's status | program started | viewer lines
while IFS='|' read -r what missing apt_fails sudo status started viewer_lines; do
  out=$(MISSING=$missing APT_FAILS=$apt_fails SUDO=$sudo PATH="$work/bin:$PATH" VEMO_RUN_BUILD="$work/build" \
        "$run" estimate.sei 2>&1)
  got_status=$?
  got_started=$(grep -c '^VemoMlit started /.*/estimate.sei$' <<< "$out")
  got_viewer=$(grep -c 'mupdf.*could not be installed.*F1' <<< "$out")
  if [ "$got_status" -ne "$status" ] || [ "$got_started" -ne "$started" ] || [ "$got_viewer" -ne "$viewer_lines" ]; then
    printf '%s: status %s, started %s, viewer lines %s; expected %s, %s, %s. Output:\n%s\n' "$what" "$got_status" \
      "$got_started" "$got_viewer" "$status" "$started" "$viewer_lines" "$out" >&2
    failed=1
  fi
done <<'ROWS'
no network|mupdf desktop-file-utils|update||0|1|1
a mirror without the viewer|mupdf|install||0|1|1
sudo declined|mupdf desktop-file-utils||declined|0|1|1
the viewer installed|mupdf|||0|1|0
a build package not installed|ninja-build mupdf|install||100|0|0
ROWS
exit $failed
