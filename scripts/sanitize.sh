#!/usr/bin/env bash
# Builds Zuvel with the address and undefined-behaviour sanitizers in build-asan/ (or
# $ZUVEL_ASAN_BUILD_DIR) and runs every test there. Run it before a release.
# Extra arguments go to ctest (for example: -R MyDate).
source "$(dirname "$0")/common.sh"
install_missing

# Stop at the first error with a full report. Allocation stacks are taken with the slow
# unwinder, because Qt is built without frame pointers and the suppressions (only leaks
# inside Qt's own start-up, see lsan.supp) match on frames deep inside Qt.
export ASAN_OPTIONS="halt_on_error=1:fast_unwind_on_malloc=0:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:print_summary=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"

sanitized_suite "${ZUVEL_ASAN_BUILD_DIR:-$ROOT/build-asan}" ZUVEL_SANITIZE "$@"
