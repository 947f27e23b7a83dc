// The chess server client's board lines, the games played, observed and set by the puzzle
// bot, and the server's messages about them. A message changes local state only in the
// server's own form: at the start of a line, naming the game by its number and players.
#include <QRegularExpression>
#include <QString>
#include <QTimer>

#include <cstring>
#include <sstream>

#include "base/Logger.h"
#include "base/myQTAppl.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myEnv.h"
#include "engine/windowState.h"
#include "engine/xbase.h"
#include "remote/ficsText.h"
#include "remote/myFICSClient.h"
#include "remote/myFICSDialog.h"

using fics::contains;
using fics::startsWith;
using fics::trimmed;

namespace {

constexpr int NOTE_CODE = 5;
constexpr size_t MAX_COPY = 512;  // longest kibitz, result or solution text kept

// Without a core the answer is MODE_PLAY, so callers then pass over their branches for server
// games.
GAME_MODE coreMode()
{
    XBase* core = XBase::me();
    return core ? core->m_mode.load() : MODE_PLAY;
}

void setMode(GAME_MODE mode)
{
    if (XBase* core = XBase::me())
        core->setMode(mode);
}

void note(char const* text)
{
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        appl->note(text, NOTE_CODE);
}

// Server text goes through here before it is joined to HTML, so that a "<" or "&" in a name or
// kibitz is shown as a character and not read as markup.
std::string escaped(std::string const& text)
{
    return QString::fromUtf8(text.c_str()).toHtmlEscaped().toUtf8().toStdString();
}

std::string bounded(std::string const& text) { return text.size() > MAX_COPY ? text.substr(0, MAX_COPY) : text; }

// A style-12 piece letter: stone and type of the board model as the game names its pieces;
// an empty square otherwise.
void pieceOf(BaseGame const& game, char c, STONE& stone, STONE_TYPE& type)
{
    // Lower case is Black. Its letter is raised to upper case before the lookup, so 'n' and 'N'
    // give the same type, with stone 1 and stone 0. Type 0 means no piece and overrides the
    // colour.
    const bool black = c >= 'a' && c <= 'z';
    type = game.pieceTypeOf(black ? static_cast<char>(c - ('a' - 'A')) : c);
    stone = type == 0 ? STONE_FREE : black ? 1 : 0;
}

// Seconds of a server time text: h:m:s, m:s or plain seconds.
double secondsOf(std::string const& text)
{
    // "1:02:03" gives 3723, "5:30" gives 330 and "95" gives 95. The number of colons picks the
    // form; text that does not fit it falls through to atof(), which yields 0 when no number leads
    // the text.
    int h = 0, m = 0, s = 0;
    const auto colons = std::count(text.begin(), text.end(), ':');
    if (colons >= 2 && std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3)
        return h * 3600.0 + m * 60.0 + s;
    if (colons == 1 && std::sscanf(text.c_str(), "%d:%d", &m, &s) == 2)
        return m * 60.0 + s;
    return std::atof(text.c_str());
}

// A cell name such as "e2": its index on the 8 x 8 board, -1 when it is none.
int cellOf(char file, char rank)
{
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
        return -1;
    // Row 0 is rank 1: "e2" gives 1 * 8 + 4 = 12 and "h8" gives 63. The cells of the board model
    // are indexed the same way.
    return (rank - '1') * 8 + (file - 'a');
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The window's part of a game

void MyFICSClient::onSaveEnv()
{
    // Works as a pair with onRestoreEnv(). A second save without a restore between them would
    // store the already hidden state and lose the user's choice.
    m_savedMoveTable = m_window->isMoveTableShown();
    m_window->setShowMoves(false);
}

void MyFICSClient::onRestoreEnv() { m_window->setShowMoves(m_savedMoveTable); }

// ---------------------------------------------------------------------------------------
// Board lines

bool MyFICSClient::loadBoard12(std::string const& text)
{
    // Reads one board line into m_line. Every `return false` comes before the first write to
    // m_line, so a bad line leaves no half-filled record. Reading starts at the marker and stops
    // at a line break or after 512 characters.
    const size_t at = text.find("<12>");
    if (at == std::string::npos)
        return false;
    std::string line = text.substr(at, 512);
    const size_t nl = line.find_first_of("\r\n");
    if (nl != std::string::npos)
        line.erase(nl);
    std::vector<std::string> f;
    size_t from = 0;
    // Each single blank ends a field, so two blanks in a row give an empty field and the later
    // fields keep their numbers. f[0] is the "<12>" marker, which puts the ranks at f[1] to f[8].
    while (f.size() < 32) {
        const size_t blank = line.find(' ', from);
        f.push_back(line.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
        if (blank == std::string::npos)
            break;
        from = blank + 1;
    }
    // Eight ranks of eight squares, or the line is not read.
    if (f.size() < 10)
        return false;
    for (int k = 1; k <= 8; ++k) {
        if (f[k].size() != 8 || f[k].find_first_not_of("-PNBRQKpnbrqk") != std::string::npos)
            return false;
    }
    // The server sends rank 8 first, while row 0 of m_line.board is rank 1: f[1] goes to row 7 and
    // f[8] to row 0.
    for (int k = 1; k <= 8; ++k)
        for (int c = 0; c < 8; ++c)
            m_line.board[8 - k][c] = f[k][c] == '-' ? ' ' : f[k][c];
    // A missing field reads as an empty text, and as the number 0. Where that would carry a
    // meaning of its own, the lines below test for the field first.
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    auto number = [&field](size_t i) { return std::atoi(field(i).c_str()); };
    m_line.sideToMove = startsWith(field(9), "W") ? 0 : 1;
    m_line.doublePushFile = field(10).empty() ? -1 : number(10);
    // The line gives White's short and long right, then Black's; the array holds White short,
    // Black short, White long, Black long. Without the size test a missing field would count as a
    // right, because an empty text differs from "0".
    m_line.castling[0] = f.size() > 11 && field(11) != "0";
    m_line.castling[1] = f.size() > 13 && field(13) != "0";
    m_line.castling[2] = f.size() > 12 && field(12) != "0";
    m_line.castling[3] = f.size() > 14 && field(14) != "0";
    m_line.halfMoves = number(15);
    m_line.gameNumber = number(16);
    m_line.white = bounded(field(17));
    m_line.black = bounded(field(18));
    // Relation 0 means observing, so a line that ends before this field gets 99, which
    // checkResponse() turns away.
    m_line.relation = f.size() > 19 ? number(19) : 99;
    m_line.increment = number(21);
    m_line.whiteStrength = number(22);
    m_line.blackStrength = number(23);
    m_line.whiteTime = field(24);
    m_line.blackTime = field(25);
    m_line.moveNumber = number(26);
    // "P/e2-e4" gives "e2-e4". A text without a slash, such as "none" or the castling move "o-o",
    // leaves lastMove empty, and writeBoard() then records no cells for it.
    const std::string last = field(27);
    const size_t slash = last.find('/');
    m_line.lastMove = slash == std::string::npos ? std::string() : last.substr(slash + 1);
    return true;
}

bool MyFICSClient::checkBoard() const
{
    // Tells whether the board model already agrees with m_line in its 64 cells, the four castling
    // rights and the side to move. The en passant file and the move counters are not compared. No
    // core, another game or another board size counts as a difference.
    XBase* core = XBase::me();
    BaseBoard* board = core ? core->m_pBoard : nullptr;
    BaseGame* chess = core ? core->getGame() : nullptr;
    if (!board || !chess || chess->m_gameCode != CODE_CHESS || board->m_count != 64)
        return false;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            STONE stone;
            STONE_TYPE type;
            pieceOf(*chess, m_line.board[r][c], stone, type);
            CELL const& cell = board->m_cells[r * 8 + c];
            // The type is compared on occupied cells only, since an emptied cell may still hold
            // the type of an earlier piece: the cell loop in writeBoard() leaves it there.
            if (cell.m_stone != stone || (stone != STONE_FREE && cell.m_type != type))
                return false;
        }
    for (int i = 0; i < 4; ++i)
        if (chess->castlingRight(i) != m_line.castling[i])
            return false;
    return core->m_engine.m_side == (m_line.sideToMove == 1 ? 1 : 0);
}

void MyFICSClient::writeBoard()
{
    XBase* core = XBase::me();
    BaseBoard* board = core ? core->m_pBoard : nullptr;
    BaseGame* chess = core ? core->getGame() : nullptr;
    if (!board || !chess || chess->m_gameCode != CODE_CHESS || board->m_count != 64)
        return;
    // The position as a FEN text, so that the game's own state (castling rights, the en
    // passant square, whose move it is) follows the server's board.
    std::string fen;
    // FEN begins with rank 8, so the rows run from 7 down to 0. Empty squares are counted and
    // written as one digit before the next piece or at the end of the rank: pawns on a, b and e
    // give "PP2P3".
    for (int r = 7; r >= 0; --r) {
        int empty = 0;
        for (int c = 0; c < 8; ++c) {
            const char p = m_line.board[r][c];
            if (p == ' ') {
                ++empty;
                continue;
            }
            if (empty)
                fen += static_cast<char>('0' + empty), empty = 0;
            fen += p;
        }
        if (empty)
            fen += static_cast<char>('0' + empty);
        if (r)
            fen += '/';
    }
    const bool white = m_line.sideToMove == 0;
    fen += white ? " w " : " b ";
    std::string rights;
    char const* const letters = "KkQq";
    // The index order 0, 2, 1, 3 turns the array's order of rights into the "KQkq" order of FEN.
    for (int i : {0, 2, 1, 3})
        if (m_line.castling[i])
            rights += letters[i];
    fen += rights.empty() ? "-" : rights;
    // The server names just the file of a double pawn push. The pusher is the side not to move, so
    // the square passed over is on rank 6 with White to move and on rank 3 with Black to move:
    // file 4 gives "e6" or "e3".
    const int file = m_line.doublePushFile;
    if (file >= 0 && file < 8)
        fen += std::string(" ") + static_cast<char>('a' + file) + (white ? "6" : "3");
    else
        fen += " -";
    // FEN counts half moves from 0 and full moves from 1; smaller numbers, such as the 0 read from
    // a missing move number, are raised to that.
    fen += " " + std::to_string(std::max(0, m_line.halfMoves)) + " " + std::to_string(std::max(1, m_line.moveNumber));
    std::string why;
    if (!chess->loadPositionText(fen.c_str(), why)) {
        // A position the game would not play (an examined board, say) is shown as it is.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                CELL& cell = board->m_cells[r * 8 + c];
                STONE stone;
                STONE_TYPE type;
                pieceOf(*chess, m_line.board[r][c], stone, type);
                cell.m_stone = stone;
                if (stone != STONE_FREE)
                    cell.m_type = type;
            }
        for (int i = 0; i < 4; ++i)
            chess->setCastlingRight(i, m_line.castling[i]);
        core->m_engine.m_side = white ? 0 : 1;
        board->refresh();
    }
    // The server's last move is the one move of the history.
    XEngine& e = core->m_engine;
    const std::string& m = m_line.lastMove;
    int from = -1, to = -1;
    // The cells are taken by position: "e2-e4" gives 12 and 28. Characters after the fifth are
    // ignored, so a promotion suffix does no harm. Any other shape leaves both at -1.
    if (m.size() >= 5 && m[2] == '-') {
        from = cellOf(m[0], m[1]);
        to = cellOf(m[3], m[4]);
    }
    // The move belongs to the side that is not to move now. Its type is read from the target cell
    // after the position was written, so a promotion is recorded with the new piece. With no known
    // move the record still carries the position, with from and to at -1.
    XMoveH& record = e.m_history[0];
    record = XMoveH();
    record.from = from;
    record.to = to;
    record.side = white ? 1 : 0;
    if (to >= 0)
        record.type = board->m_cells[to].m_type;
    board->saveToString(record.position, record.side);
    e.m_moveIndex = e.m_moveCount = 1;
}

void MyFICSClient::syncBoard()
{
    XBase* core = XBase::me();
    if (!core)
        return;
    const GAME_MODE mode = coreMode();
    // What follows writes the server's position: it is neither a new game of the user's nor
    // a game end, whatever the game makes of it.
    m_syncing = true;
    if (!core->getGame() || core->getGame()->m_gameCode != 1)
        core->setGameForCode(1);
    // Move 1 with White to move is the start of a game. The engine starts afresh before the
    // comparison below, so checkBoard() judges the board that this leaves behind.
    if (m_line.moveNumber == 1 && m_line.sideToMove == 0)
        core->m_engine.startNewGame();
    // A repeated board line that the model already agrees with is not written again while the
    // window is in its server view. The information text and the clocks are brought up to date in
    // either case.
    const bool write = !(checkBoard() && m_window->isServerView());
    if (write)
        writeBoard();
    m_syncing = false;
    if (write)
        if (MyEnv* env = MyEnv::pMe) {
            env->onPositionChanged();
            env->repaint();
        }
    showInfo();
    setClocks();
    // Whatever the game's start did to the mode, the server's game keeps its own.
    core->setMode(mode);
}

void MyFICSClient::showInfo()
{
    std::string info;
    if (FICSGameType const* type = findFICSGameType(shownGameType()))
        info += std::string(type->name) + "<br>";
    // In puzzle mode the panel belongs to the bot's text set by puzzleKibitz(), which this table
    // would replace.
    if (coreMode() != MODE_SERVER_PUZZLE) {
        info += "Move: " + std::to_string(m_line.moveNumber) + "<br>";
        info += "Inc time: " + std::to_string(m_line.increment) + "<br>";
        info += "<h2>Strength</h2><table width=100>";
        info += "<tr><td>" + escaped(m_line.white) + "</td><td>" + std::to_string(m_line.whiteStrength) + "</td></tr>";
        info += "<tr><td>" + escaped(m_line.black) + "</td><td>" + std::to_string(m_line.blackStrength) + "</td></tr>";
        info += "</table>";
        m_window->setNetInfo(info.c_str());
    }
}

char MyFICSClient::shownGameType() const
{
    // The kind of the game the board line is of: the user's own game as the server created
    // it, else the game picked for observing or the game of that number in the list.
    const int number = m_line.gameNumber;
    // Relations 1 and -1 are the user's own game, whose kind gameCreated() took from the
    // "Creating:" line. An unknown kind ends as 0, for which showInfo() finds no table row and
    // leaves the name out.
    if (m_line.relation == 1 || m_line.relation == -1)
        return m_createdType;
    if (m_observedGame.m_number == number)
        return m_observedGame.m_type;
    for (FICSGame const& g : m_games)
        if (g.m_number == number)
            return g.m_type;
    return 0;
}

void MyFICSClient::setClocks()
{
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame() : nullptr;
    if (!game)
        return;
    game->m_timeLimit[0] = std::atoi(m_line.whiteTime.c_str());
    game->m_timeLimit[1] = std::atoi(m_line.blackTime.c_str());
    game->m_clocks[0] = secondsOf(m_line.whiteTime);
    game->m_clocks[1] = secondsOf(m_line.blackTime);
}

// ---------------------------------------------------------------------------------------
// Replies

void MyFICSClient::checkResponse(std::string const& text)
{
    // Works through the reply in order: board lines pass through loadBoard12(), the choice of mode
    // and syncBoard(); the others go to handleMessage(). The order matters, because
    // handleMessage() compares game number and names with the m_line that an earlier line left.
    for (std::string line : fics::lines(text, false)) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        const std::string& prompt = m_host->m_prompt;
        // The tests below look at the start of the line, so prompts are removed first, also
        // repeated ones as in "fics% fics% <12> ...". An empty prompt is skipped, as removing
        // nothing would never end the loop.
        while (!prompt.empty() && startsWith(line, prompt)) {
            line.erase(0, prompt.size());
            while (!line.empty() && line[0] == ' ')
                line.erase(0, 1);
        }
        if (line.empty())
            continue;
        if (!startsWith(line, "<12>")) {
            handleMessage(line);
            continue;
        }
        // Kept so that the board line of an unrelated game can be undone below; later messages and
        // comparisons then still refer to the game shown before.
        const FICSBoardLine before = m_line;
        m_line.reset();
        if (!loadBoard12(line)) {
            m_line.reset();
            continue;  // malformed
        }
        XBase* core = XBase::me();
        GAME_MODE mode = coreMode();
        // Only a game the user plays, observes or is set by the puzzle bot reaches the board.
        const int relation = m_line.relation;
        const bool puzzle = contains(m_line.black, "puzzlebot") || contains(m_line.white, "puzzlebot");
        if (!(relation == 1 || relation == -1 || relation == 0 || ((relation == 2 || relation == -2) && puzzle))) {
            if (mylb::Logger::pMe)
                mylb::Logger::pMe->print("Server board line of no game of the user's:", bounded(line).c_str());
            m_line = before;
            continue;
        }
        // Must come before the mode is switched and the board written, while the board still holds
        // the local game. When one server game follows another there is no local game to keep.
        if (!zu::isServerMode(mode))
            m_window->keepLocalGame();
        switch (m_line.relation) {
        case 1:
        case -1:
            // On entering the mode, clearing m_playing lets the block after the switch start play.
            // Further board lines of the game find the mode already set and leave the flag alone.
            if (mode != MODE_SERVER_PLAY) {
                setMode(MODE_SERVER_PLAY);
                m_playing = false;
            }
            break;
        case 0:
            if (mode != MODE_SERVER_OBSERVE)
                setMode(MODE_SERVER_OBSERVE);
            break;
        case 2:
        case -2:
            if (contains(m_line.black, "puzzlebot") || contains(m_line.white, "puzzlebot")) {
                m_playing = false;
                // The core gets a pointer to this client's own puzzle, not a copy, and gets it
                // before the mode changes.
                if (core)
                    core->m_puzzle = &m_puzzle;
                setMode(MODE_SERVER_PUZZLE);
            }
            break;
        default:
            break;
        }
        // Read again, because the switch above may have changed it.
        mode = coreMode();
        if (mode == MODE_SERVER_PLAY && !m_playing) {
            // Play starts when the user's handle equals one of the two names, which also settles
            // the side: 1 for Black, 0 for White. With an empty handle or no match nothing starts
            // here, and the next board line tries again.
            const bool black = !m_handle.empty() && m_line.black == m_handle;
            const bool white = !m_handle.empty() && m_line.white == m_handle;
            if (black || white) {
                m_mySide = black ? 1 : 0;
                m_tickCounter = 0;
                startPlay();
            }
        }
        if (mode == MODE_SERVER_PLAY && m_line.sideToMove != m_mySide && core && core->m_sound.load())
            core->sound(0);
        syncBoard();
        reset();
    }
}

