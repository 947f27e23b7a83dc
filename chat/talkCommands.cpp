/*
 * Answers one line typed to the chat by writing HTML into the caller's stream and, where asked,
 * acting on the game through the host, the core or the engine. talk() trims the line and tries it
 * as a game's name, then splits it into command and argument; a line no command takes goes on to
 * the phrases about games, then is tried as moves, and last becomes conversation. Handlers return
 * true once a line is dealt with, even by a refusal, and false to hand it on. The one state kept
 * here is the hint flag, set by "advise" and cleared by takeChatHint().
 */
#include "chat/talkCommands.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <vector>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/myDate.h"
#include "base/myGText.h"
#include "base/myMessages.h"
#include "base/myString.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "chat/talkHost.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/webLinks.h"
#include "engine/windowState.h"
#include "engine/xbase.h"

namespace zu {

const char* const TALK_NEWS_PAGE = "https://news.google.com/";

namespace {

constexpr std::size_t LINE_SIZE = 512;  // at most 511 characters of a line are read
constexpr int OPTIMIZE_STEPS = 10;

// Both texts are read as UTF-8 and compared without regard to case, so "ON" equals "on". A plain
// == on strings, used for some arguments below, is exact.
bool same(const char* a, const char* b) { return QString::fromUtf8(a).compare(b, Qt::CaseInsensitive) == 0; }

std::string lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// Null while no application object exists, so the callers test it before use.
mylb::MyApplBase* appl() { return mylb::MyApplBase::_current; }

void logOn(bool on)
{
    if (mylb::Logger* log = mylb::Logger::pMe)
        log->setOn(on);
}

// A game the person can play: registered and with its rules built.
BaseGame* playable(BaseGame* game) { return game && game->m_hasRules ? game : nullptr; }

// The board, the game and the history belong to a worker while it searches or optimises:
// the chat then only says so.
bool boardFree(std::stringstream& out)
{
    // The wait message is written here, so a caller that gets false adds no text of its own. It
    // still reports the line as taken; otherwise the line would go on to the later steps and be
    // answered a second time.
    if (!isBoardInUse())
        return true;
    out << mylb::getMessage(MSG_WAIT) << "<br>";
    return false;
}

// The notation of typed moves: standard algebraic on chess, else the game's own.
MoveNotation typedNotation(const BaseGame& game) { return game.m_pgnInSan ? 15 : game.m_notation; }

// Plays a comma-separated list of moves on the current game; the error text of the first
// move that could not be played (the moves before it stay played), empty when all were.
// A chess move that standard algebraic notation cannot read ("e2-e4") is read once more
// in the game's cell notation, when nothing was played.
std::string playMoves(XBase& core, const std::string& moves)
{
    BaseGame* game = core.getGame();
    mylb::MyApplBase* a = appl();
    if (!game || !a)
        return "No game";
    const MoveNotation notation = typedNotation(*game);
    // The move index before the attempt shows afterwards whether the first reading played
    // anything.
    const int before = core.m_engine.m_moveIndex;
    core.movesFromString(moves, std::string(), std::string(), notation, false);
    // The second reading needs an error, a different notation and an unchanged move index. If "e4,
    // xx" had already played e4, reading the list again would start with e4 on the changed
    // position.
    if (!a->m_lastError.empty() && notation != game->m_notation && core.m_engine.m_moveIndex == before)
        core.movesFromString(moves, std::string(), std::string(), game->m_notation, false);
    std::string error;
    // The swap hands the error to the caller and leaves m_lastError empty, so it is not taken
    // later for the error of another command.
    error.swap(a->m_lastError);
    return error;
}

// The moves played since history record `before`, as the move list writes them: "Played
// e2-e4." or "Played e2-e4, e7-e5."
std::string playedText(XBase& core, int before)
{
    BaseGame* game = core.getGame();
    BaseBoard* board = core.m_pBoard;
    XEngine const& e = core.m_engine;
    // With no move since `before` the text is empty; the "move" command then answers "Done"
    // instead.
    if (!game || !board || e.m_moveIndex <= before)
        return std::string();
    std::stringstream text;
    text << "Played ";
    // m_moveIndex is one past the last record played. With `before` 4 and m_moveIndex 6, records 4
    // and 5 are written, with a comma in front of 5 only. HISTORY_SIZE bounds the reading of the
    // array.
    for (int i = std::max(before, 0); i < e.m_moveIndex && i < XEngine::HISTORY_SIZE; ++i) {
        if (i > before)
            text << ", ";
        board->toString(text, game->m_notation, e.m_history[i]);
    }
    text << '.';
    return text.str();
}

// Tells whether a hint was asked for from the chat and has not been claimed yet.
std::atomic<bool> g_chatHint{false};

// The engine's text is turned into HTML in the same buffer before it is written. The callers ask
// boardFree() first, because the explanation comes from the engine that a worker may be using.
void explainLastMove(std::stringstream& out, XBase& core)
{
    char text[LINE_SIZE];
    core.m_engine.why(text, sizeof text);
    mylb::myTextToHTML(text);
    out << text << "<br>";
}

// The name goes into the HTML answer unconverted, so it has to be fixed text, as it is in the
// calls below.
void openPage(std::stringstream& out, const char* url, const char* name)
{
    if (mylb::openWebUrlFromTalkEngine(url))
        out << "I opened " << name << " web page<br>";
    else
        out << "I could not open " << name << " web page<br>";
}

// The registered game whose name the line holds as whole words; the longest such name, so
// that "chinese chess" is not taken for chess. Null when none.
BaseGame* gameNamedIn(const std::string& line)
{
    // Apostrophes aside: "nine men morris" names Nine Men's Morris.
    auto plain = [](std::string s) {
        // Line and game name go through the same reduction, so a typed "nine mens morris" equals a
        // display name "Nine Men's Morris".
        s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
        return lower(s);
    };
    const std::string text = plain(line);
    BaseGame* found = nullptr;
    std::size_t longest = 0;
    // The walk stops at the first null entry, so registered games must stand in the table without
    // gaps.
    for (int i = 0; i < BaseGame::MAX_GAMES && BaseGame::m_pGames[i]; ++i) {
        BaseGame* g = playable(BaseGame::m_pGames[i]);
        if (!g)
            continue;
        const std::string name = plain(g->m_displayName ? g->m_displayName : "");
        // Only a strictly longer name can replace the one found, so of two equally long names the
        // earlier in the table stays. After "chess" (5) a match of "chinese chess" (13) wins; in
        // the other order "chess" is not even searched for.
        if (name.empty() || name.size() <= longest)
            continue;
        // Later occurrences are tried too, because the first may lie inside a word. For "go" in
        // "good go", position 0 fails since an "o" follows, and position 5 matches, after a space
        // and at the end of the text.
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            // The cast matters for bytes of UTF-8 letters: a negative char passed to isalnum is
            // undefined behaviour.
            const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
            const bool endsWord = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
            if (startsWord && endsWord) {
                found = g;
                longest = name.size();
                break;
            }
        }
    }
    return found;
}

// Commands of a word and an argument. True when the command took the line.
// ".log on|off|clear|?": the log switched, cleared or its usage shown.
bool logCommand(std::stringstream& out, const char* argument)
{
    const std::string arg = argument;
    if (arg == "on") {
        logOn(true);
        out << "Log is on<br>";
    } else if (same(argument, "off")) {
        logOn(false);
        out << "Log is off<br>";
    } else if (same(argument, "clear")) {
        if (mylb::Logger* log = mylb::Logger::pMe)
            log->clear();
        out << "Log is cleared<br>";
    } else if (arg == "?") {
        out << ".log [on|off|clear]";
        return false;
    } else {
        out << "Invalid command<br>";
    }
    return true;
}

// ".search ab|ng|md|info": the current game's search algorithm chosen or told.
bool searchCommand(std::stringstream& out, BaseGame* game, const char* argument)
{
    // Without a current game there is nothing to set, and the line is handed on as ordinary talk.
    if (!game)
        return false;
    if (same(argument, "info")) {
        switch (game->m_searchAlgorithm) {
        case BaseGame::SEARCH_ALPHA_BETA:
            out << "Alpha Beta";
            break;
        case BaseGame::SEARCH_NEGASCOUT:
            out << "Negascout";
            break;
        case BaseGame::SEARCH_MTDF:
            out << "MTDF";
            break;
        default:
            break;
        }
    } else if (same(argument, "ab")) {
        // The choice is stored on the game without an answer; ".search info" tells which one is in
        // force.
        game->m_searchAlgorithm = BaseGame::SEARCH_ALPHA_BETA;
    } else if (same(argument, "ng")) {
        game->m_searchAlgorithm = BaseGame::SEARCH_NEGASCOUT;
    } else if (same(argument, "md")) {
        game->m_searchAlgorithm = BaseGame::SEARCH_MTDF;
    } else {
        out << "Invalid command, use .search [ab|ng|md|info]<br>";
    }
    return true;
}

// "level N": the current game's level, counted from one.
bool levelCommand(std::stringstream& out, XBase& core, const char* argument)
{
    BaseGame* game = core.getGame();
    if (!game)
        return false;
    TalkHost& host = talkHost();
    bool number = false;
    // The whole argument must be a number. "level 3" passes, while "level three" or "level 3x" is
    // no command and goes on to the later steps.
    const int level = QString::fromUtf8(argument).toInt(&number);
    if (!number)
        return false;
    if (boardFree(out)) {
        // People count from one and the host from zero, so "level 3" asks for index 2. The host
        // decides whether the index exists; its refusal brings the answer with the range.
        if (host.setLevel(level - 1))
            out << "Level " << level << " is set<br>";
        else
            out << "Invalid command, use level 1 to " << game->m_levelCount << "<br>";
    }
    return true;
}

// Reached only with both parts non-empty. A known word with an argument it does not know is either
// refused here with a usage text or, as with "turn left", handed on, since it may be plain
// conversation.
bool withArgument(std::stringstream& out, XBase& core, const char* command, const char* argument)
{
    // May be null; the branches that use it test it first.
    BaseGame* game = core.getGame();
    TalkHost& host = talkHost();
    const std::string arg = argument;

    if (same(command, ".log"))
        return logCommand(out, argument);
    if (same(command, ".search"))
        return searchCommand(out, game, argument);
    if (same(command, "level"))
        return levelCommand(out, core, argument);
    if (same(command, ".book")) {
        if (!game)
            return false;
        if (arg == "on" || arg == "off" || arg == "0") {
            // Only the exact "on" gives 1; "off" and "0" both give 0. Setting the book either way
            // also switches the log on.
            game->m_bookSwitch = arg == "on" ? 1 : 0;
            logOn(true);
            out << ".book is set to " << game->m_bookSwitch << "<br>";
            return true;
        }
        if (arg == "?") {
            out << game->m_bookSwitch;
            return true;
        }
        return false;
    }
    if (same(command, ".reset")) {
        // The argument is compared before boardFree() is called, so the wait message appears for
        // "opening" only. That branch returns at once because the message already ends in a line
        // break, which the other answers get after the chain.
        if (same(argument, "db"))
            out << (host.resetDatabase() ? "Database content deleted" : "Command fail");
        else if (same(argument, "opening") && !boardFree(out))
            return true;
        else if (same(argument, "opening"))
            out << (host.deleteOpenings() ? "Openings deleted" : "Command fail");
        else
            out << "Invalid command";
        out << "<br>";
        return true;
    }
    if (same(command, "echo")) {
        // Typed text is converted before it enters the HTML answer, so characters such as "<" are
        // not read as markup.
        out << mylb::toRichText(arg) << "<br>";
        return true;
    }
    if (same(command, "sound")) {
        if (same(argument, "on") || same(argument, "off")) {
            host.setSound(same(argument, "on"));
            out << "Sound " << mylb::toRichText(arg);
        } else {
            out << "Invalid command, use sound off or sound on<br>";
        }
        return true;
    }
    if (same(command, ".transp")) {
        if (!game)
            return false;
        if (same(argument, "info")) {
            out << (game->m_useTT ? "yes" : "no");
        } else if (same(argument, "on") || same(argument, "off")) {
            game->m_useTT = same(argument, "on");
            out << (game->m_useTT ? "Transposition table is on" : "Transposition table is off");
        } else {
            out << "Invalid command, use .transp [off|on|info]<br>";
        }
        return true;
    }
    if (same(command, ".optimize")) {
        if (!same(argument, "game"))
            return false;
        // The optimiser plays its games on its own thread; its end is reported by the
        // program's message.
        if (boardFree(out)) {
            // A true result means only that the optimiser was started; it runs on after this
            // answer is written.
            if (host.optimizeForGame(OPTIMIZE_STEPS))
                out << "Optimization started<br>";
            else
                out << "The optimization cannot start now<br>";
        }
        return true;
    }
    if (same(command, "explain")) {
        if (!same(argument, "move"))
            return false;
        if (boardFree(out))
            explainLastMove(out, core);
        return true;
    }
    if (same(command, "move") || same(command, "mv")) {
        if (!boardFree(out))
            return true;
        // Must be read before the moves are played, since playedText() lists the records from this
        // index on.
        const int before = core.m_engine.m_moveIndex;
        const std::string error = playMoves(core, arg);
        if (!error.empty()) {
            out << mylb::toRichText(error);
        } else {
            const std::string played = playedText(core, before);
            out << (played.empty() ? std::string("Done") : mylb::toRichText(played)) << "<br>";
            // The engine is asked to go on only when the whole list was played. After an error the
            // answer is the error text alone.
            core.m_engine.checkForNextMove();
        }
        return true;
    }
    if (same(command, "turn")) {
        if (!same(argument, "board"))
            return false;
        host.turnBoard();
        out << "Done.<br>";
        return true;
    }
    return false;
}

// Commands of one word. True when the command took the line.
bool singleWord(std::stringstream& out, XBase& core, const char* command)
{
    TalkHost& host = talkHost();
    XEngine& engine = core.m_engine;
    mylb::MyApplBase* a = appl();

    if (same(command, "about")) {
        // The word is taken even without an application object; the answer then stays empty.
        if (a) {
            std::stringstream text;
            a->about(text, 1);
            out << mylb::toRichText(text.str()) << "<br>";
        }
        return true;
    }
    if (same(command, "version")) {
        if (a)
            out << "My version is: " << a->m_verMajor << "." << a->m_verMinor << "." << a->m_verPatch << "<br>";
        return true;
    }
    if (same(command, "news")) {
        openPage(out, TALK_NEWS_PAGE, "google news");
        return true;
    }
    if (same(command, "wikipedia")) {
        openPage(out, urlForEncyclopedia(), "wikipedia");
        return true;
    }
    if (same(command, "google")) {
        openPage(out, urlForWebSearch(), "google");
        return true;
    }
    // The words that run one command of the host on the board. Back and forward say whether
    // the board moved; a hint is told when it is found.
    struct BoardWord {
        const char* word;
        // A pointer to a host method lets one loop serve the four words with the same board check
        // and the same way of answering.
        void (TalkHost::*run)();
        const char* answer;
        // Null where the answer does not depend on the move index.
        const char* unchanged;  // when no move was taken back or replayed
    };
    static const BoardWord boardWords[] = {
        {"back", &TalkHost::back, "One move back.<br>", "This is the start of the game.<br>"},
        {"forward", &TalkHost::forward, "One move forward.<br>", "This is the last move played.<br>"},
        {"restart", &TalkHost::restart, "Restarted<br>", nullptr},
        {"advise", &TalkHost::advise, "Let me look for a move for you.<br>", nullptr},
    };
    for (const BoardWord& w : boardWords)
        if (same(command, w.word)) {
            if (boardFree(out)) {
                // Compared with the index after the call to choose the answer: "back" at the start
                // of the game leaves it as it was and gets the `unchanged` text. This relies on
                // the host having moved the board by the time the call returns.
                const int before = engine.m_moveIndex;
                const bool hint = w.run == &TalkHost::advise;
                // Tested before the flag is set, so a refused request leaves no hint pending.
                if (hint && core.getGame() && core.getGame()->m_gameOver) {
                    out << "The game is over: there is no move to look for.<br>";
                    return true;
                }
                // Set before the host starts looking, so that a hint found quickly already meets
                // the flag.
                if (hint)
                    g_chatHint = true;
                (host.*w.run)();
                out << (w.unchanged && engine.m_moveIndex == before ? w.unchanged : w.answer);
            }
            return true;
        }
    if (same(command, "ev_x") || same(command, "ev_o")) {
        // The argument picks the player: 0 for "ev_x", 1 for "ev_o".
        if (boardFree(out))
            out << engine.findValuesToMatchPlayer(same(command, "ev_x") ? 0 : 1);
        return true;
    }
    if (same(command, "time") || same(command, "date")) {
        mylb::MyDate now;
        now.now();
        now.toString(out, same(command, "time") ? "hh:mm:ss" : "yyyy, mon dd");
        out << "<br>";
        return true;
    }
    if (same(command, "help")) {
        host.help();
        out << "Done.<br>";
        return true;
    }
    const bool manMan = same(command, "man-man"), manComputer = same(command, "man-computer");
    if (manMan || manComputer || same(command, "computer-man")) {
        // The two values tell whether the computer has the first and the second side: "man-man"
        // gives false, false; "man-computer" false, true; "computer-man" true, false.
        if (boardFree(out))
            host.setPlayers(!manMan && !manComputer, manComputer);
        return true;
    }
    const bool rules = same(command, "rule") || same(command, "rules");
    if (rules || same(command, "goal") || same(command, "goals")) {
        if (boardFree(out)) {
            // The command runs first and the mode is read after it, so the environment is told the
            // mode as the command left it.
            core.onCommand(rules ? MSG_RULES : MSG_GOAL);
            if (MyEnv* env = MyEnv::pMe)
                env->onNewMode(core.m_mode.load());
            out << "Done.<br>";
        }
        return true;
    }
    if (same(command, ".ev")) {
        core.showEV();
        return true;
    }
    if (same(command, ".why")) {
        if (boardFree(out))
            explainLastMove(out, core);
        return true;
    }
    std::stringstream said;
    MyEnv* env = MyEnv::pMe;
    // The environment gets the last try at the word. Only its yes or no counts here: what it
    // writes into `said` is not passed on. The test of command[0] keeps an empty line from
    // reaching it.
    return command[0] && env && env->command(command, said);
}

// A phrase about a game ("let us play ...", "what is ..."): true when it took the line.
bool phrase(std::stringstream& out, const std::string& line)
{
    // The game is looked for first because a phrase without a playable game's name is left to the
    // later steps.
    BaseGame* game = gameNamedIn(line);
    if (!game)
        return false;
    // The display name cannot be null here, since gameNamedIn() skips games with an empty or
    // missing name.
    const std::string name = mylb::toRichText(game->m_displayName);
    if (line.find("what is") != std::string::npos) {
        out << name << " is one of the games I play. <br>";
        // False after writing is deliberate in effect: the line goes on, and the answer of the
        // next step follows this sentence in the same stream.
        return false;
    }
    const bool like = line.find("like play") != std::string::npos;
    // The requests to play are tested before "rules" and "help", so "let us play chess with other
    // rules" selects the game instead of opening a page.
    if (like || line.find("let us play") != std::string::npos) {
        if (boardFree(out)) {
            talkHost().selectGame(*game);
            out << (like ? "Let us play " : "Ok, let us play ") << name << "<br>";
        }
        return true;
    }
    if (line.find("rules") != std::string::npos || line.find("help") != std::string::npos) {
        // Only the page is opened; the current game stays, so the board need not be free.
        if (mylb::openWebUrlFromTalkEngine(urlForGameInfo(game)))
            out << "I opened web page about " << name << "<br>";
        else
            out << "I could not open the web page about " << name << "<br>";
        return true;
    }
    if (line.find("can you play") != std::string::npos) {
        if (boardFree(out)) {
            talkHost().selectGame(*game);
            out << "Yes, I can play " << name << "<br>";
        }
        return true;
    }
    return false;
}

// Moves, or else conversation for the chat engine.
void movesOrConversation(std::stringstream& out, XBase& core, const std::string& line)
{
    // While a worker has the board, moves are not tried and the line goes straight to
    // conversation.
    if (appl() && core.getGame() && !isBoardInUse()) {
        const int before = core.m_engine.m_moveIndex;
        // The error text is dropped, because a line that is no move is taken as ordinary talk.
        if (playMoves(core, line).empty()) {
            out << mylb::toRichText(playedText(core, before)) << "<br>";
            core.m_engine.checkForNextMove();
            return;
        }
    }
    // The reply is collected apart from `out` so that an empty one can be told from a real one and
    // replaced by the refusal.
    std::stringstream said;
    // A line nothing answers (only punctuation, say) is not answered with a blank.
    if (mylb::MyTalkEngine::me.process(said, line) && !said.str().empty())
        out << said.str() << "<br>";
    else
        out << AIMLParser::REFUSED << "<br>";
}

}  // namespace

