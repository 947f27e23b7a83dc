// Board interaction: hit tests, the prompt line, the position set-up mode, the drawn
// copies and the bulk setters of cell marks.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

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
    char const* text = code >= 0 ? mylb::getMessage(code) : "";
    std::string copy = firstChars(text, PROMPT_CHARS);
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

// ---------------------------------------------------------------------------------------
// Set-up mode

bool BaseBoard::setSetupMode(int mode)
{
    BaseGame* game = currentGame();
    if (!game)
        return false;
    if (mode == 1) {
        m_setupState = 1;
        m_setupStone = 0;
        m_setupType = game->m_firstSetupType;
        game->onSetupModeBegin();
    } else {
        if (!game->isSetupModeDone()) {
            setPrompt(MSG_INVALID_SETUP, true, 0);
            return false;
        }
        XEngine* e = engine();
        if (m_setupState == 1 && e) {
            // The set-up position is the new start: no earlier move belongs to it.
            e->m_moveCount = 0;
            e->m_moveIndex = 0;
        }
        m_from = m_to = nullptr;
        game->m_setupSide = m_setupSide;
        game->saveGameSetup();
        game->onSetupModeEnd();
        if (e)
            e->m_side = m_setupSide;
        m_setupState = mode;
        refresh();
    }
    if (MyEnv* env = boundEnv())
        env->onSetupMode(m_setupState == 1);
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
