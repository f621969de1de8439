# Shared by ./test and ./run: installs the Debian packages the project needs,
# nothing when they are already present. `install_deps test` adds the packages only the tests use.
# libxkbcommon-dev completes what Qt's Gui package looks for at configure time; xdg-utils is the
# desktop's opener the program hands the manual, Readme and web pages to.
VEMO_PACKAGES=(
  g++ cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libzip-dev libpugixml-dev fonts-noto-cjk fonts-liberation2 locales
  qt6-translations-l10n libx11-dev libxkbcommon-dev
  xdg-utils
)

# LibreOffice reads the saved report workbooks back, as a reader independent of the report engine;
# pdftotext reads back the text of the PDF files the program writes.
VEMO_TEST_PACKAGES=(
  libreoffice-calc-nogui poppler-utils
)

# F1 hands the manual, a PDF, to the desktop's viewer through xdg-open. A machine with none (no
# desktop) gets a small one for ./run; desktop-file-utils lists it in the cache xdg-open reads. It is
# optional: when it cannot be installed, ./run says so and goes on.
VEMO_PDF_VIEWER_PACKAGES=(
  mupdf desktop-file-utils
)

# Installs those of the given packages that are missing; a failed step ends it with apt's status.
install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq || return
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_deps() {
  local wanted=("${VEMO_PACKAGES[@]}")
  [ "${1:-}" = test ] && wanted+=("${VEMO_TEST_PACKAGES[@]}")
  install_packages "${wanted[@]}"
  if [ "${1:-}" != test ] && [ -z "$(xdg-mime query default application/pdf 2>/dev/null)" ]; then
    local said
    if ! said=$(install_packages "${VEMO_PDF_VIEWER_PACKAGES[@]}" 2>&1); then
      echo "The PDF viewer mupdf could not be installed (${said##*$'\n'}): F1 will say that it cannot open" \
           "the manual, manual/manual.pdf beside the program; open it with another PDF viewer." >&2
    elif [ -n "$said" ]; then
      echo "$said"
    fi
  fi
}
