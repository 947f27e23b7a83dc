// The move driver: new games, executing moves, the candidate list of the search and the
// road of a computer move from its launch to the played reply.
#include "engine/xengine.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>
#include <thread>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/externalEngine.h"
#include "engine/launchers.h"
#include "engine/myEnv.h"
#include "engine/myNetClient.h"
#include "engine/transposition.h"
#include "engine/xbase.h"

XEngine* XEngine::pMe = nullptr;

namespace {

constexpr int MAX_DEPTH = 20;
constexpr int MODE_OBSERVING = MODE_SERVER_OBSERVE;

bool isNetGamePlaying()
{
    MyNetClient const* client = MyNetClient::m_pNetClient;
    return client && client->m_playing;
}

void playSound(xSound code)
{
    if (XBase* core = XBase::me())
        core->sound(code);
}

}  // namespace

XEngine::XEngine()
{
    pMe = this;
    for (GAMEMOVE& m : m_pv)
        m.to = -1;
}

XEngine::~XEngine()
{
    if (m_trace)
        std::fclose(m_trace);
    if (pMe == this)
        pMe = nullptr;
}

MyEnv* XEngine::env() const
{
    XBase* core = XBase::me();
    return core ? core->m_pEnv : nullptr;
}

void XEngine::setGame(BaseGame* game)
{
    m_game = game;
    if (!game)
        return;
    game->m_pBoard = m_board;
    if (m_board)
        m_board->m_layout = game->m_layout;
}

// ---------------------------------------------------------------------------------------
// New game

void XEngine::startNewGame()
{
    if (m_board)
        m_board->m_setupState = 0;
    startNewGame(false);
}

void XEngine::startNewGame(bool keepHistory)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return;

    // A server's board written into the game keeps the server's mode.
    if (XBase* core = XBase::me(); core && !MyNetClient::isSyncing())
        core->setMode(MODE_PLAY);

    m_status.clear();
    m_moveIndex = 0;
    m_nodes = 0;
    m_useOpenings = true;
    game->m_result = 3;

    // A new game: nothing the prompt said of the last one stands (an optimiser job's games
    // are not shown).
    const bool shown = !isOptimizing();
    if (!keepHistory && shown)
        board->setPrompt(-1, false, 0);

    if (!keepHistory) {
        m_computerDue = false;  // a move due in the game before is not this game's
        if (m_fileGame.players || !m_fileGame.lengthKnown)
            m_fileGame = FileGame();
        const int setupState = board->m_setupState;
        board->initBoard(*game);
        m_moveCount = 0;
        m_recordMoves = true;
        game->m_startTime = game->m_endTime = std::time(nullptr);
        game->m_clocks[0] = game->m_clocks[1] = 0.0;
        if (setupState == 0) {
            game->m_moves.clear();
            game->m_setup.clear();
            game->m_comment.clear();
        }
    } else {
        board->reset();
    }

    // Block models close the cells of the chosen model's variant.
    if (game->m_useBlocks) {
        if (!keepHistory)
            game->findBlockModel();
        char const* const* const* codes = game->getBlockCodes();
        const int model = game->m_blockModel;
        if (codes && model > 0 && model < game->getMaxBlocks() && game->m_blockVariant >= 0 &&
            game->m_blockVariant < game->blockCodeCount(model))
            board->setBlockConfiguration(codes[model][game->m_blockVariant]);
    }

    m_side = 0;
    game->m_gameOver = false;
    game->m_mover = 0;
    game->m_opponent = 1;
    game->m_openingInUse = nullptr;

    game->onBegin(keepHistory);

    // A stored set-up position (the reader keeps within the board's cells).
    if (!game->m_setup.empty()) {
        board->setBoardTo(STONE_FREE);
        board->m_setupState = 2;
        const std::string setup = game->m_setup;
        board->loadFromString(setup);
        m_side = setup[0] == 'x' ? 0 : 1;
        if (game->isSetupModeDone()) {
            game->onSetupModeEnd();
        } else {
            // A position the game refuses is not played on: its pieces would not be the
            // ones the game's own state holds. The game starts from its start instead.
            game->m_setup.clear();
            board->m_setupState = 0;
            board->setBoardTo(STONE_FREE);
            m_side = 0;
            game->onBegin(keepHistory);
        }
    }

    game->onSelectCell(nullptr, m_side);
    board->refresh();
    // The window's move table, counter, clocks and navigation follow the new start.
    if (shown)
        if (MyEnv* e = env())
            e->onPositionChanged();
}

