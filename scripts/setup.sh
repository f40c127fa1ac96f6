#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need. Idempotent: only
# missing packages are installed. apt-get only.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build ccache pkg-config lld
  # libraries
  libsqlite3-dev sqlite3 libssl-dev libpolyclipping-dev libarchive-dev
  # reading the Jet project and master files of the oldest versions (read only)
  mdbtools-dev
  # the report workbooks (.xlsx): the package and its XML
  libzip-dev libpugixml-dev
  # the standard packer the archive benches measure against (zlib's deflate)
  zlib1g-dev
  # the server engine's client library, and a server for its tests
  libpq-dev postgresql
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libglx-mesa0 libqt6opengl6-dev libglu1-mesa-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth
  # the GL tests wait for the virtual display through libxcb
  libxcb1-dev
  # reading the PDF reports in tests (pdfinfo, pdffonts, pdftotext, pdftoppm)
  poppler-utils
  # reading exported DXF files back in tests
  python3-ezdxf
  # reading the report workbooks back in tests
  python3-openpyxl
  # Qt's own dialogs (print, page set-up, file) in Japanese
  qt6-translations-l10n
  # Japanese fonts for the screens and reports
  fonts-noto-cjk fonts-ipafont
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
