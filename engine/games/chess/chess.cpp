#include "engine/games/chess/chess.h"

#include <algorithm>
#include <climits>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/chess/chessSearch.h"
#include "engine/games/chess/sanReader.h"
#include "engine/my64.h"
#include "engine/plainGame.h"
#include "engine/searchClock.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

using namespace chess;
using namespace zu::chessCell;

namespace {

// The castling flags by index.
enum { FLAG_K = 0, FLAG_k = 1, FLAG_Q = 2, FLAG_q = 3 };

const int CHESS_SIZES[] = {8, 8, 0, 0};

// The search's limit when the framework sets no thinking time: the depth alone ends it.
constexpr std::uint64_t NO_TIME_LIMIT_MS = 24ULL * 3600 * 1000;
// The computer's move aims a little under the thinking time to stay within it.
std::uint64_t searchLimitMs(int seconds)
{
    return static_cast<std::uint64_t>(zu::SearchClock::aimMs(std::int64_t(seconds) * 1000));
}

bool hasLegalEnPassant(const ChessBoard& board)
{
    ChessMove moves[MAX_MOVES];
    const int n = board.generateLegal(moves);
    for (int i = 0; i < n; ++i)
        if (moves[i].isEnPassant())
            return true;
    return false;
}

// Positions count as the same for the draw rules only when the same captures are
// possible: an en passant square that no pawn can take on is no part of the position.
void dropIdleEnPassant(ChessBoard& board)
{
    if (board.m_enPassantSquare && !hasLegalEnPassant(board)) {
        board.m_enPassantSquare = 0;
        board.m_positionKey = board.computeKey();
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Piece mapping

int zu::chessTypeToInt(STONE side, STONE_TYPE type)
{
    if (side == STONE_FREE)
        return 0;
    int kind = 0;
    switch (type) {
    case PAWN_T:
        kind = PAWN;
        break;
    case BISHOP_T:
        kind = BISHOP;
        break;
    case KNIGHT_T:
        kind = KNIGHT;
        break;
    case ROOK_T:
        kind = ROOK;
        break;
    case QUEEN_T:
        kind = QUEEN;
        break;
    case KING_T:
        kind = KING;
        break;
    default:
        return 0;
    }
    return side == 0 ? kind : kind | 8;
}

STONE_TYPE zu::intToStoneType(int code)
{
    if (code < 1 || code > 15)
        return 0;
    switch (code & 7) {
    case PAWN:
        return PAWN_T;
    case KING:
        return KING_T;
    case KNIGHT:
        return KNIGHT_T;
    case BISHOP:
        return BISHOP_T;
    case ROOK:
        return ROOK_T;
    case QUEEN:
        return QUEEN_T;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Identity

void zu::setChessBoardIdentity(BaseGame& game)
{
    game.m_rows = 8;
    game.m_cols = 8;
    game.m_gameGroup = group_CHESS;
    game.m_moveKind = BaseGame::MOVES_FROM_TO;
    game.m_pieceFamily = BaseGame::PIECES_CHESS;
    game.m_infoType = KING_T;
    game.m_squareCells = true;
    game.m_layout = BaseGame::LAYOUT_CHEQUERED;
    game.m_opponentTarget = true;
    game.m_occupiedTarget = true;
    game.m_firstSetupType = PAWN_T;
    game.m_lastSetupType = KING_T;
    game.m_markStyle = BaseGame::MARK_TARGETS;
    zu::initBit();
}

Chess::Chess() : m_engine(std::make_unique<ChessBoard>())
{
    m_piecePicker = PICKER_CHESS, m_pgnInSan = true;
    zu::setChessBoardIdentity(*this);
    m_gameCode = CODE_CHESS;
    m_name = MSG_GAME_CHESS;
    m_showStoneTotal = false;
    m_externalEngines = true;
    m_notation = NOTATION_LONG_ALGEBRAIC;
    m_openingsKind = BOOK_THEN_OWN_SEARCH;
    m_levelCount = 11;
    m_depthFactor = 1;
    m_depthOffset = 1;
    m_sizes = CHESS_SIZES;
    m_rulesKey = "chess_move";
    m_infoKey = "chess_history";
    m_goalKey = "chess_goal";
    m_helpPage = "chess";
    m_wikiPage = "Chess";
    m_plyKeys.push_back(0);
    m_plyClocks.push_back(0);
}

Chess::~Chess() = default;

// ---------------------------------------------------------------------------------------
// Framework state

XEngine* Chess::driver() const { return m_pEngine ? m_pEngine : XEngine::pMe; }

STONE Chess::sideToMove() const { return sideOnBoard(driver()); }

STONE Chess::setupSideToMove() const
{
    // While the board is being set up the driver's side is not yet the set-up one.
    if (m_pBoard && m_pBoard->m_setupState == 1)
        return m_pBoard->m_setupSide == 1 ? 1 : 0;
    return sideToMove();
}

int Chess::plyIndex() const
{
    XEngine const* e = driver();
    return e ? std::max(0, e->m_moveIndex) : 0;
}

bool Chess::hasBoard() const { return m_pBoard && m_pBoard->m_count == 64 && m_pBoard->m_cols == 8; }

int Chess::castleRights(int side, bool editing) const
{
    // While a position is being set up nobody may castle (the server's positions aside).
    XBase const* core = XBase::me();
    if (editing && m_pBoard && m_pBoard->m_setupState == 1 && !(core && core->m_mode == MODE_SERVER_PLAY))
        return 0;
    const int oo = side == 0 ? FLAG_K : FLAG_k;
    const int ooo = side == 0 ? FLAG_Q : FLAG_q;
    return (m_castlingFlags[oo] ? CANCASTLEOO : 0) | (m_castlingFlags[ooo] ? CANCASTLEOOO : 0);
}

int Chess::currentEnPassantSquare(int ply) const
{
    if (ply == m_plyBase && m_baseEnPassant)
        return m_baseEnPassant;
    XEngine const* e = driver();
    if (!e || !hasBoard() || ply <= 0 || ply > XEngine::HISTORY_SIZE)
        return 0;
    XMoveH const& last = e->m_history[ply - 1];
    if (last.from < 0 || last.from >= 64 || last.to < 0 || last.to >= 64 || last.from % 8 != last.to % 8)
        return 0;
    CELL const& to = m_pBoard->m_cells[last.to];
    if (to.m_type != PAWN_T)
        return 0;
    const int fromRow = last.from / 8, toRow = last.to / 8;
    if (to.m_stone == 0 && fromRow == 1 && toRow == 3)
        return last.from + 8;
    if (to.m_stone == 1 && fromRow == 6 && toRow == 4)
        return last.from - 8;
    return 0;
}

bool Chess::loadInto(ChessBoard& board, STONE side, int ply, bool editing) const
{
    int codes[64] = {};
    if (hasBoard())
        for (int i = 0; i < 64; ++i)
            codes[i] = zu::chessTypeToInt(m_pBoard->m_cells[i].m_stone, m_pBoard->m_cells[i].m_type);
    board.initFromSquares(codes, static_cast<std::uint8_t>(side), 0, castleRights(0, editing), castleRights(1, editing),
                          currentEnPassantSquare(ply));
    dropIdleEnPassant(board);

    // The game's earlier plies count only when they lead to this very position.
    const int k = ply - m_plyBase;
    const bool fits = k >= 0 && k < static_cast<int>(m_plyKeys.size()) && m_plyKeys[k] == board.m_positionKey;
    if (fits) {
        board.m_halfMoveClock = m_plyClocks[k];
        board.loadGameHistory(m_plyKeys.data(), k);
        board.m_startFullMove = m_fullMoveAtBase + (k + (side ^ (k & 1))) / 2;
    } else {
        board.m_startFullMove = 1 + (ply + (side ^ (ply & 1))) / 2;
    }
    return fits;
}

void Chess::restartPlies(int ply, int halfMoveClock, int fullMove)
{
    m_plyBase = ply;
    m_fullMoveAtBase = fullMove;
    m_plyKeys.assign(1, m_engine->m_positionKey);
    m_plyClocks.assign(1, halfMoveClock);
}

ChessMove Chess::findLegal(int from, int to, STONE_TYPE promotion) const
{
    ChessMove moves[MAX_MOVES];
    const int n = m_engine->generateLegal(moves);
    const int kind = zu::chessPromotionKind(promotion);
    for (int i = 0; i < n; ++i) {
        const ChessMove m = moves[i];
        if (m.from() == from && m.to() == to && (!m.isPromotion() || pieceKind(m.promotion()) == kind))
            return m;
    }
    return NOMOVE;
}

MoveCode Chess::judge() const
{
    ChessMove moves[MAX_MOVES];
    if (m_engine->generateLegal(moves) == 0)
        return m_engine->isOwnKingAttacked() ? MOVE_WON : MOVE_DRAWN;
    // A record being replayed is played on past what live play would end as a draw.
    XEngine const* e = driver();
    if (e && e->m_replayingRecord)
        return MOVE_DONE;
    if (m_engine->isMaterialDraw() || m_engine->repetitionCount() >= 3 || m_engine->m_halfMoveClock >= FIFTY_MOVE_PLIES)
        return MOVE_DRAWN;
    return MOVE_DONE;
}

// ---------------------------------------------------------------------------------------
// Cells and engine

void Chess::refreshBoard()
{
    if (hasBoard())
        for (int i = 0; i < 64; ++i)
            m_engine->m_squares[i] = zu::chessTypeToInt(m_pBoard->m_cells[i].m_stone, m_pBoard->m_cells[i].m_type);
    m_engine->m_castleRights[WHITE] = static_cast<std::uint8_t>(castleRights(WHITE));
    m_engine->m_castleRights[BLACK] = static_cast<std::uint8_t>(castleRights(BLACK));
}

void Chess::squaresToCells()
{
    if (!hasBoard())
        return;
    for (int i = 0; i < 64; ++i) {
        CELL& cell = m_pBoard->m_cells[i];
        const int code = m_engine->m_squares[i];
        if (code == EMPTY) {
            cell.m_stone = STONE_FREE;  // the type stays: the history reads what left the cell
        } else {
            cell.m_stone = pieceSide(code);
            cell.m_type = zu::intToStoneType(code);
        }
    }
}

void Chess::refreshMe()
{
    squaresToCells();
    m_engine->m_sideToMove = static_cast<std::uint8_t>(sideToMove());
}

void Chess::syncWithBoardEngine() { load(sideToMove()); }

bool Chess::isCheckMate(STONE side)
{
    load(side);
    ChessMove moves[MAX_MOVES];
    return m_engine->generateLegal(moves) > 0;
}

int Chess::repetitions()
{
    load(sideToMove());
    return m_engine->repetitionCount();
}

int Chess::halfMoveClock()
{
    load(sideToMove());
    return m_engine->m_halfMoveClock;
}

// ---------------------------------------------------------------------------------------
// The game interface

void Chess::onInit() { m_pEngine = XEngine::pMe; }

void Chess::onBegin(bool)
{
    std::fill(std::begin(m_castlingFlags), std::end(m_castlingFlags), 1);
    m_enPassantCell = -1;
    m_baseEnPassant = 0;
    m_engine->init();
    refreshMe();
    restartPlies(0, 0, 1);
}

int Chess::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || !hasBoard())
        return 0;
    load(side == 1 ? 1 : 0);
    ChessMove moves[MAX_MOVES];
    const int n = m_engine->generateLegal(moves);
    for (int i = 0; i < n; ++i)
        if (moves[i].from() == cell->m_index)
            m_pBoard->m_cells[moves[i].to()].m_available = CELL_AVAILABLE;
    return 1;
}

bool Chess::isSetupModeDone()
{
    if (!hasBoard())
        return false;
    int kings[2] = {0, 0};
    int codes[64] = {};
    for (int i = 0; i < 64; ++i) {
        CELL const& cell = m_pBoard->m_cells[i];
        if (cell.m_stone == STONE_FREE)
            continue;
        codes[i] = zu::chessTypeToInt(cell.m_stone, cell.m_type);
        if ((cell.m_stone != 0 && cell.m_stone != 1) || codes[i] == EMPTY)
            return zu::refuseSetup(*this,
                                   "Only chess pieces go on the board, not what stands on " + zu::cellName(*this, i));
        if (cell.m_type == KING_T)
            ++kings[cell.m_stone];
        if (cell.m_type == PAWN_T && (cell.m_row == 0 || cell.m_row == 7))
            return zu::refuseSetup(*this,
                                   "A pawn cannot stand on the first or last rank, as on " + zu::cellName(*this, i));
    }
    for (STONE s = 0; s < 2; ++s)
        if (kings[s] != 1)
            return zu::refuseSetup(*this, "Each side needs one king: " + zu::sideName(*this, s) + " has " +
                                              (kings[s] == 0 ? "none" : std::to_string(kings[s])));

    // The side that is not to move must not be in check: the side to move could take its king.
    const STONE side = setupSideToMove();
    m_engine->initFromSquares(codes, static_cast<std::uint8_t>(side), 0, 0, 0, 0);
    if (m_engine->isOtherKingAttacked())
        return zu::refuseSetup(*this, zu::sideName(*this, side ^ 1) + " is in check, and it is " +
                                          zu::sideName(*this, side) + "'s turn");

    // Castling rights follow the pieces: a king and a rook on their home squares.
    auto holds = [&codes](int square, int code) { return codes[square] == code; };
    const bool whiteKing = holds(E1, WHITE_KING), blackKing = holds(E8, BLACK_KING);
    m_castlingFlags[FLAG_K] = whiteKing && holds(H1, WHITE_ROOK);
    m_castlingFlags[FLAG_Q] = whiteKing && holds(A1, WHITE_ROOK);
    m_castlingFlags[FLAG_k] = blackKing && holds(H8, BLACK_ROOK);
    m_castlingFlags[FLAG_q] = blackKing && holds(A8, BLACK_ROOK);
    m_enPassantCell = -1;
    m_baseEnPassant = 0;
    int halfMoves = 0, fullMove = 1;

    // A position that loadFEN stored comes back with what its text said.
    std::string position;
    m_pBoard->saveToString(position, side);
    auto fromText = std::make_unique<ChessBoard>();
    if (m_pBoard->m_setupState == 2 && !m_setupFEN.empty() && position == m_setupPosition &&
        fromText->fromFEN(m_setupFEN)) {
        m_castlingFlags[FLAG_K] = (fromText->m_castleRights[WHITE] & CANCASTLEOO) != 0;
        m_castlingFlags[FLAG_Q] = (fromText->m_castleRights[WHITE] & CANCASTLEOOO) != 0;
        m_castlingFlags[FLAG_k] = (fromText->m_castleRights[BLACK] & CANCASTLEOO) != 0;
        m_castlingFlags[FLAG_q] = (fromText->m_castleRights[BLACK] & CANCASTLEOOO) != 0;
        m_baseEnPassant = fromText->m_enPassantSquare;
        halfMoves = fromText->m_halfMoveClock;
        fullMove = fromText->fullMoveNumber();
    } else {
        m_setupFEN.clear();
    }

    // The position as it is played once the set-up is over.
    m_plyBase = 0;
    loadInto(*m_engine, side, 0, false);
    m_enPassantCell = m_engine->m_enPassantSquare ? m_engine->m_enPassantSquare : -1;
    restartPlies(0, halfMoves, fullMove);
    return true;
}

void Chess::onSetupModeEnd()
{
    // An accepted position whose side to move has no legal move is over at once: mated, that
    // side has lost; stalemated, it is a draw. The driver ends it as it ends a game by a move.
    XEngine* e = driver();
    if (!e || e->m_game != this || !hasBoard())
        return;
    const STONE side = setupSideToMove();
    loadInto(*m_engine, side, plyIndex(), false);
    ChessMove moves[MAX_MOVES];
    if (m_engine->generateLegal(moves) > 0)
        return;
    const MoveCode code = m_engine->isOwnKingAttacked() ? MOVE_LOST : MOVE_DRAWN;
    m_gameOver = true;  // also while a stored game is replayed, when the end only sets the mode
    e->onEnd(code, side);
}

bool Chess::onSelectMove(CELL* to, CELL* from)
{
    if (!to || !from || from->m_type != PAWN_T)
        return true;
    if ((from->m_stone == 0 && to->m_row == 7) || (from->m_stone == 1 && to->m_row == 0)) {
        // The move waits for the piece picker, which plays it with the chosen piece.
        if (XBase* core = XBase::me()) {
            core->setMode(MODE_PROMOTION);
            core->runSelectStoneDialog();
        }
        return false;
    }
    return true;
}

bool Chess::isStoneInfo() const { return false; }

bool Chess::readSanMove(BaseBoard const& board, char const* text, XMove& move) const
{
    return zu::readSan(board, text, move);
}

MoveCode Chess::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    // Chess is never searched by the shared search, so a search move changes nothing.
    if (type == MOVE_SEARCH)
        return MOVE_DONE;
    if (!hasBoard() || !to || !from || to == from)
        return MOVE_REJECTED;
    XEngine* e = driver();
    const STONE side = sideToMove();
    const int ply = plyIndex();
    const STONE_TYPE promotion = e ? e->m_promotionType : 0;

    const bool fits = loadInto(*m_engine, side, ply);
    const ChessMove move = findLegal(from->m_index, to->m_index, promotion);
    if (move.isNull())
        return MOVE_REJECTED;

    if (type == MOVE_CLASSIFY) {
        m_engine->makeMove(move);
        m_moveValue = -static_cast<double>(m_engine->eval());  // eval is the opponent's view
        const MoveCode code = judge();
        m_engine->unmakeMove(move);
        return code;
    }

    // A replayed or real move. The remembered plies restart here when they do not lead to
    // this position (a position rebuilt from outside, such as the chess server's).
    if (!fits) {
        m_baseEnPassant = m_engine->m_enPassantSquare;
        restartPlies(ply, 0, m_engine->m_startFullMove);
    }
    const int k = ply - m_plyBase;
    m_plyKeys.resize(k + 1);
    m_plyClocks.resize(k + 1);

    m_engine->makeMove(move);
    dropIdleEnPassant(*m_engine);
    m_enPassantCell = m_engine->m_enPassantSquare ? m_engine->m_enPassantSquare : -1;
    m_plyKeys.push_back(m_engine->m_positionKey);
    m_plyClocks.push_back(m_engine->m_halfMoveClock);
    if (e && ply <= XEngine::HISTORY_SIZE)
        e->m_history[ply].key = m_engine->m_positionKey;

    squaresToCells();
    // A king move ends both of its castlings; a rook leaving its corner, or a capture on
    // it, ends that corner's castling.
    if (pieceKind(move.piece()) == KING) {
        m_castlingFlags[side == 0 ? FLAG_K : FLAG_k] = 0;
        m_castlingFlags[side == 0 ? FLAG_Q : FLAG_q] = 0;
    }
    for (int square : {move.from(), move.to()}) {
        switch (square) {
        case H1:
            m_castlingFlags[FLAG_K] = 0;
            break;
        case A1:
            m_castlingFlags[FLAG_Q] = 0;
            break;
        case H8:
            m_castlingFlags[FLAG_k] = 0;
            break;
        case A8:
            m_castlingFlags[FLAG_q] = 0;
            break;
        default:
            break;
        }
    }
    return judge();
}

ChessMove Chess::chooseMove(int depth, std::uint64_t timeLimitMs, const std::atomic<bool>* stop)
{
    load(sideToMove());
    m_engine->m_maxDepth = std::max(1, depth);
    m_engine->m_timeLimitMs = timeLimitMs > 0 ? timeLimitMs : NO_TIME_LIMIT_MS;
    m_engine->m_stopFlag = stop;
    const ChessMove best = m_engine->think();
    m_engine->m_stopFlag = nullptr;
    return best;
}

void Chess::search()
{
    XEngine* e = driver();
    if (!e || !hasBoard())
        return;
    const ChessMove best =
        chooseMove(m_level * m_depthFactor + m_depthOffset, searchLimitMs(e->m_timeLimit), e->stopFlag());
    e->m_nodes = static_cast<int>(std::min<std::uint64_t>(m_engine->m_nodeCount, INT_MAX));

    // The line found, root move in entry 20; a finished game leaves no move at all (a move
    // from a cell to itself would create or erase a piece).
    GAMEMOVE* pv = e->m_pv;
    std::fill(pv, pv + XEngine::LEVELS, GAMEMOVE{});
    m_pBoard->m_from = m_pBoard->m_to = nullptr;
    e->m_promotionType = 0;
    if (best.isNull())
        return;
    int level = XEngine::LEVELS - 1;
    for (int k = 0; k < MAX_PLY && level >= 0 && !m_engine->m_resultLine[k].isNull(); ++k, --level) {
        const ChessMove m = m_engine->m_resultLine[k];
        pv[level].to = m.to();
        pv[level].from = m.from();
        pv[level].type = m.isPromotion() ? zu::intToStoneType(m.promotion()) : 0;
    }
    if (level >= 0)
        pv[level].to = -1;
    GAMEMOVE& root = pv[XEngine::LEVELS - 1];
    root.to = best.to();
    root.from = best.from();
    root.type = best.isPromotion() ? zu::intToStoneType(best.promotion()) : 0;
    e->m_promotionType = root.type;
    m_pBoard->m_from = &m_pBoard->m_cells[best.from()];
    m_pBoard->m_to = &m_pBoard->m_cells[best.to()];
}

// ---------------------------------------------------------------------------------------
// Position texts

std::string Chess::fen()
{
    // A board of its own, so that a FEN asked for never disturbs the game's engine.
    auto board = std::make_unique<ChessBoard>();
    loadInto(*board, sideToMove(), plyIndex());
    return board->toFEN();
}

void Chess::toFEN(std::stringstream& out) { out << fen(); }

STONE_TYPE Chess::pieceTypeOf(char letter) const { return letter == 'P' ? PAWN_T : pieceOfLetter(letter); }

bool Chess::loadFEN(const std::string& text, std::string* error)
{
    auto board = std::make_unique<ChessBoard>();
    if (!board->fromFEN(text, error))
        return false;
    XEngine* e = driver();
    if (!hasBoard() || !e || e->m_game != this) {
        if (error)
            *error = "the chess board is not set up";
        return false;
    }
    for (int i = 0; i < 64; ++i) {
        CELL& cell = m_pBoard->m_cells[i];
        const int code = board->m_squares[i];
        cell.m_stone = code ? pieceSide(code) : STONE_FREE;
        cell.m_type = code ? zu::intToStoneType(code) : 0;
    }
    e->m_side = board->m_sideToMove;
    e->m_moveIndex = e->m_moveCount = 0;
    // The position becomes the game's set-up, so that a new start and every step back in
    // the history begin from it, with the rights and clocks of the text.
    m_setupSide = board->m_sideToMove;
    saveGameSetup();
    m_setupPosition = m_setup;
    m_setupFEN = board->toFEN();
    // A new game from the position, as a game file with a set-up starts one.
    m_pBoard->m_setupState = 2;
    e->startNewGame(false);
    return true;
}

// ---------------------------------------------------------------------------------------
// Perft

std::uint64_t Chess::perftTurns(STONE side, int depth)
{
    if (!driver() || !hasBoard())
        return 0;
    // The engine's own count, on a board of its own (the game's engine is left as it is).
    auto board = std::make_unique<ChessBoard>();
    loadInto(*board, side == 1 ? 1 : 0, plyIndex());
    return board->perft(depth);
}

bool Chess::setPerftText(char const* fen, STONE& side, std::string& why)
{
    XEngine* e = driver();
    if (!e || !loadFEN(fen ? fen : "", &why))
        return false;
    side = e->m_side;
    return true;
}

std::uint64_t Chess::perft(int depth)
{
    XEngine* e = driver();
    if (depth <= 0)
        return 1;
    if (!e || !hasBoard())
        return 0;
    // Make the remembered plies fit the root, so that no move below restarts them.
    const STONE side = sideToMove();
    const int ply = plyIndex();
    if (!loadInto(*m_engine, side, ply)) {
        m_baseEnPassant = m_engine->m_enPassantSquare;
        restartPlies(ply, 0, m_engine->m_startFullMove);
    }
    // The walk keeps the driver's side itself.
    const STONE_TYPE promotion = e->m_promotionType;
    const STONE driverSide = e->m_side;
    const bool over = m_gameOver;
    m_gameOver = false;
    e->m_side = side;
    const std::uint64_t nodes = perftWalk(depth);
    e->m_side = driverSide;
    m_gameOver = over;
    e->m_promotionType = promotion;
    return nodes;
}

std::uint64_t Chess::perftWalk(int depth)
{
    XEngine* e = driver();
    const STONE side = e->m_side;
    const int ply = e->m_moveIndex;
    CELL* const cells = m_pBoard->m_cells;

    // The legal moves as the board offers them: a piece's marked targets.
    struct Step {
        int from, to;
        bool promotes;
    };
    Step steps[MAX_MOVES];
    int n = 0;
    for (int i = 0; i < 64; ++i) {
        if (cells[i].m_stone != side)
            continue;
        onSelectCell(&cells[i], side);
        const bool pawn = cells[i].m_type == PAWN_T;
        for (int t = 0; t < 64; ++t)
            if (cells[t].m_available == CELL_AVAILABLE && n < MAX_MOVES)
                steps[n++] = Step{i, t, pawn && cells[t].m_row == (side == 0 ? 7 : 0)};
    }
    onSelectCell(nullptr, side);

    std::uint64_t total = 0;
    if (depth == 1) {
        for (int i = 0; i < n; ++i)
            total += steps[i].promotes ? 4 : 1;
        return total;
    }
    if (ply >= XEngine::HISTORY_SIZE)
        return 0;

    static const STONE_TYPE PROMOTIONS[] = {QUEEN_T, ROOK_T, BISHOP_T, KNIGHT_T};
    struct Saved {
        STONE stone;
        STONE_TYPE type;
    } saved[64];
    for (int i = 0; i < 64; ++i)
        saved[i] = Saved{cells[i].m_stone, cells[i].m_type};
    std::uint8_t flags[4];
    std::copy(std::begin(m_castlingFlags), std::end(m_castlingFlags), flags);
    const int epCell = m_enPassantCell;
    XMoveH& record = e->m_history[ply];
    const int savedFrom = record.from, savedTo = record.to;
    const std::uint64_t savedKey = record.key;

    for (int i = 0; i < n; ++i) {
        const Step& s = steps[i];
        for (int p = 0; p < (s.promotes ? 4 : 1); ++p) {
            e->m_promotionType = s.promotes ? PROMOTIONS[p] : 0;
            record.from = s.from;
            record.to = s.to;
            const MoveCode code = onMove(MOVE_REPLAY, &cells[s.to], &cells[s.from]);
            if (code == MOVE_REJECTED)
                continue;  // a marked target the game refuses: not counted, so a test sees it
            e->m_moveIndex = ply + 1;
            e->m_side = side ^ 1;
            total += perftWalk(depth - 1);
            e->m_moveIndex = ply;
            e->m_side = side;
            for (int c = 0; c < 64; ++c) {
                cells[c].m_stone = saved[c].stone;
                cells[c].m_type = saved[c].type;
            }
            std::copy(std::begin(flags), std::end(flags), m_castlingFlags);
            m_enPassantCell = epCell;
        }
    }
    record.from = savedFrom;
    record.to = savedTo;
    record.key = savedKey;
    return total;
}