void MyFICSClient::gameEnded(std::string const& who, std::string const& reason)
{
    // Taken first, since stopPlay() and setMode() below can change what it is built from. The
    // first phrase that fits decides about the note; the last branch passes on the whole sentence
    // handleMessage() put together.
    const bool mine = coreMode() == MODE_SERVER_PLAY && m_playing;
    if (contains(reason, "aborted")) {
        note("Game was aborted");
    } else if (contains(reason, "Game drawn by repetition")) {
        if (mine)
            note("Game drawn by repetition");
    } else if (contains(reason, "forfeits on time")) {
    } else if (contains(reason, "resign")) {
        // Only the other player's resignation is news to the user.
        if (mine && who != m_handle)
            note("Your partner resigned");
    } else if (mine || coreMode() == MODE_SERVER_OBSERVE) {
        // How a game ended, also one only observed.
        note(reason.c_str());
    }
    // The kind belonged to the game that ended. Left in place, it would be shown for the user's
    // next game until a "Creating:" line replaced it.
    m_createdType = 0;
    if (coreMode() == MODE_SERVER_OBSERVE)
        m_observedGame = FICSGame();
    // An own game or a saved state needs stopPlay(); a game merely observed needs no more than the
    // mode set back.
    if (m_playing || m_saved || coreMode() == MODE_SERVER_PLAY)
        stopPlay();
    else if (coreMode() == MODE_SERVER_OBSERVE)
        setMode(MODE_PLAY);
}

