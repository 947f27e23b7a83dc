// Board interaction: hit tests, the prompt line, the position set-up mode, the drawn
// copies and the bulk setters of cell marks.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>
#include <utility>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/my64.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

constexpr std::size_t PROMPT_CHARS = 80;

XBase* core() { return XBase::me(); }
BaseGame* currentGame() { return core() ? core()->getGame() : nullptr; }
XEngine* engine() { return core() ? &core()->m_engine : nullptr; }
MyEnv* boundEnv() { return core() ? core()->m_pEnv : nullptr; }

// The first `chars` characters of a UTF-8 text (a character never split).
std::string firstChars(char const* text, std::size_t chars)
{
    std::string out;
    if (!text)
        return out;
    std::size_t n = 0;
    for (char const* p = text; *p; ++p) {
        const bool continuation = (static_cast<unsigned char>(*p) & 0xC0) == 0x80;
        if (!continuation && n++ == chars)
            break;
        out.push_back(*p);
    }
    return out;
}

int rowValue(BoardRect const& r, int x, int y)
{
    if (x < r.left || x > r.right || y < r.top || y > r.bottom)
        return -1;
    if (x == r.left)
        return 0;
    return (x - r.left) * 9 / (r.right - r.left);
}

// The prompts that answer a click on the board speak of squares and pieces where the game's
// board has squares (chess, the checkers on square boards).
std::string clickPromptText(int code, char const* text)
{
    std::string out = text ? text : "";
    BaseGame const* game = currentGame();
    const bool click =
        code == MSG_CELL_IS_NOT_AVAILABLE || code == MSG_SELECT_YOUR_STONE || code == MSG_MUST_SELECT_EMPTY_CELL;
    // While a capture goes on, the piece that jumps on is named; a target refused while a
    // capture is compulsory says so.
    if (XBase* core = XBase::me(); core && core->m_pGame) {
        BaseGame& g = *core->m_pGame;
        CELL* piece =
            code == MSG_CELL_IS_NOT_AVAILABLE || code == MSG_SELECT_YOUR_STONE ? g.continuingPiece() : nullptr;
        if (piece) {
            std::stringstream name;
            piece->toString(name, g.m_notation);
            if (code == MSG_SELECT_YOUR_STONE)
                out += " on " + name.str() + " again: it must jump on";
            else
                out += ": the piece on " + name.str() + " must jump on";
        } else if (code == MSG_CELL_IS_NOT_AVAILABLE && g.mustCapture(core->m_engine.m_side)) {
            out += ": a capture is compulsory";
        }
    }
    if (!click || !game || !game->m_squareCells)
        return out;
    static const std::pair<char const*, char const*> words[] = {
        {"Cell", "Square"}, {"cell", "square"}, {"Stone", "Piece"}, {"stone", "piece"}};
    for (auto const& [word, square] : words) {
        const std::size_t n = std::strlen(word);
        for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + 1)) {
            const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(out[at - 1]));
            const bool endsWord = at + n == out.size() || !std::isalpha(static_cast<unsigned char>(out[at + n]));
            if (startsWord && endsWord)
                out.replace(at, n, square);
        }
    }
    return out;
}

std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

BaseBoard::PressClock BaseBoard::s_pressClock = nullptr;

void BaseBoard::setPressClock(PressClock clock) { s_pressClock = clock; }

std::int64_t BaseBoard::pressClockNow() { return s_pressClock ? s_pressClock() : steadyMilliseconds(); }

// ---------------------------------------------------------------------------------------
// Hit tests

CELL* BaseBoard::findCell(int x, int y, OutputAttributes const* out)
{
    OutputAttributes const& o = out ? *out : m_output;
    const int w = o.cellWidth, h = o.cellHeight;
    // Hexagonal layouts place centres only; their top-left corners are not kept.
    if (m_dimension != 6) {
        for (int i = 0; i < m_count; ++i) {
            CELL& c = m_cells[i];
            if (c.m_left < x && x < c.m_left + w && c.m_top < y && y < c.m_top + h)
                return &c;
        }
    }
    CELL* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        const int d = std::abs(c.m_centerX - x) + std::abs(c.m_centerY - y);
        if (d < best) {
            best = d;
            nearest = &c;
        }
    }
    return nearest && best <= m_output.cellWidth ? nearest : nullptr;
}

int BaseBoard::findFooterRowValue(int x, int y) const { return rowValue(m_footerRect, x, y); }

int BaseBoard::findHeaderRowValue(int x, int y) const { return rowValue(m_headerRect, x, y); }

