# Shared by run.sh and test.sh: install what is missing, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ZUVEL_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtmultimedia5-dev libqt5multimedia5-plugins gstreamer1.0-plugins-good libqt5sql5-sqlite libqt5svg5-dev qt5keychain-dev
  libsqlite3-dev sqlite3 libexpat1-dev
  libgtest-dev libgmock-dev googletest
  stockfish fairy-stockfish qqwing
  xvfb xauth fonts-dejavu-core fonts-wqy-microhei
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja "$@"
  fi
  cmake --build "$BUILD" --parallel "$(nproc)"
}

# Builds in $1 with the CMake option $2 on and runs every test there offscreen; the
# remaining arguments go to ctest. The caller sets the sanitizer's options first.
sanitized_suite() {
  local dir="$1" option="$2"
  shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja "-D$option=ON" >/dev/null
  cmake --build "$dir" --parallel "${ZUVEL_JOBS:-$(nproc)}"
  export QT_QPA_PLATFORM=offscreen
  cd "$dir"
  ctest --output-on-failure --parallel "${ZUVEL_JOBS:-$(nproc)}" --timeout 1800 "$@"
}
