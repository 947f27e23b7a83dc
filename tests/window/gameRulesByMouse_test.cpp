// What a game shows of its state and rules as a person meets them by mouse, over the games:
// a hint changes nothing shown but the hint, a game's cell colours go with it, targets are
// marked only for a selected piece, a refused piece is not left selected, the move table
// shows each turn whole, the web pages are the game's own, and set-up keeps the side to
// move and says why it refuses a position.
#include <QAction>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cell.h"
#include "mouseFixture.h"
#include "support/urlRecorder.h"
#include "view/myGridModel.h"
#include "window/myThread.h"

namespace {

class GameRulesByMouse : public MouseWindowTest {
protected:
    void TearDown() override
    {
        engine().m_timeLimit = 120;
        MouseWindowTest::TearDown();
        engine().startNewGame();
        drain();
    }

    // A click on the tool bar button of an action.
    static void clickButton(QAction* action)
    {
        QWidget* button = nullptr;
        for (QToolBar* bar : window().findChildren<QToolBar*>())
            if (QWidget* w = bar->widgetForAction(action); w && w->isVisible())
                button = w;
        ASSERT_TRUE(button) << action->text().toStdString() << " has a button";
        QTest::mouseClick(button, Qt::LeftButton);
        drain();
    }
    static void waitForComputer()
    {
        for (int i = 0; i < 6000 && (engine().isBusy() || zu::isWorkerRunning()); ++i)
            QTest::qWait(5);
        drain();
    }
    // The games a person chooses from the window's menus.
    static std::vector<BaseGame*> offeredGames()
    {
        std::vector<BaseGame*> out;
        for (int i = 0; i < BaseGame::m_totalGames; ++i) {
            BaseGame* g = BaseGame::m_pGames[i];
            if (g && g->m_hasRules && window().m_pGameActions[g->m_gameCode])
                out.push_back(g);
        }
        return out;
    }
    // What the board shows of the position: each cell's piece as kept and as drawn, the
    // counters, the side to move and the place in the game.
    static std::string shownState()
    {
        std::stringstream out;
        BaseGame* g = core().getGame();
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& c = board().m_cells[i];
            out << int(c.m_stone) << ':' << int(c.m_type) << ':' << int(c.m_drawnStone) << ':' << int(c.m_drawnType)
                << ' ';
        }
        out << "| counters " << g->getStoneInfo(0) << ' ' << g->getStoneInfo(1) << " | side " << int(engine().m_side)
            << " | moves " << engine().m_moveIndex << '/' << engine().m_moveCount << " | last "
            << (board().m_lastTo ? board().m_lastTo->m_index : -1) << ' '
            << (board().m_lastFrom ? board().m_lastFrom->m_index : -1);
        return out.str();
    }
    static std::string position()
    {
        std::string p;
        board().saveToString(p, engine().m_side);
        return p;
    }
    static std::vector<int> marks()
    {
        std::vector<int> out;
        for (int i = 0; i < board().m_count; ++i)
            out.push_back(board().m_cells[i].m_available);
        return out;
    }
    static void setMarks(std::vector<int> const& m)
    {
        for (int i = 0; i < board().m_count && i < static_cast<int>(m.size()); ++i)
            board().m_cells[i].m_available = m[static_cast<std::size_t>(i)];
    }
};

}  // namespace

