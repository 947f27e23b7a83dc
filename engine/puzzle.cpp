/*
 * Turns text into position and solution records and measures how far a played game follows a
 * solution. GamePos::decode splits a colon-separated record into its fields. XPuzzle::setSolution
 * reads moves on the current board into m_steps, and solvedSteps later compares these with the
 * engine's history, so m_gameCode and the board must be in place before the solution is set.
 */
#include "engine/puzzle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// ---------------------------------------------------------------------------------------
// GamePos

void GamePos::decode(char const* text)
{
    *this = GamePos();
    if (!text)
        return;
    std::string fields[10];
    int field = 0;
    std::string current;
    for (char const* p = text; *p; ++p) {
        if (*p != ':') {
            current.push_back(*p);
            continue;
        }
        if (field < 10)
            fields[field] = current;
        ++field;
        current.clear();
    }
    // The text after the last colon never enters fields: "1:7:0" gives m_first 1, m_gameCode 7 and
    // m_moves "0", while m_subCode is 0 because its field stayed empty.
    m_moves = current;
    m_first = std::atoi(fields[0].c_str());
    m_gameCode = std::atoi(fields[1].c_str());
    m_subCode = std::atoi(fields[2].c_str());
    m_second = std::atoi(fields[3].c_str());
    m_rows = std::atoi(fields[4].c_str());
    m_cols = std::atoi(fields[5].c_str());
    m_level = std::atoi(fields[6].c_str());
    m_time = std::atoi(fields[7].c_str());
    m_notation = std::atoi(fields[8].c_str());
    m_setup = fields[9] == "_" ? std::string() : fields[9];
}

MoveNotation GamePos::getNotation() const
{
    // The record's own notation up to the draughts numbering; the game's for the others.
    if (m_notation <= NOTATION_DRAUGHTS)
        return m_notation;
    return m_game ? m_game->m_notation : NOTATION_ALGEBRAIC;
}

// ---------------------------------------------------------------------------------------
// XPuzzle

void XPuzzle::clear()
{
    m_stepCount = 0;
    m_steps.clear();
    m_description.clear();
    m_text.clear();
    m_solution.clear();
}

void XPuzzle::setSolution(char const* text, MoveNotation notation)
{
    m_steps.clear();
    m_stepCount = 0;
    m_solution = text ? text : "";
    XBase* core = XBase::me();
    BaseBoard* board = core ? core->m_pBoard : nullptr;
    if (!text || !board)
        return;
    if (notation == NOTATION_INDEX)
        if (BaseGame* game = core->getGame(m_gameCode))
            notation = game->m_notation;

    std::string move;
    char const* p = text;
    for (;;) {
        // The terminating zero counts as a separator too, so the last move is stored before the
        // loop ends.
        const bool separator = *p == '\0' || *p == ' ' || *p == ',';
        if (!separator) {
            move.push_back(*p++);
            continue;
        }
        // A run of separators adds no empty step: the comma and blank in "a1, b2" part just two
        // moves.
        if (!move.empty()) {
            XMove step;
            const bool read = board->fromString(move.c_str(), notation, step);
            m_steps.push_back(step);
            move.clear();
            if (!read)
                break;
        }
        if (*p == '\0')
            break;
        ++p;
    }
    m_stepCount = static_cast<int>(m_steps.size());
}

int XPuzzle::solvedSteps() const
{
    XBase const* core = XBase::me();
    if (!core)
        return 0;
    XEngine const& e = core->m_engine;
    // The cap keeps the index inside the history when more moves were played than HISTORY_SIZE.
    const int recorded = std::min(e.m_moveCount, XEngine::HISTORY_SIZE);
    int solved = 0;
    while (solved < m_stepCount && solved < recorded) {
        XMoveH const& h = e.m_history[solved];
        XMove const& s = m_steps[solved];
        // Only the cells are compared, and the first difference ends the count even if later moves
        // match.
        if (s.from != h.from || s.to != h.to)
            break;
        ++solved;
    }
    return solved;
}
