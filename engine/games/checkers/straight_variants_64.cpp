// The orthogonal 8 x 8 variants: each constructor sets the identity and the rules that
// differ from the engine's defaults.
#include "engine/games/checkers/straight_variants_64.h"

#include "base/myMessages.h"

namespace {

// A variant's identity: its code, names and text keys, then what differs from the values most
// variants share (4 directions, 8 levels, White first, no options menu, no PDN game type).
struct Identity {
    GAME_CODE m_code;
    int m_name, m_shortName;
    char const* m_move;
    char const* m_history;
    char const* m_help;
    char const* m_wiki;
    int m_dimension = 4, m_levels = 8;
    bool m_blackFirst = false, m_optionsMenu = false;
    PDN_GAME_TYPE m_pdn = -1;

    Identity(GAME_CODE code, int name, int shortName, char const* move, char const* history, char const* help,
             char const* wiki = "")
        : m_code(code),
          m_name(name),
          m_shortName(shortName),
          m_move(move),
          m_history(history),
          m_help(help),
          m_wiki(wiki)
    {
    }
    Identity& directions(int d) { return m_dimension = d, *this; }
    Identity& levels(int n) { return m_levels = n, *this; }
    Identity& blackFirst() { return m_blackFirst = true, *this; }
    Identity& optionsMenu() { return m_optionsMenu = true, *this; }
    Identity& pdn(PDN_GAME_TYPE type) { return m_pdn = type, *this; }
};

void setIdentity(StraightCheckersBase64& g, Identity const& id)
{
    g.m_gameCode = id.m_code;
    g.m_name = id.m_name;
    g.m_shortName = id.m_shortName;
    g.m_dimension = id.m_dimension;
    g.m_levelCount = id.m_levels;
    g.m_blackFirst = id.m_blackFirst;
    g.m_optionsMenu = id.m_optionsMenu;
    g.m_pdnGameType = id.m_pdn;
    g.m_rulesKey = id.m_move;
    g.m_infoKey = id.m_history;
    g.m_goalKey = "checkers_goal";
    g.m_helpPage = id.m_help;
    g.m_wikiPage = id.m_wiki;
    g.m_depthOffset = 1;
}

// Ossetian rules: men capture backwards too and may leap over one own piece; any capture may
// be chosen.
void setOssetianRules(StraightCheckersBase64& g)
{
    g.m_backwardCapture = true;
    g.m_leap = true;
    g.m_majority = 0;
}

constexpr unsigned dirs(std::initializer_list<int> list)
{
    unsigned v = 0;
    for (int d : list)
        v |= 1u << d;
    return v;
}

}  // namespace

// Armenian draughts (tama): men step straight, sideways or diagonally forward, kings fly
// along rows, columns and diagonals; captures go along rows and columns.
ArmenianCheckers::ArmenianCheckers()
{
    setIdentity(*this, Identity(267, MSG_GAME_AR_CHECKERS, MSG_GAME_SHORT_AR_CHECKERS, "armenian_move",
                                "armenian_history", "armenian_checkers", "Armenian_draughts")
                           .directions(8)
                           .levels(9));
    m_manPattern = 2;
    m_diagonalFlying = true;
}

// Men capture forwards and sideways, never backwards.
void ArmenianCheckers::atSetup()
{
    m_captureDirs[0] = dirs({1, 2, 3});
    m_captureDirs[1] = dirs({0, 2, 3});
}

// Turkish draughts (dama): men step straight forward or sideways, kings fly along rows and
// columns, each captured piece leaves at once.
TurkishCheckers::TurkishCheckers()
{
    setIdentity(*this, Identity(32, MSG_GAME_TR_CHECKERS, MSG_GAME_SHORT_TR_CHECKERS, "checkers_move",
                                "checkers_history", "turkish_checkers", "Turkish_draughts")
                           .levels(11)
                           .optionsMenu()
                           .pdn(30));
    m_manPattern = 0;
}

void TurkishCheckers::atSetup()
{
    m_captureDirs[0] = dirs({1, 2, 3});
    m_captureDirs[1] = dirs({0, 2, 3});
}

// Croda: men step straight or diagonally forward and capture in all four orthogonal
// directions; captured pieces stay until the capture ends; a man is crowned only by a
// quiet move onto the last row.
CrodaCheckers::CrodaCheckers()
{
    setIdentity(
        *this,
        Identity(270, MSG_GAME_CRODA, MSG_GAME_CRODA, "croda_move", "croda_history", "croda").directions(8).levels(9));
    m_manPattern = 1;
    m_firstRow = 0;
    m_endRow = 3;
    m_backwardCapture = true;
    m_continueAfterCrowning = false;
    m_immediateRemoval = false;
    m_crownInCapture = 0;
    m_capturedStone[0] = 7;
    m_capturedStone[1] = 8;
    setDefaultEvaluationValues(-1);
}