// ---------------------------------------------------------------------------------------
// Computer move

MoveCode XEngine::computer(MOVE_TYPE type)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return MOVE_REJECTED;
    if (m_jobs.load() == 0 && !m_thinking.load())
        m_stop = false;  // a direct call starts afresh; a launched one was reset at launch

    // A finished game has no move to compute: nothing is searched or tried on the board,
    // and no earlier line is left standing as its answer.
    if (game->m_gameOver.load()) {
        m_computerDue = false;
        m_nodes = 0;
        m_pv[ROOT_LEVEL] = GAMEMOVE();
        if (m_thinking.load()) {
            // Launched before the game ended: its busy state ends, with no hint to show.
            m_threadMoveType = MOVE_REAL;
            endComputer();
        }
        return MOVE_REJECTED;
    }

    m_computerDue = false;
    m_thinking = true;
    m_computerSide = m_side;
    if (XBase* core = XBase::me())
        core->setRefresh();

    // Empty the tables (only when a search has made them).
    g_myTranspositionTable.clear();

    if (m_saveSearchLog.load())
        openTrace();

    int depth = game->m_level * game->m_depthFactor + game->m_depthOffset;
    if (depth > MAX_DEPTH)
        depth = MAX_DEPTH;

    startSearchClock();
    CELL* const lastTo = board->m_lastTo;
    CELL* const lastFrom = board->m_lastFrom;

    // Every chooser leaves the move in the board's m_to / m_from and its piece type
    // in m_pv[20]; `found` says whether there is one (a game's own search that finds none
    // leaves no target).
    bool found = true;
    auto shared = [&] {
        search(depth);
        found = m_rootCandidates > 0;
    };
    auto own = [&] {
        game->search();
        found = board->m_to != nullptr;
    };
    const int kind = game->m_openingsKind;
    if (board->m_setupState == 0) {
        if (kind == BaseGame::SHARED_SEARCH) {
            shared();
        } else if (kind == BaseGame::OWN_SEARCH) {
            own();
        } else if (kind == BaseGame::BOOK_THEN_OWN_SEARCH) {
            if (!(m_useOpenings && getMoveFromOpening()))
                own();
        } else if (!(m_useOpenings && getMoveFromOpening())) {
            shared();
        }
    } else if (kind >= BaseGame::OWN_SEARCH) {
        own();
    } else {
        shared();
    }

    if (m_tracing)
        closeTrace();
    // The search played its lines on the board and took them back: the last move and the
    // counters shown are the game's again (a hint plays nothing).
    board->m_lastTo = lastTo;
    board->m_lastFrom = lastFrom;
    board->calculateTotals();
    // Moves listed from here on (a person's, a hint's) are listed at the root, not at the
    // level of the search's last node.
    m_searchLevel = ROOT_LEVEL;

    m_searchSeconds = searchSecondsSoFar();
    m_promotionType = m_pv[ROOT_LEVEL].type;

    // The busy state lasts until the move is on the board (endComputer ends it).
    MoveCode code = MOVE_REJECTED;
    if (found) {
        game->beforeMove(type);
        code = doMove(type, board->m_to, board->m_from);
    }
    endComputer();
    if (m_interactive.load())
        if (XBase* core = XBase::me())
            core->setRefresh();
    // A stop request ends the search it was meant for, not a later one.
    if (m_jobs.load() == 0)
        m_stop = false;
    return code;
}

bool XEngine::getMoveFromOpening()
{
    BaseGame& game = *m_game;
    BaseBoard& board = *m_board;
    GAMEMOVE const* move = game.getNextMoveFromOpening();
    if (!move) {
        m_useOpenings = false;
        return false;
    }
    GAMEMOVE& root = m_pv[ROOT_LEVEL];
    root.to = move->to;
    root.from = move->from;
    root.type = move->type;
    m_promotionType = move->type;
    board.m_from = move->from >= 0 ? board.cell(move->from) : nullptr;
    board.m_to = board.cell(move->to);
    if (move->to < 0 || !board.m_to) {
        board.m_to = nullptr;
        m_useOpenings = false;
        return false;
    }
    if (game.m_moveKind == BaseGame::MOVES_FROM_TO && !board.m_from) {
        m_useOpenings = false;
        return false;
    }
    // The book move must be legal here.
    game.beforeMove(MOVE_CLASSIFY);
    const int mark = board.m_stackCount;
    const MoveCode code = game.onMove(MOVE_CLASSIFY, board.m_to, board.m_from);
    board.fromStack(mark);
    if (code == MOVE_REJECTED)
        return false;
    m_lastCode = code;
    return true;
}

