#!/usr/bin/env bash
# Perft of the same positions by our games (zuvel-perft GAME DEPTH POSITION) and by
# Debian's fairy-stockfish ("setoption name UCI_Variant value VARIANT", "position fen",
# "go perft N"), in the same run, best of RUNS tries each; prints both times and their
# ratio, and fails when the node counts differ. One function per game.
#
#   bench/xiangqi_shogi_vs_fsf.sh              every game
#   bench/xiangqi_shogi_vs_fsf.sh xiangqi      one game (xiangqi or shogi)
#   bench/xiangqi_shogi_vs_fsf.sh shogi_search the shogi search's nodes per second alone
#   RUNS=5 bench/xiangqi_shogi_vs_fsf.sh       more tries per position
#
# Our time is zuvel-perft's own measurement of the last depth. fairy-stockfish's is the
# wall time of "go perft N" minus that of "go perft 1" on the same position (process
# start and set-up taken out).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${ZUVEL_BUILD_DIR:-$here/../build}"
ours="$build/bench/zuvel-perft"
fsf="${FAIRY_STOCKFISH:-/usr/games/fairy-stockfish}"
runs="${RUNS:-3}"

[[ -x "$ours" ]] || { echo "missing $ours: build the project first" >&2; exit 2; }
[[ -x "$fsf" ]] || { echo "missing $fsf (Debian package fairy-stockfish)" >&2; exit 2; }

now_ns() { date +%s%N; }
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Prints "nodes ms" of our perft of GAME at the depth (best of $runs).
ours_perft() {
  local game="$1" fen="$2" depth="$3" best="" nodes="" line ms
  for ((i = 0; i < runs; i++)); do
    line="$(QT_QPA_PLATFORM=offscreen "$ours" "$game" "$depth" "$fen" | awk -v d="$depth" '$1 == "depth" && $2 == d')"
    nodes="$(awk '{print $4}' <<<"$line")"
    ms="$(awk '{print $6}' <<<"$line")"
    if [[ -z "$best" ]] || smaller "$ms" "$best"; then best="$ms"; fi
  done
  echo "$nodes $best"
}

# Prints "ms nodes" of one fairy-stockfish "go perft" of VARIANT (wall time).
fsf_once() {
  local variant="$1" fen="$2" depth="$3" t0 t1 out nodes
  t0="$(now_ns)"
  out="$(printf 'uci\nsetoption name UCI_Variant value %s\nposition fen %s\ngo perft %s\nquit\n' \
    "$variant" "$fen" "$depth" | "$fsf")"
  t1="$(now_ns)"
  nodes="$(awk '/^Nodes searched:/ {print $3}' <<<"$out")"
  awk -v a="$t0" -v b="$t1" -v n="$nodes" 'BEGIN { printf "%.1f %s\n", (b - a) / 1e6, n }'
}

# Prints "nodes ms" of fairy-stockfish's perft at the depth (best of $runs).
fsf_perft() {
  local variant="$1" fen="$2" depth="$3" best="" base="" t nodes
  for ((i = 0; i < runs; i++)); do
    read -r t nodes <<<"$(fsf_once "$variant" "$fen" 1)"
    if [[ -z "$base" ]] || smaller "$t" "$base"; then base="$t"; fi
    read -r t nodes <<<"$(fsf_once "$variant" "$fen" "$depth")"
    if [[ -z "$best" ]] || smaller "$t" "$best"; then best="$t"; fi
  done
  awk -v n="$nodes" -v t="$best" -v b="$base" 'BEGIN { d = t - b; if (d < 0.1) d = 0.1; printf "%s %.1f\n", n, d }'
}

status=0