// Advise (the bulb) in every game with a computer opponent, at the start and after a move:
// the board, its counters and its picture stay as they were; only the hint's marks and
// its text are added.
TEST_F(GameRulesByMouse, AHintLeavesTheShownPositionAlone)
{
    int hinted = 0;
    for (BaseGame* g : offeredGames()) {
        if (g->m_singlePlayer || !g->m_computerOpponent)
            continue;
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        if (!window().m_pAdviseAction->isVisible() || !window().m_pAdviseAction->isEnabled())
            continue;
        const int level = g->m_level;
        g->setLevel(0);
        engine().m_timeLimit = 1;
        for (int moves = 0; moves < 2; ++moves) {
            SCOPED_TRACE(moves == 0 ? "at the start" : "after a move");
            clickButton(window().m_pRestartAction);
            if (moves == 1) {
                if (!playListed())
                    break;
                // Animation is off: what the move turned is drawn as it now stands.
                for (int i = 0; i < board().m_count; ++i)
                    EXPECT_EQ(board().m_cells[i].m_animation, ANIMATION_NONE) << "cell " << i;
            }
            const std::string before = shownState();
            CELL *selected = board().m_from, *target = board().m_to;
            const std::vector<int> marked = marks();
            const QImage picture = widget().grab().toImage();
            clickButton(window().m_pAdviseAction);
            waitForComputer();
            const std::string said = window().m_pPromptLabel->text().toStdString();
            EXPECT_EQ(said.rfind("Suggested move", 0), 0u) << said;
            EXPECT_EQ(shownState(), before);
            // The picture without the hint's marks is the one before.
            const std::vector<int> hint = marks();
            CELL *from = board().m_from, *to = board().m_to;
            setMarks(marked);
            board().m_from = selected;
            board().m_to = target;
            EXPECT_TRUE(widget().grab().toImage() == picture) << "the picture changed";
            setMarks(hint);
            board().m_from = from;
            board().m_to = to;
        }
        g->setLevel(level);
        ++hinted;
    }
    EXPECT_GT(hinted, 40);
}

// Every game whose start marks cells (Halma's camps, the zones of Zonesh and Chad, Tablut's
// throne), then each other game on a board of the same shape: the second shows its own
// cells only, as it does when chosen after a board of another shape.
TEST_F(GameRulesByMouse, AGamesCellColoursGoWithIt)
{
    using Shape = std::vector<int>;
    auto shape = [] { return Shape{board().m_rows, board().m_cols, board().m_dimension, board().m_count}; };
    auto cellMarks = [] {
        std::vector<int> out;
        for (int i = 0; i < board().m_count; ++i)
            out.push_back(board().m_cells[i].m_mark);
        return out;
    };
    const std::vector<BaseGame*> games = offeredGames();
    std::vector<std::pair<BaseGame*, Shape>> marking, all;
    for (BaseGame* g : games) {
        choose(*g);
        waitWhileBusy();
        all.emplace_back(g, shape());
        for (int m : cellMarks())
            if (m != 0) {
                marking.emplace_back(g, shape());
                break;
            }
    }
    ASSERT_GE(marking.size(), 3u);
    int switches = 0;
    for (auto const& [next, nextShape] : all) {
        BaseGame* other = nextShape == Shape{8, 8, 8, 64} ? static_cast<BaseGame*>(&g_ZU.m_xiangqi) : &g_ZU.m_chess;
        std::vector<int> own;
        std::string start;
        QImage picture;
        for (auto const& [before, beforeShape] : marking) {
            if (before == next || beforeShape != nextShape)
                continue;
            SCOPED_TRACE(std::string(before->m_displayName) + " then " + next->m_displayName);
            if (picture.isNull()) {
                choose(*other);
                choose(*next);
                waitWhileBusy();
                own = cellMarks();
                start = position();
                picture = widget().grab().toImage();
            }
            choose(*before);
            choose(*next);
            waitWhileBusy();
            EXPECT_EQ(cellMarks(), own);
            // A start the game draws by lot (Knight's Tour) is another picture anyway.
            if (position() == start) {
                EXPECT_TRUE(widget().grab().toImage() == picture) << "the picture differs";
            }
            ++switches;
        }
    }
    EXPECT_GT(switches, 10);
}