bool MyFICSClient::handleMessage(std::string const& line, bool keepWaiting)
{
    // Returns true for a message it knows. The forms are matched at the start of the line, so the
    // same words further inside a chat line have no effect. `mode` is the mode on entry and is not
    // read again. `keepWaiting` matters for unknown lines alone: it holds back the final reset().
    const QString text = QString::fromUtf8(line.c_str());
    const GAME_MODE mode = coreMode();

    // "{Game 12 (white vs. black) black resigns} 1-0": the end of the game shown.
    static const QRegularExpression gameEnd(QStringLiteral("^\\{Game (\\d+) \\((\\S+) vs\\. (\\S+)\\) ([^}]*)\\}"));
    QRegularExpressionMatch m = gameEnd.match(text);
    if (m.hasMatch()) {
        const int number = m.captured(1).toInt();
        const std::string white = m.captured(2).toStdString(), black = m.captured(3).toStdString();
        const std::string reason = bounded(m.captured(4).toStdString());
        // Number and both names must agree with the last accepted board line, so the end of
        // another game, or of an earlier one that had the same number, does not stop the game
        // shown.
        const bool ours = number == m_line.gameNumber && white == m_line.white && black == m_line.black;
        const bool played = mode == MODE_SERVER_PLAY && (white == m_handle || black == m_handle);
        if (ours && (played || mode == MODE_SERVER_OBSERVE)) {
            // The first word is the player the sentence is about: "black resigns" passes on
            // "black", which gameEnded() compares with the user's handle. Without a blank the
            // whole reason is passed.
            const size_t blank = reason.find(' ');
            gameEnded(reason.substr(0, blank),
                      "Game " + m.captured(1).toStdString() + " (" + white + " vs. " + black + ") " + reason);
        }
        reset();
        return true;
    }

    static const QRegularExpression removing(QStringLiteral("^Removing game (\\d+) from observation"));
    m = removing.match(text);
    if (m.hasMatch()) {
        if (mode == MODE_SERVER_OBSERVE) {
            setMode(MODE_PLAY);
            note("Game removed from observation");
        }
        reset();
        return true;
    }

    // "Illegal move (d2-d4).": the user's move stays off the board; the server's board is
    // shown again at once.
    if (startsWith(line, "Illegal move (")) {
        // checkBoard() compares with the last accepted board line; a board that still agrees with
        // it is left as it is.
        if (mode == MODE_SERVER_PLAY && m_playing && m_line.relation != 99 && !checkBoard())
            syncBoard();
        reset();
        return true;
    }

    if (startsWith(line, "Creating: ")) {
        gameCreated(line);
        reset();
        return true;
    }

    if (startsWith(line, "Challenge: ")) {
        askChallenge(line);
        reset();
        return true;
    }

    static const QRegularExpression named(QStringLiteral("^(\\w+) (declines the match offer|accepts your seek|is "
                                                         "playing a game|has logged|logged)"));
    m = named.match(text);
    if (m.hasMatch()) {
        const std::string who = m.captured(1).toStdString();
        const QString what = m.captured(2);
        if (what.startsWith("declines")) {
            if (who == m_matchPartner)
                note("Your match offer was declined.");
        } else if (what.startsWith("accepts")) {
            note("Your seek was accepted.");
            // Returns ahead of the reset() that the other forms of this group run.
            return true;
        } else if (what.startsWith("is playing")) {
            m_stopped = false;
        } else if (mode == MODE_SERVER_PLAY && who != m_handle && (who == m_line.white || who == m_line.black)) {
            // Only the two "logged" forms get this far. Play stops when the name is the opponent's
            // on the board line; such news about other users changes nothing.
            stopPlay();
        }
        reset();
        return true;
    }
    if (startsWith(line, "Match request does not fit")) {
        note("Your match offer was declined.");
        reset();
        return true;
    }

    // The puzzle bot speaks in its own name.
    if (QString::fromUtf8(line.c_str()).startsWith(QLatin1String("puzzlebot"), Qt::CaseInsensitive)) {
        if (contains(line, "The solution is:")) {
            puzzleSolution(line);
        } else if (contains(line, "kibitzes:")) {
            puzzleKibitz(line);
        }
        // The solution is requested once: the flag is set before the command goes out, so further
        // lines of the bot do not repeat it. A line that brings the solution or a kibitz does not
        // set off the request.
        if (mode == MODE_SERVER_PUZZLE && m_puzzle.m_solution.empty() && !m_solveAsked &&
            !contains(line, "The solution is:") && !contains(line, "kibitzes:")) {
            m_solveAsked = true;
            cmdPuzzle("solve");
        }
        return true;
    }
    if (!keepWaiting)
        reset();
    return false;
}

