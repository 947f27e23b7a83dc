// A game whose drawing fields and hooks a test chooses, made current on the one board for
// the life of a PaintScope; everything the painter reads of the core is put back afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myMenuP.h"
#include "engine/xbase.h"
#include "engine/zu.h"
#include "support/recordingGraphics.h"
#include "view/boardColorScheme.h"
#include "view/gBoard.h"

class PaintGame : public BaseGame {
public:
    PaintGame(int kind, int rows, int cols)
    {
        m_gameCode = 9050;
        m_layout = kind;
        m_rows = rows;
        m_cols = cols;
    }
    static std::unique_ptr<PaintGame> hexagon(int kind, int shortRow, int longRow)
    {
        auto g = std::make_unique<PaintGame>(kind, 0, 0);
        g->m_dimension = 6;
        g->m_hexShortRow = shortRow;
        g->m_hexLongRow = longRow;
        return g;
    }
    void onBegin(bool) override {}
    char const* getStoneInfoText() const override { return m_info.empty() ? nullptr : m_info.c_str(); }
    bool isStoneInfo() const override { return m_stoneInfo; }
    bool isStoneCountInfo() const override { return m_countInfo; }
    int getStoneInfo(STONE side) const override { return side == 0 ? 11 : 22; }
    bool drawLine(mylb::MyGraphics*) const override { return m_drawLine; }
    bool isValidFooterValue(CELL const*, int value) const override { return value % 2 == 0; }

    std::string m_info;
    bool m_stoneInfo = false;
    bool m_countInfo = true;
    bool m_drawLine = true;
};

class PaintScope {
public:
    explicit PaintScope(std::unique_ptr<PaintGame> game, int width = 400, int height = 400, bool fromTop = false)
        : m_game(std::move(game)), m_previous(XBase::me()->getGame())
    {
        initColors();
        selectStyle(0);
        XBase* core = XBase::me();
        core->setGame(m_game.get());
        board().m_rowsFromTop = fromTop;
        m_ok = board().initBoard();
        board().setSizes(width, height);
        // Nothing left over from an earlier board of the same shape.
        for (int i = 0; i < board().m_count; ++i) {
            CELL& c = board().m_cells[i];
            c.m_mark = c.m_tag = c.m_moveNumber = 0;
        }
        board().refresh();
        core->m_mode = MODE_PLAY;
        core->m_engine.m_moveIndex = 0;
        core->m_engine.m_side = 0;
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
    }
    ~PaintScope()
    {
        XBase* core = XBase::me();
        BaseBoard& b = board();
        b.m_from = b.m_to = nullptr;
        b.m_setupState = 0;
        b.m_rowsFromTop = true;
        core->m_mode = MODE_PLAY;
        core->m_engine.m_moveIndex = 0;
        core->m_engine.m_side = 0;
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
        core->setGame(m_previous);
        if (m_previous)
            b.initBoard();
        initColors();
        selectStyle(0);
    }
    PaintScope(PaintScope const&) = delete;
    PaintScope& operator=(PaintScope const&) = delete;

    bool ok() const { return m_ok; }
    PaintGame& game() { return *m_game; }
    BaseBoard& board() { return *XBase::me()->m_pBoard; }
    OutputAttributes& layout() { return board().m_output; }
    CELL& cell(int row, int col) { return board().m_cells[board().m_cellAt[row][col]]; }
    // A piece on a cell, logical and drawn.
    void put(int row, int col, STONE stone, STONE_TYPE type = 0)
    {
        CELL& c = cell(row, col);
        c.m_stone = c.m_drawnStone = stone;
        c.m_type = c.m_drawnType = type;
    }
    // The last move applied: history record 0 from one cell to another.
    void lastMove(int from, int to)
    {
        XEngine& e = XBase::me()->m_engine;
        e.m_history[0].from = from;
        e.m_history[0].to = to;
        e.m_moveIndex = 1;
    }

private:
    std::unique_ptr<PaintGame> m_game;
    BaseGame* m_previous;
    bool m_ok = false;
};

// A painter drawing on a recording surface.
struct RecordingPainter {
    RecordingPainter() : graphics(400, 400) { painter.set(&graphics); }
    void drawBoard()
    {
        graphics.reset();
        painter.drawBoard();
    }
    zutest::RecordingGraphics graphics;
    GBoard painter;
};

// The calls whose op is op, as str() texts.
inline std::vector<std::string> strs(std::vector<zutest::GCall> const& calls)
{
    std::vector<std::string> out;
    for (auto const& c : calls)
        out.push_back(c.str());
    return out;
}

// The colours of a recorded fill as they were given to the surface.
inline bool sameColors(zutest::GCall const& call, mylb::BaseColorItem const& item)
{
    const int n = item.m_count < 1 ? 1 : item.m_count;
    if (call.colors.size() != static_cast<size_t>(4 * n))
        return false;
    for (int i = 0; i < 4 * n; ++i)
        if (call.colors[static_cast<size_t>(i)] != item.m_colors[i])
            return false;
    return call.count == item.m_count && call.direction == item.m_direction;
}
