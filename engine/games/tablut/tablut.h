// Tablut: the king-escape game on 9 x 9. Side 0 has a king and eight defenders around the
// central throne, side 1 sixteen attackers at the middle of the edges. Every piece moves
// like a rook over empty cells and no piece stops on the throne. A piece that ends its move
// with an enemy piece between it and another own piece on a row or column captures it;
// the king neither captures nor is captured so. The attackers win by enclosing the king on
// four sides (an attacker, the board's edge or the throne on each), the defenders when the
// king reaches the edge, or with the corner option a corner.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Tablut : public BaseGame {
public:
    static constexpr STONE_TYPE MAN = 4;
    static constexpr STONE_TYPE KING = 9;
    static constexpr int THRONE = 40;
    static constexpr int MAX_MOVES_PLAYED = 398;  // the next move draws

    Tablut();

    void onBoardSetup() override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override { return m_corner ? 2 : 0; }
    void setSubCode(int code) override { m_corner = code == 2; }
    int getMaxMovesForSearch(int) const override { return 15; }
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    void legalMoves(STONE side, zu::MoveList& out) const;
    // Rook moves over empty cells from the cell, the throne excluded as a target: at most
    // 16 on the 9 x 9 board.
    using PieceMoves = zu::MoveArray<16>;
    void targetsOf(int from, zu::MoveList& out) const;
    // Sides of the king's cell closed by an attacker, the edge or the throne.
    int hostileSides() const;
    bool isEscape(int cell) const;

    struct Record {
        std::uint64_t key = 0;
        int king = -1;
        int pieces[2] = {0, 0};
    };
    Record const& record() const { return m_rec; }

    bool m_corner = false;
    MyMenuP m_winMenu;

private:
    int liberties(STONE side) const;
    void syncRecord();

    Record m_rec;
    Record m_saved[XEngine::LEVELS];
    bool m_menuBuilt = false;
    XEngine* m_engine = nullptr;
};
