#!/usr/bin/env bash
# Our sudoku generator and solver (zuvel-sudoku) beside Debian's qqwing, in the same run:
# both generate COUNT puzzles, then both solve the same set (a few published hard puzzles,
# our puzzles and qqwing's expert puzzles). Prints the time per puzzle of each, how many
# each solved without guessing, and fails when a solution differs.
#
#   bench/sudoku_vs_qqwing.sh                 COUNT=100 puzzles at LEVEL=4
#   COUNT=500 LEVEL=5 bench/sudoku_vs_qqwing.sh
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${ZUVEL_BUILD_DIR:-$here/../build}"
ours="$build/bench/zuvel-sudoku"
qqwing="${QQWING:-/usr/games/qqwing}"
[[ -x "$qqwing" ]] || qqwing="$(command -v qqwing || true)"
count="${COUNT:-100}"
level="${LEVEL:-4}"

[[ -x "$ours" ]] || { echo "missing $ours: build the project first" >&2; exit 2; }
[[ -n "$qqwing" && -x "$qqwing" ]] || { echo "missing qqwing (Debian package qqwing)" >&2; exit 2; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
now_ns() { date +%s%N; }
per() { awk -v ns="$1" -v n="$2" 'BEGIN { printf "%.3f", n ? ns / 1e6 / n : 0 }'; }

# Published hard puzzles.
cat >"$tmp/hard.txt" <<'PUZZLES'
1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1
1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..
8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..
4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......
..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9
PUZZLES

echo "== generate: $count puzzles (ours at level $level, qqwing expert)"
t0=$(now_ns)
"$ours" generate "$level" "$count" 1 >"$tmp/ours.txt" 2>"$tmp/ours.log"
t1=$(now_ns)
"$qqwing" --generate "$count" --difficulty expert --one-line >"$tmp/qq.txt"
t2=$(now_ns)
echo "zuvel-sudoku: $(per $((t1 - t0)) "$count") ms per puzzle ($(cat "$tmp/ours.log"))"
echo "qqwing:       $(per $((t2 - t1)) "$count") ms per puzzle"

cat "$tmp/hard.txt" "$tmp/ours.txt" "$tmp/qq.txt" >"$tmp/all.txt"
n=$(wc -l <"$tmp/all.txt")
echo "== solve: $n puzzles (5 published hard ones, $count of ours, $count of qqwing's)"
t0=$(now_ns)
"$ours" solve <"$tmp/all.txt" >"$tmp/ours.sol" 2>"$tmp/ours.slog"
t1=$(now_ns)
"$qqwing" --solve --stats --one-line <"$tmp/all.txt" >"$tmp/qq.out"
t2=$(now_ns)
grep -E '^[1-9]{81}$' "$tmp/qq.out" >"$tmp/qq.sol" || true
qq_noguess=$(grep -c 'Number of Guesses: 0$' "$tmp/qq.out" || true)
ours_unsolved=$(grep -vc -E '^[1-9]{81}$' "$tmp/ours.sol" || true)
echo "zuvel-sudoku: $(per $((t1 - t0)) "$n") ms per puzzle, $((n - ours_unsolved)) of $n solved by proved steps ($(cat "$tmp/ours.slog"))"
echo "qqwing:       $(per $((t2 - t1)) "$n") ms per puzzle, $qq_noguess of $n solved without a guess"
h=$(wc -l <"$tmp/hard.txt")
o=$(head -n "$h" "$tmp/ours.sol" | grep -c -E '^[1-9]{81}$' || true)
q=$("$qqwing" --solve --stats --one-line <"$tmp/hard.txt" | grep -c 'Number of Guesses: 0$' || true)
echo "published hard set: ours $o of $h solved by proved steps, qqwing $q of $h without a guess"

# Every solution we give must be qqwing's.
bad=$(paste -d' ' "$tmp/ours.sol" "$tmp/qq.sol" | awk '$1 ~ /^[1-9]+$/ && $1 != $2' | wc -l)
if [[ "$bad" -ne 0 ]]; then
  echo "FAIL: $bad solutions differ from qqwing's" >&2
  exit 1
fi
echo "every solution agrees with qqwing's"
