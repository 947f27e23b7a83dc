// The move driver and search engine: one instance, held by the application core.
//
// Threads: a computer move or hint runs on a worker thread (`computer`), an optimiser job
// on its own thread (`runOptimization`). While `isBusy()` is true the GUI thread leaves the
// board, the game and the engine alone; the busy state lasts until the found move has been
// applied and `endComputer` has run. Every flag the other threads read or set is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gameMove.h"
#include "engine/moveList.h"
#include "engine/random.h"
#include "engine/zuTypes.h"

class BaseGame;
class BaseBoard;
class CELL;
class MyEnv;

// Orders GAMEMOVE records by value, highest first (for qsort).
int compareGMoves(void const* a, void const* b);

class XEngine {
public:
    static constexpr int HISTORY_SIZE = 1000;  // records 0 .. 998 are used
    static constexpr int HISTORY_USED = 999;   // a real move that needs record 999 ends the game drawn
    static constexpr int MAX_MOVES = MAX_POSITION_MOVES;
    static constexpr int ROOT_LEVEL = 20;
    static constexpr int LEVELS = ROOT_LEVEL + 1;
    static constexpr double WINDOW = 30090000.0;  // the root window is -WINDOW .. WINDOW

    XEngine();
    ~XEngine();
    XEngine(XEngine const&) = delete;
    XEngine& operator=(XEngine const&) = delete;

    static XEngine* pMe;

    // Binds the current game: its board link and the board's layout kind follow.
    void setGame(BaseGame* game);

    // New games (xengine.cpp). The first leaves set-up mode.
    void startNewGame();
    void startNewGame(bool keepHistory);

    // The road of a computer move (xengine.cpp).
    MoveCode computer(MOVE_TYPE type);  // worker thread: search (or book) and play
    bool startComputer();               // a due computer move is launched
    void runComputer(MOVE_TYPE type);   // launch a computer move (3) or a hint (0)
    void advise();                      // hint for the side to move
    void endComputer();                 // the computer move or hint is over
    bool getMoveFromOpening();
    // Body of the worker thread a launcher starts: seeds the thread's random generator and
    // plays `m_threadMoveType`.
    void runThread();
    // Asks a running search (and an optimiser job) to finish at once: every further node
    // with two or more candidates becomes a leaf, so the search still ends with a legal
    // move. Any thread may call it; the request is dropped when the computer move or job
    // it was meant for has ended.
    void requestStop() { m_stop.store(true); }
    bool isStopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // The stop request itself, for a game's own search that polls a flag.
    const std::atomic<bool>* stopFlag() const { return &m_stop; }
    // A computer move is being searched, is due, or an optimiser job plays games.
    bool isBusy() const { return m_thinking.load() || m_computerDue.load() || m_jobs.load() > 0; }

    // Moves (xengine.cpp).
    MoveCode doMove(MOVE_TYPE type, CELL* to, CELL* from);
    int addMoveToList(GAMEMOVE* list, int count, CELL* to, CELL* from, STONE_TYPE type);
    // Clears the six group counters of addMoveToList; the search does it before every
    // getListMoves, a game that lists moves by itself does it first.
    void resetMoveGroups();
    // The move buffer of a level (MAX_MOVES moves). A game lists the legal moves of the
    // level being listed (`m_searchLevel`) into its buffer before it classifies them: the
    // node takes its own candidates into that buffer only afterwards. Counting whole turns
    // uses one per part of a turn. Levels outside 0 .. ROOT_LEVEL give an empty list.
    zu::MoveList levelMoves(int level);
    bool checkForNextMove();
    int findValuesToMatchPlayer(STONE side);

    // The search (search.cpp).
    double search(int depth);
    double searchT(int level, int stopLevel, GAMEMOVE* pv, double alpha, double beta);
    double search(int level, int stopLevel, GAMEMOVE* pv, double alpha, double beta);
    void shiftForLevel(std::stringstream& out, int level);
    void shiftForLevel(int level);

    // History and game end (history.cpp).
    bool takeBackAll(bool notify);
    bool forward(bool notify, int count);
    bool back(bool notify, int count);
    // From the game's start (history kept), the first `applied` records replayed without
    // being shown.
    void replayHistory(int applied);
    bool undo(bool notify);
    bool toLastMove();
    double getPlayerGameTime(STONE side) const;
    bool isOponentHuman() const;

    // Whole turns (history.cpp). A turn is one record, or the records of one side in a row
    // where the game moves again in parts (a queen move and its arrow, the jumps of one
    // capture): they are one entry of the move table and one step back or forward.
    // Records `record` and `record + 1` belong to one turn.
    bool joinsTurn(int record) const;
    int turnStart(int record) const;  // the first record of the turn that holds `record`
    int turnEnd(int record) const;    // its last record
    // The number of the turn now being played, or next to be played, from 1.
    int turnNumber() const;
    // One whole turn back (from within a turn: to its start) or forward.
    bool backTurn(bool notify);
    bool forwardTurn(bool notify);
    // Goes to the position after `applied` records (back or forward); false when it stays.
    bool goToRecord(int applied, bool notify);
    void onEnd(MoveCode code, STONE side);
    // The winner's text and the players' result codes of a won game, from the players as
    // they stand now (a game replayed with persons on both sides gets its own back).
    void nameWinner();

    // The explanation of the last computer move in rich-text markup, cut to the buffer
    // (size - 1 characters and a terminator); shows it in place of the board (why.cpp).
    void why(char* buffer, int size);

