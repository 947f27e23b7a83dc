// The 10 x 10 variants: each constructor sets the rules that differ from the engine's, the
// tables, the text keys and, for the give-away games, the weights.
#include "engine/games/checkers/checkers_variants_100.h"

#include "base/myMessages.h"

namespace {

void setTexts(BaseGame& g, char const* help, char const* wiki, char const* move, char const* history, char const* goal)
{
    g.m_helpPage = help;
    g.m_wikiPage = wiki;
    g.m_rulesKey = move;
    g.m_infoKey = history;
    g.m_goalKey = goal;
}

// Short kings, forward captures by men, a free choice of capture; a man that reaches its
// crowning row in a capture goes on as a man when it can.
void shortKingRules(CheckersBase100& g, char const* help, char const* move, char const* history)
{
    g.m_crownRule = 2;
    g.m_majority = false;
    g.m_flyingKings = false;
    g.m_backwardCapture = false;
    g.m_notation = NOTATION_DRAUGHTS_TOP;
    g.m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;
    setTexts(g, help, "", move, history, "checkers_goal");
}

}  // namespace

void CheckersGiveAway100::setDefaultEV()
{
    CheckersBase100::setDefaultEV();
    for (int g = 0; g < WEIGHT_GROUPS; ++g)
        if (g != W_ADVANCE)
            for (double& w : m_weights[g])
                w = -w;
}

// The 80-cell board: ten columns by eight rows, any capture may be chosen.
Checkers80Cells::Checkers80Cells()
    : CheckersBase100(CheckersIdentity(244, MSG_GAME_80_CHECKERS, MSG_GAME_SHORT_80_CHECKERS).levelCount(12))
{
    m_hasRules = true;
    m_firstPlayRow = 1;
    m_lastPlayRow = 8;
    m_parity = 1;
    m_majority = false;
    m_layout = LAYOUT_CHEQUERED_SWAPPED;
    setTexts(*this, "cell_80_checkers", "", "shashki_80_move", "checkers_80_cell_history", "checkers_goal");
    onBoardSetup();
}

Checkers80GiveAwayCells::Checkers80GiveAwayCells()
    : CheckersGiveAway100(
          CheckersIdentity(256, MSG_GAME_80_GIVEAWAY, MSG_GAME_SHORT_80_GIVEAWAY).inGroup(group_GIVEAWAY))
{
    m_hasRules = true;
    m_firstPlayRow = 1;
    m_lastPlayRow = 8;
    m_parity = 1;
    m_giveAway = true;
    m_notation = NOTATION_DRAUGHTS_TOP;
    setTexts(*this, "poddavki", "", "shashki_80_move", "checkers_80_cell_history", "poddavki_goal");
    onBoardSetup();
    setDefaultEvaluationValues(-1);
}

// International draughts: flying kings, the most pieces must be taken, a man passing its
// crowning row in a capture stays a man.
InternationalCheckers::InternationalCheckers()
    : CheckersBase100(CheckersIdentity(20, MSG_GAME_IN_CHECKERS, MSG_GAME_SHORT_IN_CHECKERS))
{
    m_hasRules = true;
    m_crownRule = 2;
    m_notation = NOTATION_DRAUGHTS_TOP;
    m_openingsKind = BOOK_THEN_SHARED_SEARCH;
    m_pdnGameType = 20;
    useStandardTables();
    setTexts(*this, "in_checkers", "International_draughts", "international_move", "checkers_history", "checkers_goal");
}

InternationalGiveAwayCheckers::InternationalGiveAwayCheckers()
    : CheckersGiveAway100(
          CheckersIdentity(34, MSG_GAME_IN_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_IN_GIVEAWAY).inGroup(group_GIVEAWAY))
{
    m_hasRules = true;
    m_crownRule = 2;
    m_giveAway = true;
    m_notation = NOTATION_DRAUGHTS_TOP;
    useStandardTables();
    setTexts(*this, "poddavki", "", "international_move", "checkers_history", "poddavki_goal");
    setDefaultEvaluationValues(-1);
}

// Frisian rules as the engine plays them: International, but crowned in a capture.
FrisianCheckers::FrisianCheckers()
    : CheckersBase100(CheckersIdentity(273, MSG_GAME_FRISIAN_CHECKERS, MSG_GAME_SHORT_FRISIAN_CHECKERS))
{
    m_crownRule = 0;
    m_pdnGameType = 40;
    useStandardTables();
    setTexts(*this, "frisian_checkers", "", "checkers_move", "checkers_history", "");
}

// Four rows of men on the full board with short kings, forward-only captures and a free
// choice of capture; side 0 is Black.
CrowdedCheckers::CrowdedCheckers()
    : CheckersBase100(CheckersIdentity(280, MSG_GAME_CHECKERS_CROWDED, MSG_GAME_SHORT_CHECKERS_CROWDED))
{
    m_hasRules = true;
    m_blackFirst = true;
    useStandardTables();
    shortKingRules(*this, "crowded_checkers", "crowded_move", "crowded_history");
}

// Crowded's rules with three rows of men.
SparseCheckers::SparseCheckers()
    : CheckersBase100(CheckersIdentity(282, MSG_GAME_SPARSE_CHECKERS, MSG_GAME_SHORT_SPARSE_CHECKERS))
{
    m_hasRules = true;
    m_rowsOfMen = 3;
    useStandardTables();
    shortKingRules(*this, "sparse_checkers", "sparse_move", "sparse_history");
}