// ---------------------------------------------------------------------------------------
// The prompt line

void BaseBoard::setPrompt(int code, bool flag, int line)
{
    if (line != 0)
        return;
    const std::string text = clickPromptText(code, code >= 0 ? mylb::getMessage(code) : "");
    std::string copy = firstChars(text.c_str(), PROMPT_CHARS);
    {
        std::lock_guard<std::mutex> lock(m_promptMutex);
        m_promptCode = code;
        m_prompt = copy;
    }
    if (MyEnv* env = boundEnv())
        env->onSetPrompt(0, copy.c_str(), mylb::getIcon(code), flag);
}

void BaseBoard::setPrompt(char const* text, bool flag, int line, char const* icon)
{
    if (line != 0)
        return;
    std::string copy = firstChars(text, PROMPT_CHARS);
    {
        std::lock_guard<std::mutex> lock(m_promptMutex);
        m_promptCode = -1;
        m_prompt = copy;
    }
    if (MyEnv* env = boundEnv())
        env->onSetPrompt(0, copy.c_str(), icon, flag);
}

std::string BaseBoard::prompt() const
{
    std::lock_guard<std::mutex> lock(m_promptMutex);
    return m_prompt;
}

int BaseBoard::promptCode() const
{
    std::lock_guard<std::mutex> lock(m_promptMutex);
    return m_promptCode;
}

// ---------------------------------------------------------------------------------------
// Set-up mode

namespace {

// A set-up leaves a finished game behind: no result, no winner's text, the board in play,
// so that clicks place pieces and the accepted position is played on.
void leaveFinishedGame(BaseGame& game)
{
    game.m_gameOver = false;
    game.m_result = 3;
    if (XEngine* e = engine())
        e->m_status.clear();
    XBase* c = core();
    if (c && (c->m_mode == MODE_GAME_OVER || c->m_mode == MODE_WAIT_NEW_GAME))
        c->setMode(MODE_PLAY);
}

// Why a set-up the game refused without a word cannot be played, where the board shows
// it: a side without pieces. Empty when nothing so plain is wrong.
std::string missingInSetup(BaseGame const& game, BaseBoard const& board)
{
    int pieces[2] = {0, 0};
    for (int i = 0; i < board.m_count; ++i)
        if (board.m_cells[i].m_stone == 0 || board.m_cells[i].m_stone == 1)
            ++pieces[board.m_cells[i].m_stone];
    for (STONE s = 0; s < 2; ++s)
        if (pieces[s] == 0) {
            char const* name = game.getStoneName(s);
            return std::string(name && *name ? name : s == 0 ? "The first side" : "The second side") + " has no pieces";
        }
    return std::string();
}

}  // namespace

bool BaseBoard::setSetupMode(int mode)
{
    BaseGame* game = currentGame();
    if (!game)
        return false;
    if (mode == 1) {
        if (!game->m_setupAllowed)
            return false;
        if (m_setupState != 1) {
            keepGameBeforeSetup(*game);
            // The side to move stays the game's until the person changes it.
            if (XEngine const* e = engine())
                m_setupSide = e->m_side == 1 ? 1 : 0;
        }
        setPrompt(-1, false, 0);
        if (game->m_gameOver)
            leaveFinishedGame(*game);
        m_setupState = 1;
        m_setupStone = 0;
        m_setupType = game->m_firstSetupType;
        game->onSetupModeBegin();
    } else {
        game->m_setupRefusal.clear();
        if (!game->isSetupModeDone()) {
            // The game's reason, or what is plainly missing; set-up mode stays open, nothing
            // changed.
            if (game->m_setupRefusal.empty())
                game->m_setupRefusal = missingInSetup(*game, *this);
            if (game->m_setupRefusal.empty())
                setPrompt(MSG_INVALID_SETUP, true, 0);
            else
                setPrompt(game->m_setupRefusal.c_str(), true, 0, mylb::getIcon(MSG_INVALID_SETUP));
            return false;
        }
        XEngine* e = engine();
        const bool newStart = m_setupState == 1;
        if (newStart && e) {
            // The set-up position is the new start: no earlier move belongs to it, and no
            // time used before it.
            e->m_moveCount = 0;
            e->m_moveIndex = 0;
            game->m_clocks[0] = game->m_clocks[1] = 0.0;
            game->m_startTime = game->m_endTime = std::time(nullptr);
        }
        m_beforeSetup = BeforeSetup();
        if (newStart)
            setPrompt(-1, false, 0);
        m_from = m_to = nullptr;
        if (m_setupState == 1)
            leaveFinishedGame(*game);
        game->m_setupSide = m_setupSide;
        game->saveGameSetup();
        game->onSetupModeEnd();  // may end the game at once: no legal move
        if (e)
            e->m_side = m_setupSide;
        m_setupState = mode;
        refresh();
        // The window's timer launches the computer when it is to move in the new position.
        if (XBase* c = core())
            c->m_computerDue = c->isComputerToMove() && !game->m_gameOver;
    }
    if (MyEnv* env = boundEnv()) {
        env->onSetupMode(m_setupState == 1);
        // The move table, the counter and the clocks start again with the set-up position.
        if (m_setupState != 1)
            env->onPositionChanged();
    }
    return true;
}

