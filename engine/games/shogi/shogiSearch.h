// The computer player of shogi: iterative deepening over a fail-soft alpha-beta search
// (a principal-variation search) of the legal moves and drops. Interior nodes keep a beam of
// the moves that score best by the evaluation after them and search it ordered by the
// table's move, captures by value, killers and history; the node at the horizon tries all
// its moves, each followed by a capture-only quiescence search of three plies. A move that
// checks and mates ends a node at once; a repeated position scores as the rules score the
// repetition (a draw, or a loss for the side that checked throughout).
//
// Levels count down from 20 at the root, one per ply, as the framework's do; a search of
// depth d has its horizon at level 20 - d.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/games/shogi/shogiPosition.h"
#include "engine/searchClock.h"
#include "engine/transposition.h"

namespace shogi {

constexpr int ROOT_LEVEL = 20;
constexpr int QUIESCENCE_PLIES = 4;  // below the horizon; the last one only stands pat
constexpr int MAX_SEARCH_PLY = ROOT_LEVEL + QUIESCENCE_PLIES + 2;
constexpr int MAX_GAME_POSITIONS = 1024;  // positions of the game before the root

// The beam of a level: how many of the best-scoring moves an interior node searches.
int beamWidth(int level);

struct SearchLimits {
    int depth = 1;                            // full-width plies above the horizon
    int timeLimitMs = 0;                      // 0 or less: no limit
    const std::atomic<bool>* stop = nullptr;  // a request to stop, polled while searching
    int historyCount = 0;                     // moves of the game so far (the castle term)
    bool useTable = true;
};

struct SearchResult {
    Move best;      // to < 0 when the side to move has no legal move
    int score = 0;  // for the side to move
    int depth = 0;  // the last depth searched to its end
    std::uint64_t nodes = 0;
    Move line[MAX_SEARCH_PLY];  // the expected line from the root, by ply
    int lineLength = 0;
};

class Search {
public:
    Search();

    // The positions of the game before the root, oldest first: each one's key and whether
    // the move that made it gave check. A repetition is looked for among them too.
    void setGame(const std::uint64_t* keys, const bool* checks, int count);
    // Searches the position for the side and takes back every move it makes; false when
    // the side has no legal move.
    bool run(Position& pos, STONE side, const SearchLimits& limits, SearchResult& result);
    // Entries of the transposition table: 2^bits (allocated at the next search).
    void setTableBits(int bits);

private:
    struct Candidate {
        Move move;
        std::int64_t key;  // ordering: the higher the earlier
        int eval;          // the evaluation after the move, for the mover
        bool check;        // the move checks the enemy king
        bool quiet;        // neither a capture nor a promotion
    };
    int node(int level, int alpha, int beta, STONE side);
    int quiesce(int level, int alpha, int beta, STONE side);
    // Lists the moves with their ordering keys: at interior nodes the legal ones, each
    // scored by the evaluation after it, or -1 when one mates (it is then the node's line);
    // at the horizon every move the rules list, each judged when it is tried.
    int listMoves(int ply, STONE side, std::uint16_t tableMove, bool interior);
    // Brings the best-ordered remaining candidate to position i.
    static void pickNext(Candidate* list, int i, int n);
    bool repeated(int index, int level, int& score) const;
    bool countNode();
    void improveLine(int ply, const Move& m);
    std::uint16_t code(const Move& m) const;

    Position* m_pos = nullptr;
    SearchLimits m_limits;
    int m_stopLevel = ROOT_LEVEL - 1;
    int m_qFloor = ROOT_LEVEL - 1 - QUIESCENCE_PLIES;
    bool m_abort = false;
    int m_completedDepth = 0;
    int m_rootLegal = 0;
    std::uint64_t m_nodes = 0;
    zu::SearchClock m_clock;

    // Move lists, one per ply, and the raw list of the node being expanded.
    std::vector<Candidate> m_lists;
    std::vector<Move> m_raw;
    MoveContext m_context[MAX_SEARCH_PLY];
    Move m_line[MAX_SEARCH_PLY][MAX_SEARCH_PLY];
    int m_lineLength[MAX_SEARCH_PLY] = {};
    std::uint16_t m_killers[MAX_SEARCH_PLY][2] = {};
    int m_history[2][CELLS + HAND_KINDS][CELLS] = {};

    // The keys and check flags of the game's positions, then of the search's path; the
    // root stands at m_rootIndex. A filter of the game's keys spares most scans.
    std::uint64_t m_keys[MAX_GAME_POSITIONS + MAX_SEARCH_PLY] = {};
    bool m_checks[MAX_GAME_POSITIONS + MAX_SEARCH_PLY] = {};
    int m_rootIndex = 0;
    std::uint64_t m_gameFilter[64] = {};

    // One part, 2^20 slots by default; the side to move is mixed into the keys.
    MyTranspositionTable m_table{20, 1};
};

}  // namespace shogi