// Reading and clearing are one atomic step, so two callers cannot both claim the same request.
// Several requests made before a call count as one.
bool takeChatHint() { return g_chatHint.exchange(false); }

void talk(std::stringstream& out, const char* text)
{
    char buffer[LINE_SIZE];
    // A null text is treated as an empty line.
    mylb::cpy_trim(buffer, text ? text : "", sizeof buffer);
    const std::string line = buffer;
    // Without the core there is no game to command, so the line can only be conversation; if the
    // chat engine does not answer, nothing is written.
    XBase* core = XBase::me();
    if (!core) {
        std::stringstream said;
        if (mylb::MyTalkEngine::me.process(said, line))
            out << said.str() << "<br>";
        return;
    }

    // A game's name alone selects the game.
    if (BaseGame* game = playable(core->getGameForName(buffer))) {
        if (boardFree(out)) {
            talkHost().selectGame(*game);
            out << mylb::toRichText(game->m_displayName) << " selected<br>";
        }
        return;
    }

    char command[LINE_SIZE], argument[LINE_SIZE];
    // One size is passed for both buffers, so they must be declared equally long.
    mylb::splitByCommandArgument(command, argument, sizeof command, line);

    // Stands after the selection by name, which therefore still works while observing; commands,
    // phrases, moves and conversation do not.
    if (core->m_mode.load() == MODE_SERVER_OBSERVE) {
        out << "You cannot talk to me and observe the game";
        return;
    }
    // "level 3" goes to withArgument(), "level" alone to singleWord(). An empty line also takes
    // the second way and matches no word there.
    const bool taken =
        command[0] && argument[0] ? withArgument(out, *core, command, argument) : singleWord(out, *core, command);
    if (taken || phrase(out, line))
        return;
    // Comes last because it answers whatever reaches it, if only with the refusal; a step placed
    // after it would never have a line left to take.
    movesOrConversation(out, *core, line);
}

}  // namespace zu
