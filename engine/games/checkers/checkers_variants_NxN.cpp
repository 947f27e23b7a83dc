// The 12 x 12 variants: rules, text keys and, for the give-away game, the weights.
#include "engine/games/checkers/checkers_variants_NxN.h"

#include "base/myMessages.h"

namespace {

void setTexts(BaseGame& g, char const* help, char const* wiki, char const* move, char const* history)
{
    g.m_helpPage = help;
    g.m_wikiPage = wiki;
    g.m_rulesKey = move;
    g.m_infoKey = history;
}

}  // namespace

// Canadian checkers: International rules on the 12 x 12 board (a man crowned in a capture
// goes on as a king).
CanadaCheckers::CanadaCheckers()
    : CheckersBaseNxN(CheckersIdentity(27, MSG_GAME_CN_CHECKERS, MSG_GAME_SHORT_CN_CHECKERS).levelCount(8))
{
    m_hasRules = true;
    m_backwardCapture = true;
    setTexts(*this, "cn_checkers", "Canadian_Checkers", "canadian_move", "checkers_history");
}

CanadaGiveAwayCheckers::CanadaGiveAwayCheckers()
    : CheckersBaseNxN(CheckersIdentity(37, MSG_GAME_CN_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_CN_CHECKERS)
                          .inGroup(group_GIVEAWAY)
                          .levelCount(8))
{
    m_backwardCapture = true;
    m_giveAway = true;
    setTexts(*this, "poddavki", "", "canadian_move", "checkers_history");
    CanadaGiveAwayCheckers::setDefaultEV();
    setDefaultEvaluationValues(-1);
}

void CanadaGiveAwayCheckers::setDefaultEV()
{
    CheckersBaseNxN::setDefaultEV();
    for (int g : {W_MEN, W_KINGS, W_HOLES})
        for (double& w : m_weights[g])
            w = -w;
}

// Malaysian checkers: men capture forwards only; a man passing its crowning row in a capture
// stays a man.
MalaysianCheckers::MalaysianCheckers()
    : CheckersBaseNxN(
          CheckersIdentity(59, MSG_GAME_MALAYSIAN_CHECKERS, MSG_GAME_SHORT_MALAYSIAN_CHECKERS).levelCount(8))
{
    m_hasRules = true;
    m_crownRule = 2;
    m_fileNotation = NOTATION_DRAUGHTS_MIRRORED;
    setTexts(*this, "malaysian_checkers", "", "malaysian_move", "malaysia_history");
}

// Sri Lankan checkers: the other colour of squares, men capture backwards, a man passing its
// crowning row in a capture stays a man.
SriLankaCheckers::SriLankaCheckers()
    : CheckersBaseNxN(CheckersIdentity(58, MSG_GAME_SRILANKA_CHECKERS, MSG_GAME_SHORT_SRILANKA_CHECKERS).levelCount(8))
{
    m_hasRules = true;
    m_parity = 1;
    m_crownRule = 2;
    m_backwardCapture = true;
    setTexts(*this, "sri_lanka_checkers", "", "canadian_move", "sri_lanka_history");
    onBoardSetup();
}
