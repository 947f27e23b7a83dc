// The Camelot family: boards, start positions, rule cases, whole-turn counts against a
// naive generator, evaluation, the opening step, position texts and self-play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "camelot_ref.h"
#include "engine/baseBoard.h"
#include "engine/games/camelot/camelot.h"
#include "engine/zu.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "support/recordingGraphics.h"

namespace {

// Tests the four Camelot games against the plain positions and counts of camref. A Scope makes one
// game current on the shared board; Scope::set puts a camref::Pos on it as text, and fromBoard
// reads the board back the other way. The rule cases play single steps with onMove, while the
// self-play tests go through the engine's search and doMove under EngineSettings, with a Snapshot
// compared before and after a search. Games, board and engine are global, so what a test alters
// has to be put back.
BaseBoard& board() { return *XBase::me()->m_pBoard; }
XEngine& engine() { return XBase::me()->m_engine; }

// The game of a reference variant.
BaseGame* gameOf(std::string const& name)
{
    if (name == "Camelot")
        return &g_ZU.m_camelot;
    if (name == "Cam")
        return &g_ZU.m_cam;
    if (name == "Camette")
        return &g_ZU.m_camette;
    // Any other name ends up here, so a misspelt one gets Chivalry instead of an error.
    return &g_ZU.m_chivalry;
}

// While it lives the game is current and set up from its start (or a position text).
class Scope {
public:
    // The game that was current is noted before preparePerft, called without a text for the start
    // position, takes over. EXPECT is used because a fatal assertion can't stand in a constructor.
    explicit Scope(BaseGame& game) : m_game(game), m_previous(XBase::me()->getGame())
    {
        STONE side = 0;
        std::string why;
        EXPECT_TRUE(zu::preparePerft(game, nullptr, side, why)) << why;
        engine().m_moveIndex = 1;  // past the first move: no book move
    }
    // Scopes may be nested: the inner one ends first and gives the board back to the game of the
    // outer one, which initBoard lays out again.
    ~Scope()
    {
        engine().m_moveIndex = 0;
        engine().m_moveCount = 0;
        engine().m_side = 0;
        board().m_setupState = 0;
        XBase::me()->setGame(m_previous);
        if (m_previous)
            board().initBoard(*m_previous);
    }
    Scope(Scope const&) = delete;
    Scope& operator=(Scope const&) = delete;

    // Goes through the text form, so the game's own reader fills the board. The side to move comes
    // back from that text and is copied into the engine for tests that play on from here.
    bool set(camref::Pos const& p)
    {
        STONE side = 0;
        std::string why;
        const bool ok = m_game.setPerftText(p.text().c_str(), side, why);
        EXPECT_TRUE(ok) << why;
        engine().m_side = side;
        return ok;
    }

private:
    BaseGame& m_game;
    BaseGame* m_previous;
};

// The key kept while moving must equal the one getHashKey gives; a missed update in a step or a
// take-back shows up as a difference here.
template <int N> bool consistent(CamelotBase<N>& g)
{
    return g.checkBoard("test") && g.m_state.m_hashKey == g.getHashKey();
}

// The board as the reference position.
camref::Pos fromBoard(int rows, int cols, STONE side)
{
    camref::Pos p;
    p.rows = rows;
    p.cols = cols;
    p.side = side;
    for (int i = 0; i < rows * cols; ++i) {
        CELL const& c = board().m_cells[i];
        // A stone that is neither a side nor off the board reads as EMPTY. The type is looked at
        // only for a piece, so a type left on a free cell makes no knight.
        p.cell.push_back(c.m_stone == STONE_OFF_BOARD       ? camref::OFF
                         : c.m_stone == 0 || c.m_stone == 1 ? c.m_stone
                                                            : camref::EMPTY);
        p.knight.push_back((c.m_stone == 0 || c.m_stone == 1) && c.m_type == CAMELOT_KNIGHT);
    }
    return p;
}

}  // namespace

