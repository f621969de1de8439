# Tests of ./run (scripts/deps.sh) where the PDF viewer cannot be installed: one line says so, the program starts.
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT && mkdir -p "$work/bin" "$work/build/app" || exit 1
while read -r tool body; do printf '#!/bin/sh\n%s\n' "$body" > "$work/$tool" && chmod +x "$work/$tool"; done <<'TOOLS'
bin/dpkg-query for p; do :; done; [ "$p" != mupdf ] && printf "install ok installed"
bin/id echo 0
bin/apt-get echo "E: Unable to locate package mupdf" >&2; exit 100
bin/xdg-mime :
bin/cmake :
build/app/VemoMlit echo started
TOOLS
out=$(PATH="$work/bin:$PATH" VEMO_RUN_BUILD="$work/build" "$1/run" 2>&1) && [ "${out##*$'\n'}" = started ] &&
  [ "$(grep -c 'mupdf could not be installed.*F1' <<< "$out")" = 1 ] || { echo "$out" >&2; exit 1; }
