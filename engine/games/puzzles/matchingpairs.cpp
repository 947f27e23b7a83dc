#include "engine/games/puzzles/matchingpairs.h"

#include "base/myMessages.h"

namespace {

const int PAIRS_SIZES[] = {4, 4, 6, 6, 0, 0};

}  // namespace

MatchingPairs::MatchingPairs()
{
    m_gameCode = 251;
    m_hasRules = false;
    m_name = MSG_GAME_MATCH;
    m_gameGroup = 7;
    m_rows = 6;
    m_cols = 6;
    m_moveKind = 0;
    m_pieceFamily = 2;
    m_dimension = 8;
    m_giveUpAllowed = true;
    m_singlePlayer = true;
    m_optionsMenu = true;
    m_setupAllowed = false;
    m_computerOpponent = false;
    m_cellMarkStyle = 6;
    m_markStyle = 4;
    m_sizes = PAIRS_SIZES;
    m_rulesKey = "matching_pair_history_move";
    m_infoKey = "matching_pair_history_history";
    m_goalKey = "matching_pair_history_goal";
}
