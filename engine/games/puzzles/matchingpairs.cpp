/*
 * Sets a puzzle's board sizes, texts and display options in its constructor, with no logic of play
 * here.
 */
#include "engine/games/puzzles/matchingpairs.h"

#include "base/myMessages.h"
#include "engine/games/puzzles/puzzleBase.h"

namespace {

const int PAIRS_SIZES[] = {4, 4, 6, 6, 0, 0};

}  // namespace

MatchingPairs::MatchingPairs()
{
    m_gameCode = 251;
    // The shared puzzle flags are set first, so that the assignments below have the last word
    // where both touch a field.
    zu::setPuzzleFlags(*this);
    m_showMoves = true;  // its move list is not switched off
    m_hasRules = false;
    m_name = MSG_GAME_MATCH;
    m_rows = 6;
    m_cols = 6;
    m_moveKind = MOVES_PLACE;
    m_pieceFamily = PIECES_CHESS;
    m_dimension = 8;
    m_giveUpAllowed = true;
    m_cellMarkStyle = CELL_MARK_NUMBERS;
    m_markStyle = MARK_FREE;
    m_sizes = PAIRS_SIZES;
    m_rulesKey = "matching_pair_history_move";
    m_infoKey = "matching_pair_history_history";
    m_goalKey = "matching_pair_history_goal";
}
