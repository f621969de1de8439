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

# Installs those of the given packages that are missing, after saying which and what for (why, the
# first argument): a user who is not root sees that before sudo asks for a password. apt shows its
# progress. A failed step ends it with apt's status; without root and without sudo it says what to
# run as root, and fails.
install_packages() {
  local why=$1
  shift
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing $why: ${missing[*]}"
  if [[ " ${missing[*]} " == *" libreoffice-calc-nogui "* ]]; then
    echo "(LibreOffice, which the tests read the saved workbooks back with, is large: its download and" \
         "installation takes some minutes.)"
  fi
  local sudo=
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "sudo is not installed, and they are installed for the whole system: run as root:" \
           "apt-get install -y --no-install-recommends ${missing[*]}" >&2
      return 1
    fi
    sudo=sudo
    echo "They are installed for the whole system, through sudo, which may ask for your password."
  fi
  $sudo apt-get update -qq || return
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

install_deps() {
  if [ "${1:-}" = test ]; then
    install_packages "the packages the build and the tests need" "${VEMO_PACKAGES[@]}" "${VEMO_TEST_PACKAGES[@]}" ||
      return
  else
    install_packages "the packages the build needs" "${VEMO_PACKAGES[@]}" || return
  fi
  if [ "${1:-}" != test ] && [ -z "$(xdg-mime query default application/pdf 2>/dev/null)" ]; then
    # What apt (or sudo) says goes to a file: its last line tells in one line why the viewer is missing.
    local said
    said=$(mktemp)
    if ! install_packages "a PDF viewer for the manual (F1)" "${VEMO_PDF_VIEWER_PACKAGES[@]}" 2>"$said"; then
      echo "The PDF viewer mupdf could not be installed ($(tail -n 1 "$said")): F1 will say that it cannot open" \
           "the manual, manual/manual.pdf beside the program; open it with another PDF viewer." >&2
    fi
    rm -f "$said"
  fi
}
