#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# Extra arguments go to ctest (for example: -R MyDate).
source "$(dirname "$0")/common.sh"
install_missing
build
cd "$BUILD"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
