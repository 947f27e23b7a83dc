// A small game that records what the board and the move driver ask of it, for tests of
// the selection, the set-up mode, the change stack and the move texts. Moves place a stone
// of the side to move on the target (and empty the source); classified and searched moves
// push every cell they change, as every game does.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "support/testGame.h"

class ProbeGame : public TestGame {
public:
    ProbeGame(int rows, int cols, int moveKind)
    {
        m_rows = rows;
        m_cols = cols;
        m_moveKind = moveKind;
        m_notation = NOTATION_ALGEBRAIC;
    }

    int onSelectCell(CELL* cell, STONE side) override
    {
        log("select", cell, nullptr, side);
        if (cell && !targets.empty() && m_pBoard) {
            m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
            for (int t : targets)
                if (CELL* c = m_pBoard->cell(t))
                    if (c->m_available != CELL_NEVER_AVAILABLE)
                        c->m_available = CELL_AVAILABLE;
        }
        return 0;
    }
    bool onDoubleSelectCell(CELL* cell, STONE side) override
    {
        log("double", cell, nullptr, side);
        return acceptDouble;
    }
    bool onSelectMove(CELL* to, CELL* from) override
    {
        log("selectMove", to, from);
        return acceptMove;
    }
    void onLongSelect(CELL* to, CELL* from) override { log("longSelect", to, from); }
    bool isValidMove(CELL* to, CELL* from) override
    {
        log("isValid", to, from);
        return valid;
    }
    void beforeMove(MOVE_TYPE type) override { calls.push_back("beforeMove " + std::to_string(type)); }
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override
    {
        log("move " + std::to_string(type), to, from);
        if (!to || (rejectFreeTargets && to->isFree()) || rejected.count(to->m_index))
            return MOVE_REJECTED;
        BaseBoard& b = *m_pBoard;
        const STONE side = XBase::me()->m_engine.m_side;
        const bool undoable = type == MOVE_CLASSIFY || type == MOVE_SEARCH;
        if (undoable) {
            b.toStack(to);
            if (from)
                b.toStack(from);
        }
        to->m_stone = side;
        to->m_type = from ? from->m_type : 0;
        to->m_available = CELL_NOT_AVAILABLE;
        if (from) {
            from->m_stone = STONE_FREE;
            from->m_type = 0;
        }
        return code;
    }
    bool isSetupModeDone() override
    {
        calls.push_back("isSetupModeDone");
        if (!setupAccepted)
            m_setupRefusal = setupReason;
        return setupAccepted;
    }
    void onSetupModeBegin() override { calls.push_back("setupBegin"); }
    void onSetupModeEnd() override { calls.push_back("setupEnd"); }
    void onFooterRowClick(int column) override { calls.push_back("footer " + std::to_string(column)); }
    void onHeaderRowClick(int column) override { calls.push_back("header " + std::to_string(column)); }

    int count(std::string const& prefix) const
    {
        int n = 0;
        for (std::string const& c : calls)
            n += c.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<int> targets;  // cells freed by onSelectCell of a cell; empty marks nothing
    std::set<int> rejected;    // targets onMove refuses
    bool rejectFreeTargets = false;
    bool acceptDouble = false;
    bool acceptMove = true;
    bool valid = true;
    bool setupAccepted = true;
    std::string setupReason;  // given with a refusal
    MoveCode code = MOVE_DONE;

private:
    void log(std::string what, CELL* a, CELL* b, int side = -1)
    {
        what += " " + (a ? std::to_string(a->m_index) : std::string("-"));
        what += " " + (b ? std::to_string(b->m_index) : std::string("-"));
        if (side >= 0)
            what += " s" + std::to_string(side);
        calls.push_back(what);
    }
};

// Makes a probe game current on a laid-out board (a 500 x 400 view: cells of 41 pixels,
// the frame at (91, 36), row 0 at the top), and restores the previous game afterwards.
class ProbeScope {
public:
    ProbeScope(int rows, int cols, int moveKind) : m_scope(std::make_unique<ProbeGame>(rows, cols, moveKind))
    {
        board().m_rowsFromTop = true;
        m_scope.init();
        board().setSizes(500, 400);
        board().m_setupSide = 0;
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
    }
    ~ProbeScope()
    {
        board().m_rowsFromTop = true;
        board().m_footerRect = board().m_headerRect = BoardRect{};
        board().resetAnimation();
    }

    ProbeGame& game() { return static_cast<ProbeGame&>(m_scope.game()); }
    BaseBoard& board() { return m_scope.board(); }
    XEngine& engine() { return XBase::me()->m_engine; }
    CELL& cell(int row, int col) { return board().m_cells[row * board().m_cols + col]; }
    // The centre of a cell in view coordinates.
    int x(int row, int col) { return cell(row, col).m_centerX; }
    int y(int row, int col) { return cell(row, col).m_centerY; }

private:
    TestGameScope m_scope;
};
