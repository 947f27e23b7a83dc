/*
 * Carries settings and game state between the running program and the database. The writers update
 * a row found by its key or insert a new one, and the saveAttributes without parameters runs them
 * for the whole program inside one transaction. The readers gather rows into plain structures and
 * change no game, so applying the values is left to the caller. Each function opens its own
 * StoreSession and returns quietly when it cannot be had.
 */
#include "store/attributes.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/Logger.h"
#include "base/myDB.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/boardStyles.h"
#include "engine/externalEngine.h"
#include "engine/storedSettings.h"
#include "engine/xbase.h"
#include "store/zuDB.h"

namespace zu {

namespace {

using mylb::SQLParams;

std::string const kAppl = TBL_APPL;
std::string const kApplAttr = TBL_APPL_ATTR;
std::string const kGameAttr = TBL_GAME_ATTR;
std::string const kGame = TBL_DF_GAME;
std::string const kSudoku = TBL_SUDOKU;

}  // namespace

// Looks for the name first, then updates or inserts, so repeated saves of one attribute keep a
// single row.
void saveAppAttribute(std::string const& name, std::string const& value)
{
    StoreSession session;
    if (!session)
        return;
    if (session.hasRow("select 1 from " + kApplAttr + " where attr_name = ?", {name}))
        session.exec("update " + kApplAttr + " set attr_value = ? where attr_name = ?", {value, name});
    else
        session.exec("insert into " + kApplAttr + " (attr_name, attr_value) values (?, ?)", {name, value});
}

void saveCurrentGame(BaseGame const* game)
{
    if (!game)
        return;
    StoreSession session;
    // There is no where clause because the table is used as a single row; setCurrentGame likewise
    // reads just the first one.
    if (session)
        session.exec("update " + kAppl + " set current_game = ?", {game->m_gameCode});
}

void saveGameAttr(BaseGame const* game, char const* name, char const* value)
{
    if (!game || !name)
        return;
    StoreSession session;
    if (!session)
        return;
    const std::string attr = name;
    // A null value is stored as empty text, whereas a null name saves nothing.
    const std::string text = value ? value : "";
    const SQLParams key{game->m_gameCode, attr};
    // The key is the pair of game code and attribute name, so two games can hold the same
    // attribute name with different values.
    if (session.intField("select count(*) from " + kGameAttr + " where game_code = ? and attr_name = ?", key, 0) < 1)
        session.exec("insert into " + kGameAttr + " (game_code, attr_name, attr_value) values (?, ?, ?)",
                     {game->m_gameCode, attr, text});
    else
        session.exec("update " + kGameAttr + " set attr_value = ? where game_code = ? and attr_name = ?",
                     {text, game->m_gameCode, attr});
}

// Makes sure the game's row exists before updating it, since an update without a matching row
// would store nothing. A game with an engine list but no chosen engine stores an empty name, which
// clears an earlier choice; a game without a list leaves that key untouched.
void saveAttributes(BaseGame const* game)
{
    if (!game)
        return;
    StoreSession session;
    if (!session)
        return;

    // A game saved for the first time gets its row and is counted.
    if (session.intField("select count(*) from " + kGame + " where game_code = ?", {game->m_gameCode}, 0) < 1) {
        const bool added =
            session.exec("insert into " + kGame + " (game_code, game_name) values (?, ?)",
                         {game->m_gameCode, std::string(game->m_displayName ? game->m_displayName : "")});
        // The total rises only when the insert succeeded, so a failed insert does not count a game
        // that has no row.
        if (added)
            session.exec("update " + kAppl + " set total_games = total_games + 1");
    }

    // The game's state; texts are stored whole, the empty text as it is.
    session.exec("update " + kGame +
                     " set computer_level = ?, rows = ?, cols = ?, subcode = ?, moves = ?, board_setup = ?,"
                     " game_setup = ?, second_x = ?, second_o = ?, isEnd = ? where game_code = ?",
                 {game->m_level, game->m_rows, game->m_cols, game->getSubCode(), game->m_moves, game->m_setup,
                  game->m_comment, game->m_clocks[0], game->m_clocks[1], game->m_gameOver.load() ? 1 : 0,
                  game->m_gameCode});

    // The chosen external engine, then the game's own keys.
    if (game->m_externalEngines)
        saveGameAttr(game, ATTR_ENGINE, game->m_externalEngine ? game->m_externalEngine->m_name.c_str() : "");
    // This is the game's own member without parameters, not the free function of the same name
    // used just before.
    game->saveGameAttr();
}

void saveAttributes()
{
    if (std::string(getPathToDB()).empty())
        return;
    XBase* core = XBase::me();
    // Taken before the session opens and held until the function returns, so it also covers the
    // disconnect at the end. Another thread that takes storeMutex therefore cannot get in between
    // the commit and the closing. The mutex is recursive, so this thread may lock it again in the
    // calls below.
    std::unique_lock<std::recursive_mutex> lock(storeMutex());
    StoreSession session;
    if (!session)
        return;

    // All in one write.
    {
        StoreTransaction tx(session);
        if (core) {
            for (int side = 0; side < 2; ++side) {
                // Without a board both sides are saved as a man.
                const bool computer = core->m_pBoard && core->m_pBoard->m_players[side].m_isComputer != 0;
                saveAppAttribute(WHO[side], computer ? PLAYER_COMPUTER : PLAYER_MAN);
            }
            saveAppAttribute("style", std::to_string(zu::boardStyles().getStyleIndex()));
            saveAppAttribute("sound", core->m_sound ? "Yes" : "No");
            saveAppAttribute("cmptime", std::to_string(core->m_engine.m_timeLimit.load()));
            if (BaseGame* current = core->getGame()) {
                // Must come before the loop that writes the game rows, so that anything it changes
                // in the game's fields is stored in this same save.
                current->saveGame();
                saveCurrentGame(current);
            }
        }
        // The array of registered games ends with a null pointer, which stops the loop.
        for (int i = 0; BaseGame::m_pGames[i]; ++i)
            saveAttributes(BaseGame::m_pGames[i]);
        // A failed commit is only logged: the caller gets no result, and the connection is closed
        // all the same.
        if (!tx.commit())
            logStoreFailure("saveAttributes", "the attributes were not written");
    }

    // The connection is closed, also when it was open before.
    disconnect();
}

// Returns an empty list both for an empty table and for a failed read, so a caller cannot tell the
// two apart.
NamedValues readAppAttributes()
{
    NamedValues rows;
    StoreSession session(true);
    if (!session)
        return rows;
    mylb::MyRecordset* rs = session.query("select attr_name, attr_value from " + kApplAttr);
    if (!rs)
        return rows;
    for (; !rs->eof(); rs->moveNext())
        rows.emplace_back(rs->getStrValue(0), rs->getStrValue(1));
    rs->close();
    return rows;
}

StoredSettings readAttributes()
{
    StoredSettings settings;
    StoreSession session(true);
    if (!session)
        return settings;

    // The game rows; when they cannot be read, nothing is read.
    mylb::MyRecordset* rs = session.query("select game_code, computer_level, rows, cols, subcode, moves, board_setup,"
                                          " game_setup, second_x, second_o from " +
                                          kGame);
    if (!rs)
        return settings;
    for (; !rs->eof(); rs->moveNext()) {
        StoredSettings::GameRow row;
        // The numbers are positions in the select list above: game_code is 0, computer_level 1,
        // and so on to second_o at 9. A column inserted in the middle shifts all that follow it.
        row.code = rs->getIntValue(0);
        row.level = rs->getIntValue(1);
        row.rows = rs->getIntValue(2);
        row.cols = rs->getIntValue(3);
        row.subcode = rs->getIntValue(4);
        row.moves = rs->getStrValue(5);
        row.setup = rs->getStrValue(6);
        row.comment = rs->getStrValue(7);
        row.clocks[0] = rs->getIntValue(8);
        row.clocks[1] = rs->getIntValue(9);
        settings.games.push_back(std::move(row));
    }
    rs->close();
    // Set once the game rows have been read, even if there were none. It stays set when a later
    // attribute query fails, so it vouches for the game rows alone.
    settings.read = true;

    settings.application = readAppAttributes();

    // Each registered game's own attributes.
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* game = BaseGame::m_pGames[i];
        rs = session.query("select attr_name, attr_value from " + kGameAttr + " where game_code = ?",
                           {game->m_gameCode});
        // A failed query skips this game only. A game whose query succeeds without rows still gets
        // an entry, with an empty list.
        if (!rs)
            continue;
        StoredSettings::GameAttributes attributes{game, {}};
        for (; !rs->eof(); rs->moveNext())
            attributes.values.emplace_back(rs->getStrValue(0), rs->getStrValue(1));
        rs->close();
        settings.gameAttributes.push_back(std::move(attributes));
    }
    return settings;
}