void CrodaCheckers::setDefaultEV()
{
    StraightCheckersBase64::setDefaultEV();
    const double men[WEIGHT_STEPS] = {500, 510, 520, 530, 540};
    const double kings[WEIGHT_STEPS] = {1200, 1230, 1260, 1290, 1320};
    for (int i = 0; i < WEIGHT_STEPS; ++i) {
        m_menWeight[i] = men[i];
        m_kingWeight[i] = kings[i];
    }
}

// Ossetian checkers: men step straight or sideways and may leap over one own piece; any
// capture may be chosen.
OssetianCheckers::OssetianCheckers()
{
    setIdentity(*this, Identity(271, MSG_GAME_OSSETIAN_CHECKERS, MSG_GAME_SHORT_OSSETIAN_CHECKERS, "ossetian_move",
                                "ossetian_history", "ossetian_checkers")
                           .blackFirst());
    setOssetianRules(*this);
}

// Harzdame: the Ossetian rules.
HarzdameCheckers::HarzdameCheckers()
{
    setIdentity(*this, Identity(275, MSG_GAME_HARZDAME, MSG_GAME_SHORT_HARZDAME, "checkers_move", "checkers_history",
                                "harsdame")
                           .blackFirst());
    setOssetianRules(*this);
}

// Dameo: 18 men a side in a trapezium, men step straight or diagonally forward and lines
// of men move together; captures along rows and columns, the pieces taken stay until the
// capture ends.
DameoCheckers::DameoCheckers()
{
    setIdentity(*this,
                Identity(278, MSG_GAME_DAMEO, MSG_GAME_DAMEO, "croda_move", "dameo_history", "dameo").directions(8));
    m_manPattern = 4;
    m_diagonalFlying = true;
    m_openingRule = RULE_DAMEO;
    m_firstRow = 0;
    m_backwardCapture = true;
    m_continueAfterCrowning = false;
    m_immediateRemoval = false;
    m_lineMove = true;
    m_capturedStone[0] = 7;
    m_capturedStone[1] = 8;
}

void DameoCheckers::atSetup() { m_captureDirs[0] = m_captureDirs[1] = dirs({0, 1, 2, 3}); }

// Gothic checkers: sixteen men a side, men move diagonally forward (or, by the menu,
// sideways and forward too), kings step one cell in any direction, every piece captures
// one step along any line.
GothicCheckers::GothicCheckers()
{
    setIdentity(*this, Identity(281, MSG_GAME_GOTHIC_CHECKERS, MSG_GAME_SHORT_GOTHIC_CHECKERS, "gothic_move",
                                "gothic_history", "gothic_checkers")
                           .directions(8)
                           .optionsMenu());
    m_manPattern = 3;
    m_diagonalFlying = true;
    m_directionCount = 8;
    m_flyingKings = 0;
    m_majority = 0;
    m_firstRow = 0;
    m_endRow = 2;
    m_continueAfterCrowning = false;
    m_immediateRemoval = false;
    m_capturedStone[0] = 7;
    m_capturedStone[1] = 8;
}

void GothicCheckers::atSetup()
{
    m_captureDirs[0] = dirs({1, 2, 3, 5, 7});
    m_captureDirs[1] = dirs({0, 2, 3, 4, 6});
}

int GothicCheckers::getSubCode() const { return m_subCode; }

void GothicCheckers::setSubCode(int code)
{
    code = code ? 1 : 0;
    if (code == m_subCode)
        return;
    m_subCode = code;
    m_manPattern = code == 0 ? 3 : 2;
    if (m_pBoard)
        onBoardSetup();
}

MyMenuP* GothicCheckers::getGameMenu()
{
    if (!m_gothicMenuBuilt) {
        m_gothicMenuBuilt = true;
        m_gameMenu.addItem("Man move diagonaly forward");
        m_gameMenu.addItem("Man move side and forward");
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

void GothicCheckers::setGameMenu()
{
    for (int i = 0; i < m_gameMenu.m_count && i < 2; ++i)
        m_gameMenu.m_items[i].m_selected = i == m_subCode;
}

// The new man move applies from the next move on; the game goes on.
int GothicCheckers::onCommand(int, MenuItem* item)
{
    if (!item || MyMenuP::s_me != &m_gameMenu)
        return COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - m_gameMenu.m_items);
    if (position >= 0 && position < 2) {
        setSubCode(position);
        setGameMenu();
    }
    return COMMAND_DONE;
}
