# Tests of the package step of ./run and ./test (scripts/deps.sh), with apt, sudo (its prompt on stdout, standing for
# the terminal) and the build stubbed: what is installed is said, with why, before sudo asks; apt shows its progress;
# without sudo the user is told what to run; a viewer that cannot be installed is one line, and the program starts.
# scripts/fuzz.sh says what it needs when clang is not there.
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT && mkdir -p "$work/bin" "$work/sudo" "$work/build/app" || exit 1
for tool in bash dirname nproc grep mktemp rm cat tail find; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
while read -r tool body; do printf '#!/bin/bash\n%s\n' "$body" > "$work/$tool" && chmod +x "$work/$tool"; done <<'TOOLS'
bin/dpkg-query for p; do :; done; [[ " $MISSING " != *" $p "* ]] && printf "install ok installed"
bin/id echo "$UID_IS"
sudo/sudo echo "[sudo] password for user:"; "$@"
bin/apt-get echo "apt-get $*"; [[ "$*" == *install*mupdf* && $VIEWER == fails ]] && { echo "E: Unable to locate package mupdf" >&2; exit 100; }; :
bin/xdg-mime :
bin/cmake :
bin/ctest :
build/app/VemoMlit echo started
TOOLS
status=0
# name | script | uid | sudo there | missing | viewer | lines expected in this order (extended regexps, ";" between)
while IFS='|' read -r name script uid sudo missing viewer expected; do
  path="$work/bin" && [ "$sudo" = yes ] && path="$work/sudo:$path"
  out=$(PATH=$path UID_IS=$uid MISSING=$missing VIEWER=$viewer VEMO_RUN_BUILD="$work/build" VEMO_TEST_BUILD="$work/build" \
        "$1/$script" 2>&1)
  last=0 && IFS=';' read -ra lines <<< "$expected"
  for line in "${lines[@]}"; do
    at=$(grep -n -m1 -E -- "$line" <<< "$out" | cut -d: -f1)
    [ -n "$at" ] && [ "$at" -gt "$last" ] && last=$at || { printf '%s: no "%s" after line %s of\n%s\n' "$name" "$line" "$last" "$out" >&2; status=1; break; }
  done
done <<'ROWS'
viewer not found|run|0|no|mupdf|fails|^The PDF viewer mupdf could not be installed \(E: Unable to locate package mupdf\): F1 ;^started$
viewer by sudo|run|1000|yes|mupdf|ok|^Installing a PDF viewer for the manual \(F1\): mupdf$;sudo, which may ask for your password;^\[sudo\] password;^apt-get install -y --no-install-recommends mupdf$;^started$
LibreOffice by sudo|test|1000|yes|libreoffice-calc-nogui|ok|^Installing the packages the build and the tests need: libreoffice-calc-nogui$;LibreOffice.*takes some minutes;^\[sudo\] password;^apt-get install -y --no-install-recommends libreoffice-calc-nogui$
build without sudo|run|1000|no|cmake|ok|^Installing the packages the build needs: cmake$;sudo is not installed.*as root: apt-get install -y --no-install-recommends cmake$
fuzzing without clang|scripts/fuzz.sh|1000|no||ok|^scripts/fuzz.sh builds the fuzz targets with clang and its libFuzzer, which are not installed.*apt-get install clang libclang-rt-dev
ROWS
exit $status