// Looks up the stored current game and returns it; nothing here makes it current, which is up to
// the caller. The result is null without a core object, a session or a row, and also when even the
// chess fallback is not registered.
BaseGame* setCurrentGame()
{
    XBase* core = XBase::me();
    if (!core)
        return nullptr;
    StoreSession session(true);
    if (!session)
        return nullptr;
    mylb::MyRecordset* rs = session.query("select current_game from " + kAppl);
    if (!rs)
        return nullptr;
    BaseGame* game = nullptr;
    if (!rs->eof()) {
        const int code = rs->getIntValue(0);
        game = core->getGame(code);
        // A code no game has: the game a new store starts with, and the log says why.
        if (!game) {
            // The fallback is not written back, so the unknown code stays in the store until a
            // current game is saved.
            game = core->getGame(CODE_CHESS);
            if (mylb::Logger* log = mylb::Logger::pMe) {
                const std::string text =
                    "The stored current game " + std::to_string(code) + " is no game of this program; " +
                    (game && game->m_displayName ? game->m_displayName : "Chess") + " is started instead.\n";
                log->printAlways(text.c_str());
            }
        }
    }
    rs->close();
    return game;
}

// The puzzle text is the key: a puzzle already stored keeps its first solution and free cell
// count, and a second save of it changes nothing.
void saveSudoku(char const* puzzle, char const* solution, int freeCells)
{
    if (!puzzle || !solution)
        return;
    StoreSession session;
    if (!session)
        return;
    const std::string text = puzzle;
    if (session.intField("select count(*) from " + kSudoku + " where puzzle = ?", {text}, 0) == 0)
        session.exec("insert into " + kSudoku + " (puzzle, solution, free_cells) values (?, ?, ?)",
                     {text, std::string(solution), freeCells});
}

}  // namespace zu