namespace {

std::int64_t monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void XEngine::startSearchClock()
{
    m_searchStart = std::time(nullptr);
    m_searchStartMs = monotonicMs();
}

double XEngine::searchSecondsSoFar() const
{
    return static_cast<double>(monotonicMs() - m_searchStartMs.load()) / 1000.0;
}

void XEngine::runComputer(MOVE_TYPE type)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board || game->m_gameOver.load())
        return;  // nothing to compute for a finished game
    board->setPrompt(MSG_WAIT, false, 0);
    // The game goes on as the person's own.
    if (m_fileGame.players || !m_fileGame.lengthKnown)
        m_fileGame = FileGame();
    if (MyEnv* e = env())
        e->onComputer(true);

    game->setEV(board->m_players[m_side == 1 ? 1 : 0].m_isComputer == 2 ? 1 : 0);

    // The request's type is kept for either path: endComputer shows a hint by it.
    m_stop = false;
    m_threadMoveType = type;
    if (ExternalEngine* engine = game->m_externalEngine) {
        m_thinking = true;
        m_computerSide = m_side;
        startSearchClock();
        engine->m_timeLimit = m_timeLimit.load();
        engine->m_moveType = type;
        if (MyEnv* e = env())
            e->search(engine);
        return;
    }

    // The busy state starts before the thread does, so no press slips in between.
    m_thinking = true;
    if (!launchZuThread())
        m_thinking = false;
}

bool XEngine::startComputer()
{
    // Never a second search beside a running one or an optimiser job.
    if (m_thinking.load() || m_jobs.load() > 0)
        return false;
    if (!m_computerDue.exchange(false))
        return false;
    runComputer(MOVE_REAL);
    return true;
}

void XEngine::advise() { runComputer(MOVE_CLASSIFY); }

void XEngine::runThread() { computer(m_threadMoveType.load()); }

void XEngine::endComputer()
{
    BaseBoard* board = m_board;
    BaseGame* game = m_game;
    MyEnv* e = env();
    const bool interactive = m_interactive.load();
    if (interactive && board && game) {
        board->setPrompt(-1, false, 0);
        // A hint: show it and mark its cells.
        if (m_threadMoveType.load() == MOVE_CLASSIFY) {
            XMoveH h;
            h.from = board->m_from ? board->m_from->m_index : -1;
            h.to = board->m_to ? board->m_to->m_index : -1;
            h.type = board->m_to ? board->m_to->m_type : 0;
            h.side = m_side;
            std::stringstream text;
            text << mylb::getMessage(MSG_DO_MOVE) << ": ";
            board->toString(text, game->m_notation, h);
            board->setPrompt(text.str().c_str(), true, 0, "computer.png");
            if (board->m_from)
                board->m_from->m_available = CELL_AVAILABLE;
            if (board->m_to)
                board->m_to->m_available = CELL_AVAILABLE;
            game->afterComputerMove(board->m_from, board->m_to, m_side);
            // A hinted drop chooses its piece in the hand: the hint is not played, so the
            // piece is the one the search chose, not what the target cell holds.
            if (game->m_handPanels && MyEnv::pMe && board->m_to && !board->m_from)
                MyEnv::pMe->selectDropStone(m_side, m_pv[ROOT_LEVEL].type);
        }
    }
    // Told before the busy state ends, so the window hears of the end before it
    // can start the next move.
    if (interactive && e)
        e->onComputer(false);
    m_thinking = false;
}

// ---------------------------------------------------------------------------------------
// Executing a move