// Boards, castles, start pieces and distances of the four variants.
TEST(Camelot, StartPositions)
{
    struct Case {
        const char* name;
        int playable, pieces;
        const char* castle0;
        const char* castle1;
    } const cases[] = {
        {"Camelot", 160, 14, "f1 g1", "f16 g16"},
        {"Cam", 67, 7, "d1", "d13"},
        {"Camette", 23, 4, "c1", "c7"},
        {"Chivalry", 176, 20, "g1 h1", "g16 h16"},
    };
    for (camref::Variant const& v : camref::variants()) {
        Case const& c = *std::find_if(std::begin(cases), std::end(cases),
                                      [&](Case const& k) { return v.name == std::string(k.name); });
        BaseGame* g = gameOf(v.name);
        Scope scope(*g);
        const camref::Pos ref = camref::start(v);
        EXPECT_EQ(fromBoard(v.rows, v.cols, 0).text(), ref.text()) << v.name;
        EXPECT_EQ(ref.count(0), c.pieces);
        EXPECT_EQ(ref.count(1), c.pieces);
        std::string castles[2];
        for (int i = 0; i < v.rows * v.cols; ++i)
            for (int s = 0; s < 2; ++s)
                if (ref.inCastle(i, s)) {
                    std::stringstream name;
                    board().m_cells[i].toString(name, 0);
                    castles[s] += (castles[s].empty() ? "" : " ") + name.str();
                }
        EXPECT_EQ(castles[0], c.castle0) << v.name;
        EXPECT_EQ(castles[1], c.castle1) << v.name;
        int playable = 0;
        for (int x : ref.cell)
            playable += x != camref::OFF;
        EXPECT_EQ(playable, c.playable) << v.name;
    }
    Scope scope(g_ZU.m_camelot);
    EXPECT_EQ(g_ZU.m_camelot.playableCells(), 160);
    // Index 63 is in row 6, and row 16, where side 0's goal lies, is 10 rows away. 191 - 63 = 128
    // is the cell opposite through the centre, i11, which is just as far from row 1 for side 1.
    const int d6 = 5 * 12 + 3;
    EXPECT_EQ(g_ZU.m_camelot.m_dist[d6][0], 10);
    EXPECT_EQ(g_ZU.m_camelot.m_dist[16 * 12 - 1 - d6][1], 10);
    EXPECT_TRUE(consistent(g_ZU.m_camelot));
    Scope small(g_ZU.m_camette);
    // Cell 2 is c1: marked 1 as side 0's castle, at distance 0 for side 1, whose goal it is, and 6
    // rows from the goal of side 0. Cell 32 = 6 x 5 + 2 is c7, the other castle, marked 2.
    EXPECT_EQ(g_ZU.m_camette.m_castleMark[2], 1);
    EXPECT_EQ(g_ZU.m_camette.m_dist[2][1], 0);
    EXPECT_EQ(g_ZU.m_camette.m_dist[2][0], 6);
    EXPECT_EQ(g_ZU.m_camette.m_castleMark[32], 2);
    EXPECT_EQ(g_ZU.m_camette.m_dist[32][0], 0);
}

// Whole turns from the start to depth 3 agree with the naive generator, and so do depth 2
// counts along random games (captures, chains, charges and castles come up there).
class CamelotPerft : public ::testing::TestWithParam<int> {};

