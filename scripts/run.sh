#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zuvel.
source "$(dirname "$0")/common.sh"
install_missing
build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting Zuvel under xvfb-run."
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$BUILD/zuvel" "$@"
fi
exec "$BUILD/zuvel" "$@"