void BaseBoard::keepGameBeforeSetup(BaseGame const& game)
{
    BeforeSetup kept;
    kept.kept = true;
    kept.setupState = m_setupState;
    if (XEngine const* e = engine()) {
        const int n = std::clamp(e->m_moveCount, 0, XEngine::HISTORY_SIZE);
        kept.history.assign(e->m_history, e->m_history + n);
        kept.moveIndex = std::clamp(e->m_moveIndex, 0, n);
        kept.status = e->m_status;
    }
    kept.clocks[0] = game.m_clocks[0];
    kept.clocks[1] = game.m_clocks[1];
    kept.gameOver = game.m_gameOver;
    kept.result = game.m_result;
    m_beforeSetup = std::move(kept);
}

bool BaseBoard::cancelSetupMode()
{
    BaseGame* game = currentGame();
    XEngine* e = engine();
    if (!game || !e || m_setupState != 1)
        return false;
    BeforeSetup kept = std::move(m_beforeSetup);
    m_beforeSetup = BeforeSetup();
    m_from = m_to = nullptr;
    setPrompt(-1, false, 0);
    m_setupState = kept.setupState;
    MyEnv* env = boundEnv();
    if (env)
        env->onSetupMode(false);
    if (!kept.kept) {
        // Nothing to go back to: a new game.
        e->startNewGame();
    } else {
        // The start the game had (its stored set-up, if any, is unchanged), then the moves
        // played before set-up, up to where it stood.
        std::copy(kept.history.begin(), kept.history.end(), e->m_history);
        e->m_moveCount = static_cast<int>(kept.history.size());
        e->replayHistory(kept.moveIndex);
        game->onSelectCell(nullptr, e->m_side);
        game->m_clocks[0] = kept.clocks[0];
        game->m_clocks[1] = kept.clocks[1];
        // The time spent in set-up is nobody's move.
        game->m_endTime = std::time(nullptr);
        XBase* c = core();
        if (kept.gameOver) {
            game->m_gameOver = true;
            game->m_result = kept.result;
            e->m_status = kept.status;
            if (c)
                c->setMode(MODE_WAIT_NEW_GAME);
        }
        if (c)
            c->m_computerDue = c->isComputerToMove() && !game->m_gameOver;
        refresh();
    }
    if (env)
        env->onPositionChanged();
    return true;
}

// ---------------------------------------------------------------------------------------
// Drawn copies, totals and bulk setters

void BaseBoard::refresh()
{
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        c.m_drawnStone = c.m_stone;
        c.m_drawnType = c.m_type;
    }
    calculateTotals();
}

void BaseBoard::calculateTotals()
{
    int totals[STONE_VALUES] = {};
    for (int i = 0; i < m_count; ++i) {
        const STONE s = m_cells[i].m_stone;
        if (s >= 0 && s < STONE_VALUES)
            ++totals[s];
    }
    std::copy(std::begin(totals), std::end(totals), std::begin(m_totals));
}

void BaseBoard::setBoardTo(STONE s)
{
    for (int i = 0; i < m_count; ++i)
        m_cells[i].m_stone = s;
    std::fill(std::begin(m_totals), std::end(m_totals), 0);
    if (s >= 0 && s < STONE_VALUES)
        m_totals[s] = m_count;
}

void BaseBoard::setAvailable(TypeAvailable kind, bool force)
{
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        if (force || c.m_available != CELL_NEVER_AVAILABLE)
            c.m_available = kind;
    }
}

void BaseBoard::setAvailable(std::uint64_t const& mask, TypeAvailable kind)
{
    const int n = m_count < 64 ? m_count : 64;
    for (int i = 0; i < n; ++i)
        if (mask & zu::MY_BITSET[i])
            m_cells[i].m_available = kind;
}

void BaseBoard::setGroupTo(int group)
{
    for (int i = 0; i < m_count; ++i)
        m_cells[i].m_group = group;
}

