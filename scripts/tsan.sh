#!/usr/bin/env bash
# Builds Zuvel with the thread sanitizer in build-tsan/ (or $ZUVEL_TSAN_BUILD_DIR) and runs
# every test there. Run it before a release, and after any change to the worker threads.
# Extra arguments go to ctest (for example: -R Search).
source "$(dirname "$0")/common.sh"
install_missing

# Stop at the first race, with both stacks of a lock-order report. Qt and the system
# libraries are not built with the sanitizer: their own accesses are not checked (their
# locks still count), and tsan.supp covers only races wholly inside them.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:history_size=4:print_summary=1:suppressions=$ROOT/scripts/tsan.supp"

sanitized_suite "${ZUVEL_TSAN_BUILD_DIR:-$ROOT/build-tsan}" ZUVEL_TSAN "$@"