// In every game, at the start and after each of three turns played by mouse: with nothing
// selected, no free cell is marked as a target unless the side to move may place a piece
// there; a click on a piece of its own marks that piece's targets and no others.
TEST_F(GameRulesByMouse, TargetsAreMarkedOnlyForASelection)
{
    int checked = 0;
    for (BaseGame* g : offeredGames()) {
        if (g->m_singlePlayer)
            continue;
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn + 1));
            if (turn > 0 && !playListed())
                break;
            if (g->m_gameOver || board().m_from)
                continue;
            // What the rules allow, asked cell by cell (the listed moves keep only their best).
            auto allowed = [](CELL* to, CELL* from) {
                return to && (from || to->isFree()) && engine().doMove(MOVE_CLASSIFY, to, from) != MOVE_REJECTED;
            };
            std::set<int> drops;
            if (g->m_moveKind != 1)
                for (int i = 0; i < board().m_count; ++i)
                    if (allowed(&board().m_cells[i], nullptr))
                        drops.insert(i);
            g->onSelectCell(nullptr, engine().m_side);
            for (int i = 0; i < board().m_count; ++i) {
                CELL const& c = board().m_cells[i];
                if (c.isFree() && c.m_available == CELL_AVAILABLE) {
                    EXPECT_TRUE(drops.count(i)) << "cell " << i << " marked with nothing selected";
                }
            }
            ++checked;
            if (g->m_moveKind == 0)
                continue;
            // The first piece that moves, chosen by a click.
            CELL* piece = nullptr;
            std::set<int> targets;
            for (int f = 0; f < board().m_count && !piece; ++f) {
                CELL* from = &board().m_cells[f];
                if (from->m_stone != engine().m_side)
                    continue;
                for (int t = 0; t < board().m_count; ++t)
                    if (t != f && allowed(&board().m_cells[t], from))
                        targets.insert(t);
                if (!targets.empty())
                    piece = from;
            }
            if (!piece)
                continue;
            (void)widget().grab();
            click(piece);
            drain();
            ASSERT_EQ(board().m_from, piece);
            for (int i = 0; i < board().m_count; ++i) {
                CELL const& c = board().m_cells[i];
                if (c.isFree() && c.m_available == CELL_AVAILABLE) {
                    EXPECT_TRUE(targets.count(i) || drops.count(i)) << "cell " << i << " is no target of the piece";
                }
            }
            click(piece);  // and given up again
            drain();
        }
    }
    EXPECT_GT(checked, 100);
}

// A click on a piece of one's own that the game refuses to move now (Neutron's pieces
// before the neutron has moved) says why and leaves nothing selected: every piece of the
// side to move in turn, at the start of every game and after its first turn.
TEST_F(GameRulesByMouse, ARefusedPieceIsNotLeftSelected)
{
    int refused = 0;
    for (BaseGame* g : offeredGames()) {
        if (g->m_singlePlayer || g->m_moveKind == 0)
            continue;
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        for (int turn = 0; turn < 2; ++turn) {
            if (turn == 1) {
                const STONE first = engine().m_side;
                for (int part = 0; part < 4 && engine().m_side == first && !g->m_gameOver; ++part)
                    if (!playListed())
                        break;
                if (engine().m_side == first || g->m_gameOver)
                    break;
            }
            (void)widget().grab();
            const STONE side = engine().m_side;
            const int moves = engine().m_moveIndex;
            for (int i = 0; i < board().m_count; ++i) {
                CELL* c = &board().m_cells[i];
                if (c->m_stone != side)
                    continue;
                board().setPrompt(-1, false, 0);
                click(c);
                drain();
                ASSERT_EQ(engine().m_moveIndex, moves);
                if (!board().prompt().empty()) {
                    SCOPED_TRACE(board().prompt());
                    EXPECT_EQ(board().m_from, nullptr) << "cell " << i << " refused, still selected";
                    ++refused;
                }
                if (board().m_from == c)
                    click(c);  // given up again
                drain();
                board().m_from = board().m_to = nullptr;
                g->onSelectCell(nullptr, side);
            }
        }
    }
    EXPECT_GT(refused, 0);
}