void BaseBoard::setTagTo(int tag)
{
    for (int i = 0; i < m_count; ++i)
        m_cells[i].m_tag = tag;
}

// ---------------------------------------------------------------------------------------
// Presses and releases

namespace {

constexpr int LONG_PRESS = 90;  // hundredths of a second

}  // namespace

bool BaseBoard::isInputBlocked() const
{
    if (m_animating)
        return true;
    XEngine const* e = engine();
    return e && e->isBusy();
}

void BaseBoard::onCellDown(int x, int y, bool rightButton)
{
    if (isInputBlocked())
        return;
    setPrompt(-1, false, 0);
    m_rightButton = rightButton;
    m_pressX = x - m_output.originX;
    m_pressY = y - m_output.originY;
    m_pressTime = pressClockNow();
}

bool BaseBoard::onCellUp(int x, int y)
{
    // The worker may be changing the board: leave it alone.
    if (isInputBlocked())
        return false;
    XBase* c = core();
    BaseGame* game = currentGame();
    XEngine* e = engine();
    if (!c || !game || !e)
        return false;

    // A finished game waits for a click: the first on the game-over page shows the final
    // position, the next starts a new game.
    if (c->m_mode == MODE_WAIT_NEW_GAME) {
        e->startNewGame();
        return true;
    }
    if (c->m_mode == MODE_GAME_OVER) {
        c->setMode(MODE_WAIT_NEW_GAME);
        setPrompt(MSG_CLICK_TO_START, true, 0);
        return true;
    }
    if (game->m_gameOver) {
        e->startNewGame();
        return true;
    }

    // The rows of pieces above and below the board.
    bool checkRow = false, footer = false;
    if (m_layout == BaseGame::LAYOUT_SHOGI) {
        checkRow = true;
        footer = (e->m_side == 0 && !m_rowsFromTop) || (e->m_side == 1 && m_rowsFromTop);
    } else if (m_layout == BaseGame::LAYOUT_SUDOKU) {
        checkRow = m_to != nullptr;
        footer = true;
    }
    if (checkRow) {
        const int v = footer ? findFooterRowValue(x, y) : findHeaderRowValue(x, y);
        if (v >= 0) {
            if (footer)
                game->onFooterRowClick(v);
            else
                game->onHeaderRowClick(v);
            return true;
        }
    }

    // The cells under the press and the release.
    const int rx = x - m_output.originX, ry = y - m_output.originY;
    CELL* press = findCell(m_pressX, m_pressY);
    CELL* release = findCell(rx, ry);

    if (press && release) {
        const std::int64_t held = pressClockNow() - m_pressTime;
        m_heldTime = static_cast<int>(std::min<std::int64_t>(held / 10, std::numeric_limits<int>::max()));
        return selectCell(press, release);
    }

    // In set-up mode a click beside the board chooses who moves first.
    if (m_setupState == 1) {
        if (!press && !release)
            m_setupSide = m_setupSide == 0 ? 1 : 0;
        return true;
    }

    // Swipes: vertical flips the board, horizontal steps through the game.
    const int dx = rx - m_pressX, dy = ry - m_pressY;
    const int w = m_output.cellWidth, h = m_output.cellHeight;
    if (w <= 0 || h <= 0)
        return false;  // not laid out yet
    if (std::abs(dx) <= w && std::abs(dy) >= 3 * h) {
        setRowStartFromTop(!m_rowsFromTop);
        refresh();
    } else if (std::abs(dy) <= h && std::abs(dx) >= 3 * w) {
        if (dx < 0)
            e->backTurn(true);
        else
            e->forwardTurn(true);
        refresh();
    }
    return false;
}

void BaseBoard::placeSetupStone(CELL& c)
{
    BaseGame* game = currentGame();
    if (!game)
        return;
    if (game->nextSetupPiece(c))
        return;
    if (c.isFree()) {
        if (m_setupStone == STONE_FREE) {
            c.m_stone = game->netStoneInSetupMove(STONE_FREE);
            c.m_type = game->m_firstSetupType;
        } else {
            c.m_stone = m_setupStone;
            c.m_type = m_setupType;
        }
        return;
    }
    if (c.m_type == game->m_lastSetupType) {
        c.m_stone = game->netStoneInSetupMove(c.m_stone);
        c.m_type = game->m_firstSetupType;
    } else {
        c.m_type += 1;
    }
    m_setupStone = c.m_stone;
    m_setupType = c.m_type;
}