void MyFICSClient::gameCreated(std::string const& line)
{
    // "Creating: white (rating) black (rating) rated blitz 5 0": the kind of the game, when
    // it is the user's.
    std::istringstream in(bounded(line));
    // Ratings are dropped by their bracket, which fixes the positions: "Creating: ann (1500) bob
    // (1600) rated blitz 5 0" leaves the names at 1 and 2 and "blitz" at 4, giving the letter 'b'.
    // A kind not in the table gives 0.
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        if (word[0] != '(')
            words.push_back(word);
    if (words.size() < 5 || m_handle.empty() || (words[1] != m_handle && words[2] != m_handle))
        return;
    FICSGameType const* type = findFICSGameType(words[4].c_str());
    m_createdType = type ? type->letter : 0;
}

void MyFICSClient::askChallenge(std::string const& text)
{
    std::vector<std::string> pieces;
    std::istringstream in(bounded(text));
    for (std::string piece; in >> piece;)
        pieces.push_back(piece);
    // Index 0 is the word "Challenge:" itself. After it, the first two words that do not open a
    // bracket are the players.
    std::vector<std::string> names;
    for (size_t i = 1; i < pieces.size() && names.size() < 2; ++i)
        if (pieces[i][0] != '(')
            names.push_back(pieces[i]);
    if (names.size() < 2)
        return;
    // A challenge that names neither player as the user is none of the user's business.
    if (names[0] != m_handle && names[1] != m_handle)
        return;
    // The name that is not the user's. handleMessage() compares it with the sender of a later
    // "declines the match offer".
    m_matchPartner = names[0] != m_handle ? names[0] : names[1];
    // The question stops before the first full stop, or takes the whole text when there is none.
    // The callback holds its own copy, and passing `this` as context makes Qt drop the call if the
    // client is destroyed first.
    const std::string question = bounded(text).substr(0, bounded(text).find('.'));
    // Asked after this reply is read, never from inside the socket's signal.
    QTimer::singleShot(0, this, [this, question] {
        const QString body =
            QStringLiteral("<qt>") + QString::fromUtf8(question.c_str()).toHtmlEscaped() + QStringLiteral("</qt>");
        // 11 and 33 are the codes of "accept" and "decline" in g_commands and must stay in step
        // with that table.
        if (mylb::ask(body, tr("Challenge"), tr("Accept"), tr("Decline")))
            executeCommand(11, "accept", nullptr);
        else
            executeCommand(33, "decline", nullptr);
    });
}