// The move table shows each turn whole: a turn in parts wider than its cell ("c3-c2/c1",
// a chain of jumps) is read in full from the tooltip of its cell, where the mouse rests.
TEST_F(GameRulesByMouse, TheMoveTableShowsEachTurnWhole)
{
    QTableView* table = window().m_pMoveTable;
    MoveModel& model = window().moveModel();
    int cut = 0;
    for (BaseGame* g : std::vector<BaseGame*>{&g_ZU.m_barrier, &g_ZU.m_amazons, &g_ZU.m_neutron, &g_ZU.m_isola,
                                              &g_ZU.m_russian2StepCheckers}) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        for (int guard = 0; guard < 20 && engine().turnNumber() <= 4 && !g->m_gameOver; ++guard)
            ASSERT_TRUE(playListed());
        drain();
        ASSERT_TRUE(table->isVisible());
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < 2; ++c) {
                const QModelIndex at = model.index(r, c);
                const QString text = model.data(at).toString();
                if (text.isEmpty())
                    continue;
                SCOPED_TRACE(text.toStdString());
                table->scrollTo(at);
                const QRect cell = table->visualRect(at);
                if (table->fontMetrics().horizontalAdvance(text) + 8 > cell.width())
                    ++cut;
                QHelpEvent hover(QEvent::ToolTip, cell.center(), table->viewport()->mapToGlobal(cell.center()));
                QCoreApplication::sendEvent(table->viewport(), &hover);
                EXPECT_EQ(QToolTip::text().toStdString(), text.toStdString());
                QToolTip::hideText();
            }
    }
    EXPECT_GT(cut, 0) << "some turn is wider than its cell";
}

// Help › Game Web Site and Help › Wikipedia for every game: the game's page on the maker's
// site is named (its help page's name where it sets none), and the encyclopedia's article
// is the game's, not a namesake's.
TEST_F(GameRulesByMouse, EachGameOpensItsOwnPages)
{
    UrlRecorder urls;
    std::string site = appl().m_webSite;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    std::map<std::string, std::string> articles;
    for (BaseGame* g : offeredGames()) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        urls.clear();
        window().m_pGameWebAction->trigger();
        window().m_wikipediaAction->trigger();
        drain();
        ASSERT_EQ(urls.urls().size(), 2u);
        const std::string web = urls.urls()[0], wiki = urls.urls()[1];
        const std::string head = site + "/zu/", tail = ".php";
        ASSERT_EQ(web.rfind(head, 0), 0u) << web;
        ASSERT_GT(web.size(), head.size() + tail.size()) << web << " names a page";
        const std::string page = web.substr(head.size(), web.size() - head.size() - tail.size());
        EXPECT_EQ(web.substr(web.size() - tail.size()), tail);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(":/help/" + page + ".htm"))) << page << " is a page of ours";
        // A title is given as it reads, not half-encoded ("Nine_Men%27s_Morris").
        EXPECT_EQ(wiki.find("%25"), std::string::npos) << wiki;
        articles[g->m_displayName] = wiki.substr(wiki.rfind('/') + 1);
    }
    // Games whose name alone is another article: a play, an island, a ship.
    const std::vector<std::pair<char const*, char const*>> own = {
        {"Isola", "Isola_(board_game)"},
        {"Othello", "Reversi"},
        {"Neutron", "Neutron_(game)"},
        {"Minesweeper", "Minesweeper_(video_game)"},
        {"Nine Men's Morris", "Nine_Men's_Morris"},
        {"Knight's Tour", "Knight's_tour"},
    };
    for (auto const& [game, article] : own)
        EXPECT_EQ(articles[game], article) << game;
}

