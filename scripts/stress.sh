#!/usr/bin/env bash
# Runs the tests the way CTest does not: every test binary whole, in one process, its tests
# shuffled and repeated, for several seeds side by side; then the CTest suite at full
# parallelism, each test until it fails, at most three times. A test that depends on what an
# earlier one left, or on the machine's load, fails here. Run it before a release.
#   ZUVEL_STRESS_SEEDS   the shuffle seeds (default "1 2 3")
#   ZUVEL_STRESS_REPEAT  runs of each binary per seed (default 3)
#   ZUVEL_STRESS_TIMEOUT seconds one binary may take for all its runs (default 3600)
# Extra arguments go to ctest (for example: -R MyDate).
source "$(dirname "$0")/common.sh"
install_missing
build

SEEDS=(${ZUVEL_STRESS_SEEDS:-1 2 3})
REPEAT="${ZUVEL_STRESS_REPEAT:-3}"
LIMIT="${ZUVEL_STRESS_TIMEOUT:-3600}"
JOBS="$(nproc)"
LOGS="$BUILD/stress"
rm -rf "$LOGS"
mkdir -p "$LOGS"
export QT_QPA_PLATFORM=offscreen

binaries=("$BUILD"/tests/zuvel_*_tests)
runs=()
for bin in "${binaries[@]}"; do
  for seed in "${SEEDS[@]}"; do
    runs+=("$bin $seed")
  done
done

# One binary, one seed: its log and its exit code.
run_one() {
  local bin="$1" seed="$2" log="$LOGS/$(basename "$1").$2"
  timeout "$LIMIT" "$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat="$REPEAT" >"$log.log" 2>&1
  echo $? >"$log.rc"
}
export -f run_one
export LOGS LIMIT REPEAT

echo "Each test binary whole: seeds ${SEEDS[*]}, $REPEAT runs each, $JOBS at a time."
printf '%s\n' "${runs[@]}" | xargs -P "$JOBS" -L 1 bash -c 'run_one "$0" "$1"'

# What failed, by the seed of the run it failed in (gtest adds one to the seed per run).
failed=0
for run in "${runs[@]}"; do
  read -r bin seed <<<"$run"
  name="$(basename "$bin")"
  log="$LOGS/$name.$seed.log"
  rc="$(cat "$LOGS/$name.$seed.rc")"
  [ "$rc" = 0 ] && continue
  failed=1
  echo
  echo "FAILED: $name, seed $seed, exit code $rc (log: $log)"
  awk '/Randomizing tests. orders with a seed of/ { s = $(NF - 1) }
       /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { print "  seed " s ": " $4 }
       /^\[ RUN      \]/ { last = $4 }
       END { print "  last test started (seed " s "): " last }' "$log"
  case "$rc" in
    124) echo "  timed out after $LIMIT s" ;;
    13[0-9] | 14[0-9]) echo "  killed by signal $((rc - 128))" ;;
  esac
  echo "  again: QT_QPA_PLATFORM=offscreen $bin --gtest_shuffle --gtest_random_seed=$seed --gtest_repeat=$REPEAT"
done

echo
echo "The CTest suite, each test until it fails (at most 3 times), $JOBS at a time."
cd "$BUILD"
if ! ctest --output-on-failure --parallel "$JOBS" --timeout 600 --repeat until-fail:3 "$@" >"$LOGS/ctest.log" 2>&1; then
  failed=1
  echo "FAILED in CTest (log: $LOGS/ctest.log):"
  sed -n '/The following tests FAILED/,$p' "$LOGS/ctest.log"
fi
grep -E "tests passed|tests failed" "$LOGS/ctest.log" || true

if [ "$failed" != 0 ]; then
  echo
  echo "stress: FAILED"
  exit 1
fi
echo "stress: every binary and the CTest suite passed"