# Compares GAME (our class name) with VARIANT on entries "name|position|depth".
compare_game() {
  local game="$1" variant="$2"
  shift 2
  echo "$game against fairy-stockfish ($variant)"
  printf '%-10s %5s %12s %10s %10s %8s\n' position depth nodes ours_ms fsf_ms ratio
  local entry name fen depth our_nodes our_ms fsf_nodes fsf_ms ratio
  for entry in "$@"; do
    IFS='|' read -r name fen depth <<<"$entry"
    read -r our_nodes our_ms <<<"$(ours_perft "$game" "$fen" "$depth")"
    read -r fsf_nodes fsf_ms <<<"$(fsf_perft "$variant" "$fen" "$depth")"
    ratio="$(awk -v a="$our_ms" -v b="$fsf_ms" 'BEGIN { printf "%.2f", a / b }')"
    printf '%-10s %5s %12s %10s %10s %8s\n' "$name" "$depth" "$our_nodes" "$our_ms" "$fsf_ms" "$ratio"
    if [[ "$our_nodes" != "$fsf_nodes" ]]; then
      echo "  node counts differ: ours $our_nodes, fairy-stockfish $fsf_nodes" >&2
      status=1
    fi
  done
  echo
}

xiangqi() {
  compare_game Xiangqi xiangqi \
    "start|rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1|5" \
    "middle1|r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1|5" \
    "middle2|r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1|5"
  local search="$build/bench/zuvel-xiangqibench"
  if [[ -x "$search" ]]; then
    # Search speed at one second a move from the same positions: our top level (every
    # algorithm, with and without the table) and fairy-stockfish's "go movetime 1000".
    echo "xiangqi search speed, 1 s a move (zuvel-xiangqibench 1)"
    QT_QPA_PLATFORM=offscreen "$search" 1
    echo "fairy-stockfish, go movetime 1000"
    local entry name fen nps
    for entry in "start|rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1" \
      "middle1|r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1" \
      "middle2|r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1"; do
      IFS='|' read -r name fen <<<"$entry"
      nps="$( (printf 'uci\nsetoption name UCI_Variant value xiangqi\nposition fen %s\ngo movetime 1000\n' "$fen"
        sleep 1.5
        printf 'quit\n') | "$fsf" | awk '/^info depth/ {for (i = 1; i < NF; i++) if ($i == "nps") n = $(i + 1); for (i = 1; i < NF; i++) if ($i == "depth") d = $(i + 1)} END {print d, n}')"
      printf '%-8s depth %s nodes/s %s\n' "$name" ${nps}
    done
    echo
  fi
}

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
      line="$(QT_QPA_PLATFORM=offscreen "$ours" Shogi "$depth" "$sfen" | awk -v d="$depth" '$1 == "depth" && $2 == d')"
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

# Search speed: our nodes per second at the deepest level of zuvel-shogibench (table on)
# beside fairy-stockfish's on the same positions ("go movetime", one thread).
shogi_search() {
  local search="$build/bench/zuvel-shogibench" level="${LEVEL:-6}" ms="${SEARCH_MS:-2000}"
  [[ -x "$search" ]] || return 0
  local sfens=(
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"
    "lnsgk1snl/1r4g2/p1pppp1pp/6R2/1p3b3/2P6/PP1PPPP1P/1SG6/LN2KGSNL b 2PB 17"
    "ln3gsnl/1r1g2kb1/p1p+Ppp1pp/6p2/1p7/2P6/PPB1PPPPP/3R2K2/LNSG1GSNL b PS 19"
  )
  echo "shogi search: zuvel-shogibench $level (table on) beside fairy-stockfish go movetime $ms"
  printf '%-10s %12s %12s %14s\n' position our_nodes our_ms ours_nps
  QT_QPA_PLATFORM=offscreen "$search" "$level" |
    awk -v l="$level" '$2 == l && $3 == "on" { printf "%-10s %12s %12s %14s\n", $1, $4, $5, $6 }'
  printf '%-10s %14s\n' position fsf_nps
  local i=0 sfen nps
  for sfen in "${sfens[@]}"; do
    i=$((i + 1))
    nps="$({ printf 'usi\nisready\nposition sfen %s\ngo movetime %s\n' "$sfen" "$ms"
             sleep "$(awk -v m="$ms" 'BEGIN { print m / 1000 + 1 }')"; printf 'quit\n'; } |
           "$fsf" | awk '/^info .* nps / { for (k = 1; k < NF; ++k) if ($k == "nps") n = $(k + 1) } END { print n }')"
    printf '%-10s %14s\n' "$i" "$nps"
  done
  echo
}

shogi() {
  run_shogi || status=1
  shogi_search
}

games=("$@")
[[ ${#games[@]} -gt 0 ]] || games=(xiangqi shogi)
for g in "${games[@]}"; do
  "$g"
done
exit "$status"
