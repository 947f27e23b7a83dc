#!/usr/bin/env bash
# Perft of the same positions by our games (zuvel-perft, through the game class) and by
# Debian's fairy-stockfish ("go perft"), in the same run; prints both times and their
# ratio (ours over fairy-stockfish's), and fails when the node counts differ.
#
#   bench/xiangqi_shogi_vs_fsf.sh [shogi|all]   the games to run (all by default)
#   RUNS=3 bench/xiangqi_shogi_vs_fsf.sh        best of more tries per position
#   DEPTH=4 bench/xiangqi_shogi_vs_fsf.sh       a shallower count
#
# Our time is zuvel-perft's own measurement of the last depth. Fairy-stockfish's is the
# wall time of "go perft N" minus that of "go perft 1" on the same position (process start
# and set-up taken out).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${ZUVEL_BUILD_DIR:-$here/../build}"
road="$build/bench/zuvel-perft"
fsf="${FAIRY_STOCKFISH:-/usr/games/fairy-stockfish}"
runs="${RUNS:-1}"

[[ -x "$road" ]] || { echo "missing $road: build the project first" >&2; exit 2; }
[[ -x "$fsf" ]] || { echo "missing $fsf (Debian package fairy-stockfish)" >&2; exit 2; }

# Shogi: positions as SFEN, spoken to fairy-stockfish over USI ("position sfen").
run_shogi() {
  local depth="${DEPTH:-5}"
  local positions=(
    "start|lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"
    "exchange|lnsgk1snl/1r4g2/p1pppp1pp/6R2/1p3b3/2P6/PP1PPPP1P/1SG6/LN2KGSNL b 2PB 17"
    "fourth|ln3gsnl/1r1g2kb1/p1p+Ppp1pp/6p2/1p7/2P6/PPB1PPPPP/3R2K2/LNSG1GSNL b PS 19"
  )
  # "ms nodes" of one fairy-stockfish perft (wall time).
  shogi_fsf_once() {
    local sfen="$1" d="$2" t0 t1 out nodes
    t0="$(date +%s%N)"
    out="$(printf 'usi\nposition sfen %s\ngo perft %s\nquit\n' "$sfen" "$d" | "$fsf")"
    t1="$(date +%s%N)"
    nodes="$(awk '/^Nodes searched:/ {print $3}' <<<"$out")"
    awk -v a="$t0" -v b="$t1" -v n="$nodes" 'BEGIN { printf "%.1f %s\n", (b - a) / 1e6, n }'
  }
  local status=0 entry name sfen i line our_nodes our_ms best ms base t nodes sf_nodes sf_ms ratio
  echo "shogi: zuvel-perft Shogi against fairy-stockfish (USI), depth $depth, best of $runs"
  printf '%-10s %5s %12s %10s %10s %8s\n' position depth nodes ours_ms fsf_ms ratio
  for entry in "${positions[@]}"; do
    IFS='|' read -r name sfen <<<"$entry"
    best=""
    for ((i = 0; i < runs; i++)); do
      line="$(QT_QPA_PLATFORM=offscreen "$road" Shogi "$depth" "$sfen" | awk -v d="$depth" '$1 == "depth" && $2 == d')"
      our_nodes="$(awk '{print $4}' <<<"$line")"
      ms="$(awk '{print $6}' <<<"$line")"
      if [[ -z "$best" ]] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$ms"; fi
    done
    our_ms="$best"
    best="" base=""
    for ((i = 0; i < runs; i++)); do
      read -r t nodes <<<"$(shogi_fsf_once "$sfen" 1)"
      if [[ -z "$base" ]] || awk -v a="$t" -v b="$base" 'BEGIN { exit !(a < b) }'; then base="$t"; fi
      read -r t sf_nodes <<<"$(shogi_fsf_once "$sfen" "$depth")"
      if [[ -z "$best" ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$t"; fi
    done
    sf_ms="$(awk -v t="$best" -v b="$base" 'BEGIN { d = t - b; if (d < 0.1) d = 0.1; printf "%.1f", d }')"
    ratio="$(awk -v a="$our_ms" -v b="$sf_ms" 'BEGIN { if (a < 1) a = 1; printf "%.2f", a / b }')"
    printf '%-10s %5s %12s %10s %10s %8s\n' "$name" "$depth" "$our_nodes" "$our_ms" "$sf_ms" "$ratio"
    if [[ "$our_nodes" != "$sf_nodes" ]]; then
      echo "  node counts differ: ours $our_nodes, fairy-stockfish $sf_nodes" >&2
      status=1
    fi
  done
  return "$status"
}

status=0
case "${1:-all}" in
  shogi | all) run_shogi || status=1 ;;
  *) echo "usage: $0 [shogi|all]" >&2; exit 2 ;;
esac
exit "$status"