bool BaseBoard::selectCell(CELL* press, CELL* release)
{
    BaseGame* game = currentGame();
    XEngine* e = engine();
    if (!game || !e)
        return false;
    const STONE side = e->m_side;

    if (!press && !release) {
        game->onSelectCell(nullptr, side);
        return true;
    }
    if (!press || !release)
        return false;

    // A drag from one cell to another.
    if (press != release) {
        if (m_setupState == 1) {
            // The piece goes where it is dragged (taking the place of what stood there); a
            // drag from a free or closed cell, or onto a closed one, changes nothing.
            const bool piece = press->m_stone != STONE_FREE && press->m_stone != STONE_CLOSED;
            if (piece && release->m_stone != STONE_CLOSED) {
                release->m_stone = press->m_stone;
                release->m_type = press->m_type;
                press->m_stone = STONE_FREE;
                press->m_type = 0;
                refresh();
            }
            return true;
        }
        if (game->m_moveKind != BaseGame::MOVES_FROM_TO && game->m_moveKind != BaseGame::MOVES_EITHER)
            return false;
        if (press->m_stone != side)
            return false;
        if (!release->isFree()) {
            if (!game->m_occupiedTarget)
                return false;
            if (release->m_stone == side && !game->m_ownTarget)
                return false;
            if (release->m_stone == (side ^ 1) && !game->m_opponentTarget)
                return false;
        }
        game->onSelectCell(press, side);
        if (release->m_available != CELL_AVAILABLE) {
            // Refused: the marks are those of the selection as it was before the drag.
            game->onSelectCell(m_from, side);
            setPrompt(MSG_CELL_IS_NOT_AVAILABLE, true, 0);
            core()->sound(1);
            return true;
        }
        m_to = release;
        m_from = press;
        if (game->onSelectMove(release, press)) {
            if (m_heldTime >= LONG_PRESS)
                game->onLongSelect(release, press);
            e->doMove(MOVE_REAL, release, press);
        }
        return true;
    }

    // A click on one cell.
    CELL* c = press;
    if (m_setupState == 1) {
        MyEnv* env = boundEnv();
        if (env && env->selectStone(c))
            return true;
        placeSetupStone(*c);
        refresh();
        return true;
    }

    auto selectOwn = [&] {
        if (c == m_from) {
            if (!game->onDoubleSelectCell(c, side)) {
                m_from = m_to = nullptr;
                game->onSelectCell(nullptr, side);
            }
        } else {
            m_from = c;
            game->onSelectCell(c, side);
        }
        return true;
    };
    auto notAvailable = [&](bool withSound) {
        setPrompt(MSG_CELL_IS_NOT_AVAILABLE, true, 0);
        if (withSound)
            core()->sound(1);
        return false;
    };

    if (game->m_moveKind == BaseGame::MOVES_FROM_TO) {
        if (c->m_stone == side)
            return selectOwn();
        // A capture goes on: its next step starts from the piece that jumps on.
        if (!m_from && game->continuingPiece()) {
            setPrompt(MSG_SELECT_YOUR_STONE, false, 0);
            return false;
        }
        if (c->m_available != CELL_AVAILABLE)
            return notAvailable(true);
        if (!m_from) {
            setPrompt(MSG_SELECT_YOUR_STONE, false, 0);
            return false;
        }
        if (c == m_to) {
            if (game->onSelectMove(c, m_from))
                e->doMove(MOVE_REAL, m_to, m_from);
            return true;
        }
        m_to = c;
        return true;
    }

    if (game->m_moveKind == BaseGame::MOVES_EITHER) {
        if (c->m_stone == side)
            return selectOwn();
        if (c->m_available != CELL_AVAILABLE)
            return notAvailable(true);
        if (!c->isFree() || m_from)
            return true;
        m_to = c;
        if (game->onSelectMove(c, nullptr))
            e->doMove(MOVE_REAL, c, nullptr);
        return true;
    }

    // Placements. A blocked cell, or one outside the board, is no empty cell to choose.
    if (c->m_stone == STONE_CLOSED || c->m_stone == STONE_OFF_BOARD)
        return notAvailable(false);
    if ((c->m_stone == side && !game->m_ownPlacement) || (!c->isFree() && !game->m_opponentTarget)) {
        setPrompt(MSG_MUST_SELECT_EMPTY_CELL, false, 0);
        return true;
    }
    if (c->m_available != CELL_AVAILABLE)
        return notAvailable(false);
    if (c == m_to || m_heldTime >= LONG_PRESS) {
        e->doMove(MOVE_REAL, c, nullptr);
        return true;
    }
    m_to = c;
    return true;
}