// Set-up mode keeps the side to move: after one turn, Set Up Position › On, then Done with
// no change, the other side is to move, in the mark while set-up lasts and in the game
// after it; the computer playing the side that has just moved does not move again. A
// click beside the board gives the move to the other side.
TEST_F(GameRulesByMouse, SetUpKeepsTheSideToMove)
{
    int kept = 0;
    for (BaseGame* g : offeredGames()) {
        if (g->m_singlePlayer || !g->m_setupAllowed)
            continue;
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        const STONE first = engine().m_side;
        for (int part = 0; part < 4 && engine().m_side == first && !g->m_gameOver; ++part)
            if (!playListed())
                break;
        if (engine().m_side == first || g->m_gameOver)
            continue;
        const STONE toMove = engine().m_side;
        const std::string before = position();
        // The side that has just moved is the computer's.
        board().m_players[first].m_isComputer = 1;
        setupOn();
        EXPECT_EQ(board().m_setupSide, toMove) << "the mark of the side to move";
        clickButton(window().m_doneAction.action());
        waitForComputer();
        if (g == &g_ZU.m_bluenile) {
            // Its set-up holds no stones: the one dropped last could not be told.
            EXPECT_EQ(board().m_setupState, 1);
            window().m_pCancelAction->trigger();
            drain();
            board().m_players[first].m_isComputer = 0;
            continue;
        }
        ASSERT_NE(board().m_setupState, 1) << board().prompt();
        EXPECT_EQ(engine().m_side, toMove);
        EXPECT_EQ(position(), before) << "the computer did not move again";
        board().m_players[first].m_isComputer = 0;

        // The side changed by a click beside the board.
        setupOn();
        QTest::mouseClick(&widget(), Qt::LeftButton, {}, QPoint(1, 1));
        drain();
        EXPECT_EQ(board().m_setupSide, first);
        clickButton(window().m_doneAction.action());
        drain();
        if (board().m_setupState == 1) {
            window().m_pCancelAction->trigger();  // a position the game refuses with that side to move
            drain();
            continue;
        }
        EXPECT_EQ(engine().m_side, first);
        ++kept;
    }
    EXPECT_GT(kept, 30);
}

// Done on a set-up the game refuses says what is wrong with it, in every game: the board
// emptied by Clear (chess: each side needs its king), and the start with one piece of the
// side to move taken off. Set-up stays open with the pieces as placed.
TEST_F(GameRulesByMouse, ARefusedSetUpSaysWhy)
{
    const std::string bare = mylb::getMessage(MSG_INVALID_SETUP);
    int refused = 0;
    for (BaseGame* g : offeredGames()) {
        if (!g->m_setupAllowed)
            continue;
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        waitWhileBusy();
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(kind == 0 ? "emptied" : "a piece taken off");
            setupOn();
            if (kind == 0) {
                clickButton(window().m_pClearAction);
            } else {
                // Set-up cycles a cell's pieces by clicks; this one is simply taken off.
                CELL* piece = nullptr;
                for (int i = 0; i < board().m_count && !piece; ++i)
                    if (board().m_cells[i].m_stone == board().m_setupSide)
                        piece = &board().m_cells[i];
                if (!piece) {
                    window().m_pCancelAction->trigger();
                    drain();
                    continue;
                }
                piece->m_stone = STONE_FREE;
                piece->m_type = 0;
                board().refresh();
            }
            // The sides' pieces (a game may put back the cells its board has blocked).
            auto pieces = [] {
                std::vector<std::pair<int, int>> p;
                for (int i = 0; i < board().m_count; ++i) {
                    CELL const& c = board().m_cells[i];
                    const bool piece = c.m_stone == 0 || c.m_stone == 1;
                    p.emplace_back(piece ? c.m_stone : -1, piece ? c.m_type : 0);
                }
                return p;
            };
            const auto placed = pieces();
            clickButton(window().m_doneAction.action());
            drain();
            if (board().m_setupState == 1) {
                ++refused;
                EXPECT_NE(board().prompt(), bare) << "no reason given";
                EXPECT_FALSE(board().prompt().empty());
                EXPECT_EQ(pieces(), placed) << "the pieces as placed";
                window().m_pCancelAction->trigger();
                drain();
            }
        }
    }
    EXPECT_GT(refused, 10);
}
