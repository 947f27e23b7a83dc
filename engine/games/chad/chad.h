// Chad: on a 12 x 12 board each side has a king confined to its three-by-three castle and
// eight rooks. A piece captures only from the enemy castle's wall into the enemy castle; a
// rook entering the enemy castle becomes a queen. A move that brings back a position that
// already stood on the board with the same side to move is not allowed.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Chad : public BaseGame {
public:
    static constexpr STONE_TYPE ROOK = 7, QUEEN = 8, KING = 9;
    static constexpr int SIZE = 12;
    static constexpr int MAX_CHAD_MOVES = 1024;

    Chad();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    int getMaxMovesForSearch(int level) const override;
    // A position put on the board: the two sides' rooks, queens and kings only, one king a
    // side inside its own castle, at most eight other pieces a side, no rook inside the
    // enemy castle (it would be a queen there), and the side not to move not attacked.
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Zones: 1 castle of side 0, 2 castle of side 1, 3 wall of castle 1, 4 wall of castle 2.
    static int zone(int cell);
    static int zoneOf(int cell);
    // The targets of the piece by the movement rules alone (own king left aside), into room
    // for MAX_TARGETS: a queen's four lines.
    static constexpr int MAX_TARGETS = 4 * (SIZE - 1);
    int targets(int cell, int* out) const;
    // The moves of the side that leave its king unattacked and repeat no position of the
    // game; as many as the list has room for.
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool hasLegalMove(STONE side) const;
    bool isAttacked(int kingCell, STONE side) const;
    std::uint64_t positionKey(STONE toMove) const;

    int m_king[2] = {0, 0};

private:
    struct Undo {
        STONE toStone;
        STONE_TYPE toType, fromType;
    };
    Undo make(int to, int from);
    void unmake(int to, int from, Undo const& u);
    bool repeats(std::uint64_t key) const;
    double evaluate(STONE a) const;
    // The value of the position for side s to move when only captures are played, at most
    // `depth` of them in a row (the side may stand instead of capturing).
    double qsearch(int depth, double alpha, double beta, STONE s);

    XEngine* m_engine = nullptr;
    std::uint64_t m_startKey = 0;
    std::uint64_t m_key = 0;  // the board's key, kept by make and unmake
    void toggle(int cell);
    // The keys of the positions of the game so far (they hold the side to move), kept in
    // step with the engine's history.
    mutable std::unordered_set<std::uint64_t> m_seen;
    mutable int m_seenCount = -1;
    mutable std::uint64_t m_seenStart = 0;
    int m_saved[XEngine::LEVELS][2] = {};
    std::uint64_t m_savedKey[XEngine::LEVELS] = {};
    double m_rook = 10.0, m_queen = 25.0, m_rookWall = 2.0, m_queenWall = 4.0;
};