    // Evaluation-weight optimiser (optimizer.cpp).
    // Starts the job on the optimiser thread; false when no thread could be started.
    bool startOptimization(OptimizationMode mode);
    void runOptimization();
    int compareComputer();
    bool optimEV(int steps, int attribute);
    bool optimizeForGame(int steps, STONE side);
    void optimizeForManGame(int steps);
    // An optimiser job plays games now: game ends store nothing.
    bool isOptimizing() const { return m_jobs.load() > 0; }

    int m_searchLevel = ROOT_LEVEL;  // level of the node whose candidates are being listed
    int m_moveIndex = 0;             // moves played in the current position: the next history record
    int m_moveCount = 0;             // valid history records
    STONE m_side = 0;                // side to move
    STONE m_winner = 2;              // winning side of the last ended game, 2 a draw
    WIN_PLAYER m_winPlayer = 2, m_losePlayer = 2;
    bool m_activeFound = false;
    int m_dropX = 0, m_dropY = 0;
    int m_nodes = 0;
    std::atomic<bool> m_thinking{false};
    std::atomic<bool> m_computerDue{false};
    bool m_recordMoves = true;
    std::atomic<bool> m_animate{true};
    std::atomic<bool> m_interactive{true};
    // Set while the moves of a game record are replayed, but for its last move: a game's
    // draws by its history (repetition, fifty moves) do not end a record that went on.
    bool m_replayingRecord = false;
    bool m_useOpenings = true;
    bool m_endHandling = true;
    std::string m_status;
    // What a finished game put into play from a file says of itself: its players, shown
    // for it in place of the person's own player settings (which it never changes), and
    // whether it told how long it took. A new game or a move played on it forgets it.
    struct FileGame {
        bool players = false;  // the fields below are the file's
        bool computer[2] = {false, false};
        int levels[2] = {0, 0};
        std::string names[2];
        bool lengthKnown = true;
    };
    FileGame m_fileGame;
    // The name a side goes by in the game on the board: the file's, else empty.
    std::string const& playerName(int side) const;
    // The side is played by the computer in the game on the board (a file's players, else
    // the player settings).
    bool playedByComputer(int side) const;
    int m_compareGames = 2;
    int m_optimSteps = 10;
    int m_optimAttribute = -1;
    int m_compareMaxMoves = 200;
    std::atomic<OptimizationMode> m_optimMode{0};
    STONE m_computerSide = 0;
    std::atomic<MOVE_TYPE> m_threadMoveType{MOVE_REAL};
    MoveCode m_lastCode = MOVE_DONE;
    STONE_TYPE m_promotionType = 0;
    double m_score = 0.0;
    BaseGame* m_game = nullptr;
    BaseBoard* m_board = nullptr;
    GAMEMOVE m_moves[MAX_MOVES];
    // One record more than is used: games write the position key into the record at
    // m_moveIndex, which reaches 999 after the move that fills the history.
    XMoveH m_history[HISTORY_SIZE + 1];
    // For a game that hands moves to external engines: its position text (toFEN) before
    // history record 0, taken when a move is recorded or replayed from there, and the game
    // it belongs to (null: none taken yet).
    std::string m_historyStart;
    BaseGame const* m_historyStartGame = nullptr;
    xSound m_lastSound = 0;
    std::atomic<int> m_timeLimit{120};  // seconds; 0 or less is unlimited
    zu::Random m_random{static_cast<unsigned>(std::time(nullptr))};
    std::atomic<std::time_t> m_searchStart{0};
    std::atomic<std::int64_t> m_searchStartMs{0};  // of a monotonic clock: the length of a search
    std::atomic<double> m_searchSeconds{0.0};
    // The start of a computer move's search, and the seconds it took until now.
    void startSearchClock();
    double searchSecondsSoFar() const;
    std::atomic<bool> m_saveSearchLog{false};
    std::string m_logPath;  // trace file; empty: "search.xml" in the log folder
    bool m_tracing = false;
    std::FILE* m_trace = nullptr;
    GAMEMOVE m_pv[LEVELS];  // principal variation by level; entry 20 is the root's move

    // Candidates the last root node had (after a pass was added); 0 or less: the search
    // left no move to play.
    int m_rootCandidates = 0;
    int m_compareScore = 0;  // score of the last comparison match

private:
    struct MoveGroups {
        int a = 0;  // class 5: prevents a loss
        int b = 0;  // class 2: will win
        int c = 0;  // ordinary
        int d = 0;  // class 1: stupid
        int f = 0;  // class 3: will lose
        int e = 0;  // loses at once
    };

    template <bool UseTable> double node(int level, int stopLevel, GAMEMOVE* pv, double alpha, double beta);
    // The candidates a node searches: the first `m` of m_moves by (active, value), or in
    // selection mode the best one and then only further active ones. Returns how many.
    int takeOrdered(int n, int m, GAMEMOVE* out);
    int takeSelected(int n, int m, GAMEMOVE* out);
    bool isTimeUp() const;
    void openTrace();
    void closeTrace();
    void traceCandidates(int level, int n);
    void traceMove(int level, GAMEMOVE const& move, char const* element);
    void traceResult(int level, double value);
    void writeMoveText(std::stringstream& out, GAMEMOVE const& move) const;
    MyEnv* env() const;

    MoveGroups m_groups;
    // LEVELS x MAX_MOVES: a node's own candidates, and the legal moves listed at its level
    // before; allocated at first use.
    std::vector<GAMEMOVE> m_nodeMoves;
    GAMEMOVE* nodeMoves(int level);
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_jobs{0};  // optimiser jobs and measures under way
    friend class OptimizerJob;
};