MoveCode XEngine::doMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board)
        return MOVE_REJECTED;

    // The start of the history, which an external engine is given with the moves after it.
    if ((type == MOVE_REAL || type == MOVE_REPLAY) && m_moveIndex == 0 && game->m_externalEngines) {
        std::stringstream start;
        game->toFEN(start);
        m_historyStart = start.str();
        m_historyStartGame = game;
    }

    // For a classified move the stack takes it back; other types pushed nothing.
    const int mark = board->m_stackCount;
    MoveCode code = game->onMove(type, to, from);
    if (type != MOVE_SEARCH)
        board->fromStack(mark);

    if (code == MOVE_REJECTED) {
        if (type == MOVE_REAL) {
            m_lastSound = 1;
            playSound(1);
        }
        return MOVE_REJECTED;
    }

    if (type == MOVE_CLASSIFY) {
        m_lastCode = code;
        return code;
    }
    if (type == MOVE_SEARCH) {
        board->m_lastTo = to;
        board->m_lastFrom = from;
        if (code == MOVE_DONE)
            m_side = m_side == 0 ? 1 : 0;
        return code;
    }
    if (type > MOVE_REAL)
        return code;

    // A real move is recorded.
    const bool interactive = m_interactive.load();
    if (type == MOVE_REAL) {
        // Played on, a game from a file is the person's own.
        if (m_fileGame.players || !m_fileGame.lengthKnown)
            m_fileGame = FileGame();
        if (m_recordMoves) {
            const std::time_t now = std::time(nullptr);
            if (m_moveIndex < HISTORY_USED) {
                XMoveH& r = m_history[m_moveIndex];
                r.from = from ? from->m_index : -1;
                r.to = to ? to->m_index : -1;
                r.fromType = from ? from->m_type : 0;
                r.type = to ? to->m_type : 0;
                r.seconds = std::difftime(now, game->m_endTime);
                r.side = m_side;
                r.value = game->m_moveValue;
                board->saveToString(r.position, m_side);
                r.moveValue = game->getMoveValue(&r);
                MyNetClient* client = MyNetClient::m_pNetClient;
                if (client && client->m_playing && client->m_mySide == m_side) {
                    std::stringstream text;
                    board->toString(text, game->m_notation, r);
                    // The server is sent the first side's promotion piece in small letters,
                    // as it always was.
                    std::string sent = text.str();
                    const std::size_t eq = sent.rfind('=');
                    if (m_side == 0 && eq != std::string::npos && eq + 1 < sent.size())
                        sent[eq + 1] = static_cast<char>(std::tolower(static_cast<unsigned char>(sent[eq + 1])));
                    client->doMove(sent.c_str());
                }
                double& clock = game->m_clocks[m_side == 1 ? 1 : 0];
                clock = std::min(clock + r.seconds, double(BaseGame::MAX_CLOCK_SECONDS));
                m_moveCount = m_moveIndex + 1;
            } else {
                // The history is full: the move is played, not recorded, and draws.
                m_recordMoves = false;
                code = MOVE_DRAWN;
            }
            game->m_endTime = now;
        }
        MyEnv* e = MyEnv::pMe;
        if (e && e->m_enabled.load() && interactive) {
            if (code == MOVE_AGAIN)
                m_lastSound = 2;
            else if (code < MOVE_WON || code > MOVE_LOST)
                m_lastSound = 0;
            playSound(m_lastSound);
        }
    }

    ++m_moveIndex;
    m_lastCode = code;
    if (to)
        to->m_moveNumber = m_moveIndex;
    board->calculateTotals();
    if (MyEnv* e = env())
        e->onPositionChanged();
    board->m_lastTo = to;
    board->m_lastFrom = from;
    if (code >= MOVE_WON && code <= MOVE_LOST)
        game->m_gameOver = true;
    else if (code == MOVE_DONE)
        m_side = m_side == 0 ? 1 : 0;

    if (type != MOVE_REAL)
        return code;

    const STONE drawn = to ? to->m_drawnStone : STONE_FREE;
    if (interactive)
        board->refresh();
    if (!m_animate.load() || !interactive) {
        // No animation runs: the pieces the move turned are drawn as they now stand.
        board->resetAnimation();
        checkForNextMove();
        return code;
    }
    const ANIMATION kind = game->m_animationKind;
    auto startOwnKind = [&] {
        to->setAnimation(kind);
        if (kind == ANIMATION_HALF_TURN)
            to->m_drawnStone = drawn;
        else if (kind == ANIMATION_FLASH)
            to->m_animationSteps = 10;
    };
    if (to) {
        if (game->m_moveKind == BaseGame::MOVES_PLACE) {
            if (to->m_animation == ANIMATION_NONE)
                startOwnKind();
        } else if (game->m_moveKind == BaseGame::MOVES_FROM_TO) {
            if (from) {
                to->setAnimation(ANIMATION_SLIDE);
                to->m_animX = from->m_centerX;
                to->m_animY = from->m_centerY;
            } else if (game->isAnimateDrop()) {
                to->setAnimation(ANIMATION_SLIDE);
                to->m_animX = m_dropX;
                to->m_animY = m_dropY;
            } else {
                startOwnKind();
            }
        } else if (!from) {
            to->setAnimation(kind);
        }
    }
    board->m_animating = true;
    return code;
}

