#!/usr/bin/env bash
# Perft of the same positions by our engine (zuvel-chessbench) and by stockfish's
# "go perft", in the same run, best of RUNS tries each; prints both times and
# their ratio, and fails when the node counts differ. A second table counts one
# depth less through the chess game class (zuvel-perft Chess: the board's marks
# and the game's own moves, as the program plays them).
#
#   bench/chess_vs_stockfish.sh            the standard positions
#   RUNS=5 bench/chess_vs_stockfish.sh     more tries per position
#
# Our time is the engine's own measurement of the last depth. Stockfish's is the
# wall time of "go perft N" minus that of "go perft 1" on the same position
# (process start and network loading taken out).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${ZUVEL_BUILD_DIR:-$here/../build}"
ours="$build/bench/zuvel-chessbench"
road="$build/bench/zuvel-perft"
stockfish="${STOCKFISH:-/usr/games/stockfish}"
runs="${RUNS:-3}"

[[ -x "$ours" ]] || { echo "missing $ours: build the project first" >&2; exit 2; }
[[ -x "$stockfish" ]] || { echo "missing $stockfish (Debian package stockfish)" >&2; exit 2; }

positions=(
  "start|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1|6"
  "kiwipete|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|5"
  "position3|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1|7"
  "position4|r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1|5"
  "position5|rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8|5"
)

now_ns() { date +%s%N; }

# Prints "nodes ms" of our perft at the given depth (best of $runs).
ours_perft() {
  local fen="$1" depth="$2" best="" nodes="" line ms
  for ((i = 0; i < runs; i++)); do
    line="$("$ours" perft "$fen" "$depth" | awk -v d="$depth" '$1 == "depth" && $2 == d')"
    nodes="$(awk '{print $4}' <<<"$line")"
    ms="$(awk '{print $6}' <<<"$line")"
    if [[ -z "$best" ]] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$ms"; fi
  done
  echo "$nodes $best"
}

# Prints "ms nodes" of one stockfish "go perft" (wall time).
sf_once() {
  local fen="$1" depth="$2" t0 t1 out nodes
  t0="$(now_ns)"
  out="$(printf 'position fen %s\ngo perft %s\nquit\n' "$fen" "$depth" | "$stockfish")"
  t1="$(now_ns)"
  nodes="$(awk '/^Nodes searched:/ {print $3}' <<<"$out")"
  awk -v a="$t0" -v b="$t1" -v n="$nodes" 'BEGIN { printf "%.1f %s\n", (b - a) / 1e6, n }'
}

# Prints "nodes ms" of stockfish's perft at the given depth (best of $runs).
sf_perft() {
  local fen="$1" depth="$2" best="" base="" t nodes
  for ((i = 0; i < runs; i++)); do
    read -r t nodes <<<"$(sf_once "$fen" 1)"
    if [[ -z "$base" ]] || awk -v a="$t" -v b="$base" 'BEGIN { exit !(a < b) }'; then base="$t"; fi
    read -r t nodes <<<"$(sf_once "$fen" "$depth")"
    if [[ -z "$best" ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$t"; fi
  done
  awk -v n="$nodes" -v t="$best" -v b="$base" 'BEGIN { d = t - b; if (d < 0.1) d = 0.1; printf "%s %.1f\n", n, d }'
}

printf '%-10s %5s %12s %10s %10s %8s\n' position depth nodes ours_ms sf_ms ratio
status=0
for entry in "${positions[@]}"; do
  IFS='|' read -r name fen depth <<<"$entry"
  read -r our_nodes our_ms <<<"$(ours_perft "$fen" "$depth")"
  read -r sf_nodes_best sf_ms <<<"$(sf_perft "$fen" "$depth")"
  ratio="$(awk -v a="$our_ms" -v b="$sf_ms" 'BEGIN { printf "%.2f", a / b }')"
  printf '%-10s %5s %12s %10s %10s %8s\n' "$name" "$depth" "$our_nodes" "$our_ms" "$sf_ms" "$ratio"
  if [[ "$our_nodes" != "$sf_nodes_best" ]]; then
    echo "  node counts differ: ours $our_nodes, stockfish $sf_nodes_best" >&2
    status=1
  fi
done
echo
echo "through the game class (zuvel-perft Chess), node counts checked against stockfish"
printf '%-10s %5s %12s %10s %10s\n' position depth nodes game_ms knodes/s
for entry in "${positions[@]}"; do
  IFS='|' read -r name fen depth <<<"$entry"
  depth=$((depth - 1))
  line="$(QT_QPA_PLATFORM=offscreen "$road" Chess "$depth" "$fen" | awk -v d="$depth" '$1 == "depth" && $2 == d')"
  road_nodes="$(awk '{print $4}' <<<"$line")"
  road_ms="$(awk '{print $6}' <<<"$line")"
  read -r _ sf_nodes <<<"$(sf_once "$fen" "$depth")"
  rate="$(awk -v n="$road_nodes" -v t="$road_ms" 'BEGIN { if (t < 1) t = 1; printf "%.0f", n / t }')"
  printf '%-10s %5s %12s %10s %10s\n' "$name" "$depth" "$road_nodes" "$road_ms" "$rate"
  if [[ "$road_nodes" != "$sf_nodes" ]]; then
    echo "  node counts differ: game class $road_nodes, stockfish $sf_nodes" >&2
    status=1
  fi
done
exit "$status"