void MyFICSClient::puzzleKibitz(std::string const& line)
{
    // 9 is the length of "kibitzes:". handleMessage() calls this after finding that word in the
    // line.
    const size_t colon = line.find("kibitzes:");
    std::string said = trimmed(bounded(line.substr(colon + 9)));
    if (contains(said, "mate problem")) {
        // This phrase opens a new puzzle, so it replaces the description; other kibitzes are added
        // to it.
        m_puzzle.m_description = "<h1>Mate Problem</h1>";
    } else {
        // A line break before every second blank keeps the text narrow.
        std::string copy;
        // "Mate in two moves" becomes "Mate in<br> two moves". The text is escaped before the
        // breaks go in, since escaping afterwards would turn them into visible characters.
        int blanks = 0;
        for (char c : escaped(said)) {
            if (c == ' ' && ++blanks % 2 == 0)
                copy += "<br>";
            copy += c;
        }
        m_puzzle.m_description += "<br>" + copy;
    }
    m_window->setNetInfo(m_puzzle.m_description.c_str());
}

void MyFICSClient::puzzleSolution(std::string const& line)
{
    // The text after the 16 characters of the phrase may have the next prompt stuck to it. With
    // the prompt "fics%", " Qh7#fics%" is first cut at the percent sign, then loses the 4
    // characters "fics" and is trimmed to "Qh7#". The minimum keeps the cut within a shorter text.
    const size_t at = line.find("The solution is:");
    std::string solution = line.substr(at + 16);
    const size_t percent = solution.find('%');
    if (percent != std::string::npos) {
        solution.erase(percent);
        const size_t cut = std::min(solution.size(), m_host->m_prompt.size() ? m_host->m_prompt.size() - 1 : 0);
        solution.erase(solution.size() - cut);
    }
    solution = trimmed(bounded(solution));
    m_puzzle.setSolution(solution.c_str(), 16);
}