TEST_P(CamelotPerft, AgreesWithNaiveGenerator)
{
    std::mt19937 rng(7);
    {
        camref::Variant const v = camref::variants()[GetParam()];
        BaseGame* g = gameOf(v.name);
        Scope scope(*g);
        const camref::Pos start = camref::start(v);
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(g->perftTurns(0, d), camref::perft(start, d)) << v.name << " depth " << d;
        for (int game = 0; game < 3; ++game) {
            camref::Pos p = start;
            for (int ply = 0; ply < 60; ++ply) {
                std::vector<camref::Turn> t = camref::Gen(p).turns();
                if (t.empty())
                    break;
                // Prefer turns that bring pieces together, so that fights happen.
                camref::Turn const& next = t[rng() % t.size()];
                // A turn that ends the game leaves nothing to compare, so the walk stops before
                // playing it.
                if (next.ended)
                    break;
                p = next.after;
                // The position is read in afresh at each ply instead of being played, so these
                // counts test the generator on a set-up board and not the bookkeeping of moves.
                ASSERT_TRUE(scope.set(p));
                ASSERT_EQ(g->perftTurns(p.side, 1), t.empty() ? 0 : camref::Gen(p).turns().size())
                    << v.name << " " << p.text();
                if (ply % 4 == 0) {
                    ASSERT_EQ(g->perftTurns(p.side, 2), camref::perft(p, 2)) << v.name << " " << p.text();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, CamelotPerft, ::testing::Values(0, 1, 2, 3));

namespace {

// One rule case on the Camelot board: pieces for each side, the side to move, the steps to
// play and the code each must give; then the targets the next piece shows.
struct RuleCase {
    const char* what;
    const char* white;
    const char* black;
    int side;
    std::vector<std::pair<std::string, MoveCode>> steps;  // "d7-d9" and its code
    // An empty `targets` together with a selected cell says that the piece may go nowhere.
    const char* select;                                   // a cell to select afterwards, "" none
    const char* targets;                                  // the cells it may go to, sorted names
};

// Gives the marked cells as names in text order, so f10 would come before f8. `p` serves only to
// turn the name into an index, so it may be older than the board.
std::string targetsOf(BaseGame& g, std::string const& cell, camref::Pos const& p, STONE side)
{
    g.onSelectCell(&board().m_cells[p.index(cell)], side);
    std::vector<std::string> names;
    for (int i = 0; i < board().m_count; ++i)
        if (board().m_cells[i].m_available == CELL_AVAILABLE) {
            std::stringstream n;
            board().m_cells[i].toString(n, 0);
            names.push_back(n.str());
        }
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto const& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

void runCases(BaseGame& g, camref::Variant const& v, std::vector<RuleCase> const& cases)
{
    for (RuleCase const& c : cases) {
        Scope scope(g);
        camref::Pos p = camref::emptyBoard(v);
        camref::place(p, 0, c.white);
        camref::place(p, 1, c.black);
        p.side = c.side;
        ASSERT_TRUE(scope.set(p)) << c.what;
        STONE side = static_cast<STONE>(c.side);
        for (auto const& s : c.steps) {
            const std::string from = s.first.substr(0, s.first.find('-'));
            const std::string to = s.first.substr(s.first.find('-') + 1);
            CELL* f = &board().m_cells[p.index(from)];
            CELL* t = &board().m_cells[p.index(to)];
            ASSERT_EQ(f->m_stone, side) << c.what << " " << s.first;
            // The selection admits exactly what the move list lists.
            EXPECT_EQ(g.onSelectCell(f, side), 1) << c.what << " " << s.first;
            EXPECT_EQ(t->m_available, CELL_AVAILABLE) << c.what << " " << s.first;
            const MoveCode code = g.onMove(MOVE_REAL, t, f);
            EXPECT_EQ(code, s.second) << c.what << " " << s.first;
            // onMove is called on the game itself here, not through the engine, so the test passes
            // the turn. MOVE_AGAIN keeps the side, since the same piece has to go on jumping.
            if (code == MOVE_DONE)
                side ^= 1;
            engine().m_side = side;
        }
        // The selection comes after the steps, for whichever side is to move by then: once the man
        // has cantered d7-d9, e10 is selected for side 1 and has to take d9, landing on c8.
        if (*c.select) {
            EXPECT_EQ(targetsOf(g, c.select, p, side), c.targets) << c.what;
        }
    }
}

}  // namespace

TEST(Camelot, RuleCases)
{
    const camref::Variant v = camref::variants()[0];
    // How the first list arises: c7, c8, d8, e6, e7 and e8 are single steps, d5 and b5 are canters
    // over d6 and c6, and b7 is reached from d5 by a second leap over c6. In the chain case d8
    // takes d9 and lands on d10 with MOVE_AGAIN, as d11 can still be taken; on d12 nothing more
    // can be taken and the turn is done. The man on h14 keeps the last capture from ending the
    // game.
    const std::vector<RuleCase> cases = {
        {"the knight on d7 canters over d6 and c6", "kd7 md6 mc6", "mh12", 0, {}, "d7", "b5 b7 c7 c8 d5 d8 e6 e7 e8"},
        {"a compulsory capture refuses the plain move", "mf8 ma5", "mf9", 0, {}, "a5", ""},
        {"the capturing piece shows only its jump", "mf8 ma5", "mf9", 0, {}, "f8", "f10"},
        {"a jump chain: code 2, then the chain piece alone",
         "md8 ma5",
         "md9 md11 mh14",
         0,
         {{"d8-d10", MOVE_AGAIN}, {"d10-d12", MOVE_DONE}},
         "",
         ""},
        {"during the chain no other piece moves", "md8 ma5", "md9 md11 mh14", 0, {{"d8-d10", MOVE_AGAIN}}, "a5", ""},
        {"a knight's charge: canter then jump in one turn",
         "kd7 md8 mb3",
         "me10 mh14",
         0,
         {{"d7-d9", MOVE_AGAIN}, {"d9-f11", MOVE_DONE}},
         "",
         ""},
        {"under the capture duty a knight may charge instead", "kd7 md8 ma5", "ma6 me10 mh14", 0, {}, "d7", "d9"},
        {"under the capture duty a man does not canter", "kd7 md8 ma5", "ma6 me10 mh14", 0, {}, "d8", ""},
        {"the charge answers the duty: canter, then jump",
         "kd7 md8 ma5",
         "ma6 me10 mh14",
         0,
         {{"d7-d9", MOVE_AGAIN}, {"d9-f11", MOVE_DONE}},
         "",
         ""},
        {"a man that canters next to an enemy ends its move",
         "md7 md8 mb3",
         "me10 mh14",
         0,
         {{"d7-d9", MOVE_DONE}},
         "e10",
         "c8"},
        {"a canter stops short of the own castle", "mf3 mf2 ma8", "mh14", 0, {}, "f3", "e2 e3 e4 f4 g2 g3 g4"},
        {"a jump into the own castle", "mf15 ma8", "mf14 mh3", 1, {{"f14-f16", MOVE_DONE}}, "", ""},
        {"a piece in the target castle gives no capture and does not move", "mf16 mb3", "mf15 mh13", 0, {}, "f16", ""},
        {"two pieces in the castle win", "mf16 mg15 mb3", "mh13 ma13", 0, {{"g15-g16", MOVE_WON}}, "", ""},
        {"a jump into the castle ends the chain", "mf14", "mf15 me15 mh13 ma10", 0, {{"f14-f16", MOVE_DONE}}, "", ""},
        {"capturing the last piece with two left wins", "mf8 mb3", "mf9", 0, {{"f8-f10", MOVE_WON}}, "", ""},
        {"capturing the last piece with one left draws", "mf8", "mf9", 0, {{"f8-f10", MOVE_DRAWN}}, "", ""},
        {"the opponent without a move loses", "mb4 mb8", "mf1", 0, {{"b4-b5", MOVE_WON}}, "", ""},
        // Black's other pieces could move, but the one in its own castle must, and cannot.
        {"a piece shut in its own castle: no move, the mover wins",
         "mb4 mb8",
         "mf16 me15 mf15 mg15 md14 mf14 mh14 ma10",
         0,
         {{"b4-b5", MOVE_WON}},
         "",
         ""},
    };
    runCases(g_ZU.m_camelot, v, cases);

    // The jump into the own castle: only that piece moves next, and it may leave.
    Scope scope(g_ZU.m_camelot);
    camref::Pos p = camref::emptyBoard(v);
    camref::place(p, 0, "mf15 ma8");
    // The jump f14-f16 takes f15 and ends in side 1's own castle. The men on h3 and c3 are there
    // to show that others are held back.
    camref::place(p, 1, "mf14 mh3 mc3");
    p.side = 1;
    ASSERT_TRUE(scope.set(p));
    ASSERT_EQ(g_ZU.m_camelot.onMove(MOVE_REAL, &board().m_cells[p.index("f16")], &board().m_cells[p.index("f14")]),
              MOVE_DONE);
    EXPECT_TRUE(g_ZU.m_camelot.m_state.m_inOwnCastle[1]);
    // Side 0's last man passes the turn back to side 1.
    ASSERT_EQ(g_ZU.m_camelot.onMove(MOVE_REAL, &board().m_cells[p.index("a9")], &board().m_cells[p.index("a8")]), MOVE_DONE);
    EXPECT_EQ(targetsOf(g_ZU.m_camelot, "h3", p, 1), "");
    // g16 is missing because a step may not end in the own castle; f15 is open since its man was
    // taken.
    EXPECT_EQ(targetsOf(g_ZU.m_camelot, "f16", p, 1), "e15 f15 g15");
    EXPECT_TRUE(consistent(g_ZU.m_camelot));
}

TEST(Camelot, SmallBoardsWinByTheLastCapture)
{
    // The castle here has one cell. In Camelot the same last capture with one man left is a draw,
    // as two are needed to fill the castle; here one man is enough, for the capture as for the
    // castle.
    const camref::Variant cam = camref::variants()[1];
    runCases(g_ZU.m_cam, cam,
             {{"one piece left takes the last: a win", "md6", "md7", 0, {{"d6-d8", MOVE_WON}}, "", ""},
              {"one piece in the castle wins", "md12", "ma7", 0, {{"d12-d13", MOVE_WON}}, "", ""}});
    const camref::Variant camette = camref::variants()[2];
    runCases(g_ZU.m_camette, camette,
             {{"one piece left takes the last: a win", "mc3", "mc4", 0, {{"c3-c5", MOVE_WON}}, "", ""}});
}

// A classification changes nothing; a saved level comes back after moves.
TEST(Camelot, ClassifyAndSavedLevelsRestoreEverything)
{
    Scope scope(g_ZU.m_camelot);
    auto snap = [&] {
        std::string s;
        board().saveToString(s, 0);
        return std::make_pair(s, g_ZU.m_camelot.m_state.m_hashKey);
    };
    const auto before = snap();
    // A copy, not a reference, so it stays as it was while the game moves on.
    const auto st = g_ZU.m_camelot.m_state;
    for (CamelotStep const& m : g_ZU.m_camelot.legalSteps(0)) {
        g_ZU.m_camelot.onMove(MOVE_CLASSIFY, &board().m_cells[m.to], &board().m_cells[m.from]);
        ASSERT_EQ(snap(), before);
        ASSERT_TRUE(g_ZU.m_camelot.m_state.m_stones[0] == st.m_stones[0] && g_ZU.m_camelot.m_state.m_knights == st.m_knights);
    }
    g_ZU.m_camelot.savePosition(7);
    std::vector<CamelotStep> moves = g_ZU.m_camelot.legalSteps(0);
    CamelotBase<3>::Undo u;
    g_ZU.m_camelot.applyStep(MOVE_REPLAY, &board().m_cells[moves[0].to], &board().m_cells[moves[0].from], u);
    // Shows that the step did change the game; otherwise the comparison after the take-back would
    // prove nothing.
    EXPECT_NE(g_ZU.m_camelot.m_state.m_hashKey, st.m_hashKey);
    // Level 7 is restored first and the undo record of applyStep is taken back after it; the board
    // and the key are compared when both are done.
    g_ZU.m_camelot.restPosition(7);
    g_ZU.m_camelot.takeBack(u);
    EXPECT_EQ(snap(), before);
    EXPECT_TRUE(consistent(g_ZU.m_camelot));
}

TEST(Camelot, Evaluation)
{
    for (camref::Variant const& v : camref::variants()) {
        BaseGame* g = gameOf(v.name);
        Scope scope(*g);
        if (auto* c = dynamic_cast<Camelot*>(g)) {
            EXPECT_DOUBLE_EQ(c->eval(0), 0.0);
            EXPECT_DOUBLE_EQ(c->eval(1), 0.0);
            EXPECT_EQ(c->getMaxMovesForSearch(20), 29);
            EXPECT_EQ(c->getMaxMovesForSearch(19), 19);
            // A knight against nothing: 300 x (10 / 12 + 1) more than the mirror side.
            camref::Pos p = camref::start(v);
            // c11 holds a knight of side 1, so its loss is side 0's gain. The knight flag may stay
            // set, as text() looks at it only where a piece stands.
            p.cell[p.index("c11")] = camref::EMPTY;
            ASSERT_TRUE(scope.set(p));
            // The knight stood 10 rows from row 1, where it was heading: 300 x (10 / 12 + 1) = 550
            // for the piece, and 10 x 10 = 100 off because its distance cost goes with it.
            const double w = c->eval(0);
            // The knight's worth, less the square of its distance (10) to the castle.
            EXPECT_DOUBLE_EQ(w, 550.0 - 100.0);
            EXPECT_EQ(c->getMaxMovesForSearch(19), 19);
        } else if (auto* s = dynamic_cast<Cam*>(g)) {
            EXPECT_DOUBLE_EQ(s->eval(0), 0.0);
        } else if (auto* t = dynamic_cast<Camette*>(g)) {
            EXPECT_DOUBLE_EQ(t->eval(1), 0.0);
        } else if (auto* h = dynamic_cast<Chivalry*>(g)) {
            EXPECT_DOUBLE_EQ(h->eval(0), 0.0);
        }
    }
    // Weight resets per side.
    g_ZU.m_camelot.m_vecEAttributes[0].m_value[0] = g_ZU.m_camelot.m_vecEAttributes[0].m_value[1] = 1.0;
    // An argument of 1 resets side 1's weights alone: side 0 keeps the altered 1.0 while side 1 is
    // back at 300.
    g_ZU.m_camelot.setDefaultEvaluationValues(1);
    EXPECT_EQ(g_ZU.m_camelot.m_vecEAttributes[0].m_value[0], 1.0);
    EXPECT_EQ(g_ZU.m_camelot.m_vecEAttributes[0].m_value[1], 300.0);
    // Puts side 0's weight back as well, since the game object outlives the test.
    g_ZU.m_camelot.setDefaultEvaluationValues(-1);
}

// The first computer move of a game comes from the openings; a start where none fits
// gives the normal list instead of choosing again for ever.
TEST(Camelot, OpeningStep)
{
    for (BaseGame* g : std::vector<BaseGame*>{&g_ZU.m_camelot, &g_ZU.m_cam, &g_ZU.m_camette, &g_ZU.m_chivalry}) {
        Scope scope(*g);
        // Scope has set the index to 1 to keep the openings out; 0 makes this the first move
        // again.
        engine().m_moveIndex = 0;
        engine().m_moveCount = 0;
        XBase::me()->setGame(g);
        board().m_setupState = 0;
        int n = g->getListMoves(engine().m_moves, 0);
        ASSERT_EQ(n, 1);
        std::stringstream text;
        board().toString(text, 0, engine().m_moves[0]);
        bool known = false;
        auto* c = dynamic_cast<CamelotBase<3>*>(g);
        (void)c;
        char const* const* book = g == &g_ZU.m_camelot   ? getCamelotOpenings()
                                  : g == &g_ZU.m_cam     ? getCamOpenings()
                                  : g == &g_ZU.m_camette ? getCametteOpenings()
                                                    : getChivalryOpenings();
        for (int i = 0; book[i]; ++i)
            known = known || text.str() == book[i];
        EXPECT_TRUE(known) << text.str();
    }
    // Every opening is a legal first move.
    {
        Scope scope(g_ZU.m_camelot);
        for (int i = 0; getCamelotOpenings()[i]; ++i) {
            XMove x;
            ASSERT_TRUE(board().fromString(getCamelotOpenings()[i], 0, x));
            bool legal = false;
            for (CamelotStep const& m : g_ZU.m_camelot.legalSteps(0))
                legal = legal || (m.from == x.from && m.to == x.to);
            EXPECT_TRUE(legal) << getCamelotOpenings()[i];
        }
    }
    // A position where no opening fits.
    Scope scope(g_ZU.m_camelot);
    camref::Pos p = camref::emptyBoard(camref::variants()[0]);
    // No piece stands on a cell of the start position, so the list has to fall back on the
    // ordinary moves.
    camref::place(p, 0, "ma5 mb5");
    camref::place(p, 1, "mh14 mh13");
    ASSERT_TRUE(scope.set(p));
    engine().m_moveIndex = 0;
    engine().m_moveCount = 0;
    XBase::me()->setGame(&g_ZU.m_camelot);
    board().m_setupState = 0;
    engine().resetMoveGroups();
    const int n = g_ZU.m_camelot.getListMoves(engine().m_moves, 0);
    EXPECT_GT(n, 1);
}

// Position strings keep the board's shape: off-board cells come back off the board, and
// a stored position is read into the sets and the key.
TEST(Camelot, PositionTextsKeepTheBoard)
{
    for (camref::Variant const& v : camref::variants()) {
        BaseGame* g = gameOf(v.name);
        Scope scope(*g);
        std::string text;
        board().saveToString(text, 0);
        EXPECT_EQ(text, camref::start(v).text()) << v.name;
        // Read back as a stored set-up: the framework frees the board, then reads it.
        board().setBoardTo(STONE_FREE);
        // The '#' characters of the text have to bring the off-board cells back.
        board().loadFromString(text);
        // The order for a stored set-up: state 2, then the check, then onSetupModeEnd. The depth 2
        // count below would go wrong if the sets did not match the cells.
        board().m_setupState = 2;
        ASSERT_TRUE(g->isSetupModeDone());
        g->onSetupModeEnd();
        std::string again;
        board().saveToString(again, 0);
        EXPECT_EQ(again, text);
        EXPECT_EQ(g->perftTurns(0, 2), camref::perft(camref::start(v), 2));
    }
    Scope scope(g_ZU.m_camelot);
    std::string text;
    board().saveToString(text, 0);
    std::string why;
    STONE side = 0;
    std::string bad = text;
    bad[1] = 'p';  // a piece off the board
    EXPECT_FALSE(g_ZU.m_camelot.setPerftText(bad.c_str(), side, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(g_ZU.m_camelot.setPerftText("x..", side, why));
    EXPECT_TRUE(consistent(g_ZU.m_camelot));
}

namespace {

// What a search may not change. Stone and type of the cells are kept besides the position text,
// and `state` packs the game's own records into numbers so that one comparison covers them.
struct Snapshot {
    std::string position;
    std::vector<int> cells;
    int stack = 0, moveIndex = 0;
    STONE side = 0;
    std::vector<std::uint64_t> state;
    bool operator==(Snapshot const& o) const
    {
        return position == o.position && cells == o.cells && stack == o.stack && moveIndex == o.moveIndex &&
               side == o.side && state == o.state;
    }
};

template <int N> Snapshot snapshotOf(CamelotBase<N>& g)
{
    Snapshot s;
    board().saveToString(s.position, engine().m_side);
    for (int i = 0; i < board().m_count; ++i) {
        s.cells.push_back(board().m_cells[i].m_stone);
        s.cells.push_back(board().m_cells[i].m_type);
    }
    s.stack = board().m_stackCount;
    s.moveIndex = engine().m_moveIndex;
    s.side = engine().m_side;
    auto const& st = g.m_state;
    s.state.push_back(st.m_hashKey);
    // 999 stands for no chain piece; the largest board has 16 x 14 = 224 cells, so no index
    // reaches it.
    s.state.push_back(st.m_chainCell ? st.m_chainCell->m_index : 999);
    s.state.push_back(st.m_mustCapture);
    s.state.push_back(st.m_inOwnCastle[0] * 2 + st.m_inOwnCastle[1]);
    // A side starts with at most 20 pieces, so the factor 100 keeps the two counts apart: 14 and
    // 13 give 1413.
    s.state.push_back(st.m_count[0] * 100 + st.m_count[1]);
    for (int i = 0; i < N; ++i) {
        s.state.push_back(st.m_stones[0].m_words[i]);
        s.state.push_back(st.m_stones[1].m_words[i]);
        s.state.push_back(st.m_knights.m_words[i]);
    }
    return s;
}

// Sets the engine up for games without a user and seeds the random numbers, so that a run can be
// repeated. The destructor puts fixed values back, not the ones it found; the current game alone
// is remembered. Where a Scope is used too, this object is declared first and so cleans up last.
class EngineSettings {
public:
    EngineSettings() : m_previous(XBase::me()->getGame())
    {
        engine().m_animate = false;
        engine().m_interactive = false;
        engine().m_timeLimit = 0;
        board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
        zu::random().seed(1);
    }
    ~EngineSettings()
    {
        engine().m_animate = true;
        engine().m_interactive = true;
        engine().m_timeLimit = 120;
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        XBase::me()->setMode(MODE_PLAY);
        XBase::me()->setGame(m_previous);
        if (m_previous)
            board().initBoard(*m_previous);
    }

private:
    BaseGame* m_previous;
};

// One game of the computer against itself; every search leaves everything as it was and
// plays a step the game lists.
template <int N> MoveCode selfPlay(CamelotBase<N>& game, int level)
{
    XEngine& e = engine();
    XBase::me()->setGame(&game);
    game.onInit();
    game.m_level = level;
    e.startNewGame();
    // Bounds the length; a game still going at the end of the loop counts as drawn.
    for (int move = 0; move < XEngine::HISTORY_SIZE; ++move) {
        const Snapshot before = snapshotOf(game);
        int depth = std::min(20, game.m_level * game.m_depthFactor + game.m_depthOffset);
        e.search(depth);
        EXPECT_TRUE(snapshotOf(game) == before) << "move " << move << " " << before.position;
        // The search leaves its choice in m_from and m_to, which are left out of the snapshot
        // since they are meant to change.
        if (e.m_rootCandidates <= 0 || !board().m_to || !board().m_from) {
            ADD_FAILURE() << "no move found in a game that goes on: " << before.position;
            return MOVE_REJECTED;
        }
        const int from = board().m_from->m_index, to = board().m_to->m_index;
        bool listed = false;
        // legalSteps lists single steps, not whole turns, so a jump chain takes several rounds of
        // this loop with the same side to move.
        for (CamelotStep const& m : game.legalSteps(e.m_side))
            listed = listed || (m.from == from && m.to == to);
        EXPECT_TRUE(listed) << before.position << " " << from << "-" << to;
        const MoveCode code = e.doMove(MOVE_REAL, board().m_to, board().m_from);
        EXPECT_NE(code, MOVE_REJECTED);
        EXPECT_TRUE(consistent(game));
        // The first failure ends the game, so that one fault isn't reported again at each later
        // move.
        if (::testing::Test::HasFailure() || code >= MOVE_WON || code == MOVE_REJECTED) {
            std::printf("game %d level %d: %d moves, code %d\n", game.m_gameCode, level, move + 1, code);
            return code;
        }
    }
    return MOVE_DRAWN;
}

}  // namespace

class CamelotSelfPlay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(CamelotSelfPlay, PlaysToAnEnd)
{
    EngineSettings settings;
    const int level = std::get<1>(GetParam());
    MoveCode code = MOVE_REJECTED;
    switch (std::get<0>(GetParam())) {
    case 0:
        code = selfPlay(g_ZU.m_camelot, level);
        break;
    case 1:
        code = selfPlay(g_ZU.m_cam, level);
        break;
    case 2:
        code = selfPlay(g_ZU.m_camette, level);
        break;
    default:
        code = selfPlay(g_ZU.m_chivalry, level);
        break;
    }
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(code == MOVE_WON || code == MOVE_DRAWN || code == MOVE_LOST) << code;
}

INSTANTIATE_TEST_SUITE_P(VariantsAndLevels, CamelotSelfPlay,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Values(1, 3)));

// A stored set-up is read into the sets and the key when the game starts from it, and
// the game goes on from there under its rules.
TEST(Camelot, StoredSetupIsPlayedOn)
{
    EngineSettings settings;
    Scope scope(g_ZU.m_camelot);
    camref::Pos p = camref::emptyBoard(camref::variants()[0]);
    // g16 lies in side 1's own castle, so at depth 2 side 1 may answer with that piece alone. The
    // count fits only if the castle state was worked out from the stored text.
    camref::place(p, 0, "kd7 md8 mb3 mf15");
    camref::place(p, 1, "me10 mh14 mg16");
    p.side = 0;
    XBase::me()->setGame(&g_ZU.m_camelot);
    g_ZU.m_camelot.m_setup = p.text();
    board().m_setupState = 2;
    engine().startNewGame(false);
    EXPECT_TRUE(consistent(g_ZU.m_camelot));
    EXPECT_EQ(fromBoard(16, 12, 0).text(), p.text());
    EXPECT_EQ(g_ZU.m_camelot.perftTurns(0, 2), camref::perft(p, 2));
    // The knight canters over d8 to d9 and now has e10 to take, so the turn isn't over: the charge
    // goes on with a jump to f11.
    EXPECT_EQ(g_ZU.m_camelot.onMove(MOVE_REAL, &board().m_cells[p.index("d9")], &board().m_cells[p.index("d7")]),
              MOVE_AGAIN);
    EXPECT_TRUE(consistent(g_ZU.m_camelot));
    g_ZU.m_camelot.m_setup.clear();
    board().m_setupState = 0;
}

// A canter's path goes leap by leap; the board draws it instead of one straight line.
TEST(Camelot, PathOfACanter)
{
    Scope scope(g_ZU.m_camelot);
    camref::Pos p = camref::start(camref::variants()[0]);
    ASSERT_EQ(g_ZU.m_camelot.onMove(MOVE_REAL, &board().m_cells[p.index("b7")], &board().m_cells[p.index("d7")]), MOVE_DONE);
    // The knight leaps over d6 to d5 and then over c6 to b7. c7 is empty at the start, so it can't
    // get there in one leap.
    EXPECT_EQ(g_ZU.m_camelot.m_path[0], p.index("d7"));
    EXPECT_EQ(g_ZU.m_camelot.m_path[1], p.index("d5"));
    EXPECT_EQ(g_ZU.m_camelot.m_path[2], p.index("b7"));
    EXPECT_EQ(g_ZU.m_camelot.m_path[3], -1);
    zutest::RecordingGraphics g;
    EXPECT_FALSE(g_ZU.m_camelot.drawLine(&g));
    EXPECT_EQ(g.find("line").size(), 2u);
    // A chosen piece's targets are drawn too, each by its path.
    engine().m_side = 1;
    ASSERT_EQ(g_ZU.m_camelot.onSelectCell(&board().m_cells[p.index("e10")], 1), 1);
    // A second recorder starts empty, so more than 2 lines means that targets of e10 were drawn
    // besides the two leaps.
    zutest::RecordingGraphics h;
    g_ZU.m_camelot.drawLine(&h);
    EXPECT_GT(h.find("line").size(), 2u);
}