// ---------------------------------------------------------------------------------------
// The candidate list

void XEngine::resetMoveGroups() { m_groups = MoveGroups(); }

int XEngine::addMoveToList(GAMEMOVE* list, int count, CELL* to, CELL* from, STONE_TYPE type)
{
    BaseGame& game = *m_game;
    BaseBoard& board = *m_board;

    // Classify: the game sets its move class, active value and move value.
    game.m_moveClass = 0;
    const int mark = board.m_stackCount;
    const MoveCode code = game.onMove(MOVE_CLASSIFY, to, from);
    board.fromStack(mark);

    if (code == MOVE_REJECTED)
        return count;

    auto store = [&](int i, double value) {
        GAMEMOVE& m = list[i];
        m.to = to ? to->m_index : -1;
        m.from = from ? from->m_index : -1;
        m.type = type;
        m.active = game.m_forcing;
        m.value = value;
        return i;
    };

    // A move that wins at once ends the list.
    if (code == MOVE_WON) {
        store(0, WIN_VALUE + m_searchLevel);
        return LIST_WON;
    }

    // Keep only the best group present; a better group restarts the list.
    MoveGroups& g = m_groups;
    const int cls = game.m_moveClass;
    double value = game.m_moveValue;
    int i = count;
    if (cls == 5) {
        if (g.a++ == 0) {
            m_activeFound = false;
            i = 0;
        }
    } else if (g.a > 0) {
        return count;
    } else if (cls == 2) {
        if (g.b++ == 0) {
            m_activeFound = false;
            i = 0;
        }
    } else if (g.b > 0) {
        return count;
    } else if (((code == MOVE_DONE || code == MOVE_AGAIN) && (cls == 0 || cls == 4)) || code == MOVE_DRAWN) {
        if (g.c++ == 0)
            i = 0;
    } else if (g.c > 0) {
        return count;
    } else if (cls == 1) {
        if (g.d++ == 0)
            i = 0;
    } else if (g.d > 0) {
        return count;
    } else if (cls == 3) {
        // Moves that will lose displace the moves that lose at once, and stay together
        // after whatever the list already holds.
        if (g.f++ == 0 && g.e > 0)
            i = 0;
    } else if (code == MOVE_LOST) {
        if (g.f > 0)
            return count;
        value = -(WIN_VALUE + m_searchLevel);
        ++g.e;
    }
    if (i >= MAX_MOVES)
        return count;

    store(i, value);
    if (game.m_forcing != 0 && g.a == 0 && g.b == 0)
        m_activeFound = true;

    return i + 1;
}

// ---------------------------------------------------------------------------------------
// After a real move

bool XEngine::checkForNextMove()
{
    BaseGame* game = m_game;
    BaseBoard* board = m_board;
    if (!game || !board) {
        m_computerDue = false;
        return false;
    }
    if (m_lastCode >= MOVE_WON) {
        // The final position shows no piece selected and none of its targets.
        board->m_to = nullptr;
        board->m_from = nullptr;
        game->onSelectCell(nullptr, m_side);
        onEnd(m_lastCode, m_side);
        m_computerDue = false;
        return false;
    }
    XBase* core = XBase::me();
    if ((core && core->m_mode.load() == MODE_OBSERVING) || isNetGamePlaying()) {
        m_computerDue = false;
        return false;
    }
    game->afterMove(m_lastCode);
    board->m_to = nullptr;
    board->m_from = nullptr;
    m_computerDue = false;
    game->onSelectCell(nullptr, m_side);
    game->onMoveEnd();
    const bool due = game->m_computerOpponent && board->m_players[m_side == 1 ? 1 : 0].m_isComputer > 0;
    m_computerDue = due;
    // A person's capture goes on: the prompt names the piece to click again.
    if (!due && m_lastCode == MOVE_AGAIN && m_interactive.load() && game->continuingPiece())
        board->setPrompt(MSG_SELECT_YOUR_STONE, false, 0);
    return due;
}
