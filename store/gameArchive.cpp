/*
 * Files finished games, stored problems, position statistics and result counters under the id of a
 * game's variant. A finished game enters through saveEndedGame, which first asks isGameInArchive
 * and then, inside one transaction, runs saveGameInArchive, updateGameSummary and, with the game's
 * book switch on, learnPositions. The variant id functions take the store lock and answer 0 unless
 * the connection is open already, so the other functions open a StoreSession or VariantWrite
 * before an id is needed. On the way back readArchivedGame fetches a row's texts, which
 * loadGameFromArchive replays through the core.
 */
#include "store/gameArchive.h"

#include <string>

#include "base/myDB.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/opening.h"
#include "store/variantWrite.h"
#include "store/zuDB.h"

namespace zu {

namespace {

using mylb::SQLParams;
using mylb::SQLValue;

std::string const kVar = TBL_DF_GAME_VAR;
std::string const kArchive = TBL_GAME_ARCHVE;

// Empty texts are stored as null, as the quoting rule writes them; lookups compare with
// "is", so that an empty text still finds an empty one.
SQLValue text(std::string const& s) { return SQLValue::textOrNull(s); }
// A null pointer counts as an empty text, so an absent comment or player name is stored as null
// too.
SQLValue text(char const* s) { return SQLValue::textOrNull(s ? s : ""); }

// All five values must match. Callers read 0 as "no variant", so 0 can never serve as a real id.
int variantId(StoreSession& session, GameVariant const& v)
{
    return session.intField("select game_var_id from " + kVar +
                                " where game_code = ? and dimension = ? and rows = ? and cols = ? and subcode = ?",
                            {v.gameCode, v.dimension, v.rows, v.cols, v.subcode}, 0);
}

// The id a new row of the table gets: one past the largest; 0 when the query fails.
int nextId(StoreSession& session, std::string const& table, char const* idColumn)
{
    // With a largest id of 41 the new row gets 42. The default of -1 marks a failed query and is
    // turned into 0, on which the callers give up before inserting.
    int const last = session.intField("select max(" + std::string(idColumn) + ") from " + table, {}, -1);
    return last < 0 ? 0 : last + 1;
}

// One statement that changes data, inside the connection's write hooks.
bool write(StoreSession& session, std::string const& sql, SQLParams const& params)
{
    session.db().beginWrite();
    bool const ok = session.exec(sql, params);
    // Runs whether or not the statement succeeded, so that the two hooks stay paired.
    session.db().endWrite();
    return ok;
}

// The counter columns a finished game adds one to besides nGames: the side that won.
std::string winnerCounts(STONE winner)
{
    // Starts with a comma because it is appended to an assignment already in the "set" list. Any
    // winner but 0 and 1, such as the 2 of a draw, adds no column and only nGames grows.
    return winner == 0 ? ", xWin = xWin + 1" : winner == 1 ? ", oWin = oWin + 1" : "";
}

}  // namespace

// Takes the size and sub code the game has at this moment, so the same game yields another variant
// once its board is resized.
GameVariant GameVariant::of(BaseGame const& game)
{
    GameVariant v;
    v.gameCode = game.m_gameCode;
    v.dimension = game.m_dimension;
    v.rows = game.m_rows;
    v.cols = game.m_cols;
    v.subcode = game.getSubCode();
    return v;
}

int getGameVarId(GameVariant const& variant)
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    // Tested before the session is made, because a lookup must not be what opens the store.
    if (!getXDB()->isConnected())
        return 0;
    StoreSession session;
    return variantId(session, variant);
}

int getGameVarId(BaseGame const& game) { return getGameVarId(GameVariant::of(game)); }

// Does not look for an existing row with the same five values; getOrAddGameVarId makes that check
// first.
int addGameVar(GameVariant const& v)
{
    // Held from the query for the largest id to the insert, so that two threads adding variants
    // here cannot pick the same id. The mutex is recursive, so a thread that holds it already may
    // enter.
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    if (!getXDB()->isConnected())
        return 0;
    StoreSession session;
    int const id = nextId(session, kVar, "game_var_id");
    if (!id)
        return 0;
    bool const ok = write(session,
                          "insert into " + kVar +
                              " (game_var_id, game_code, dimension, rows, cols, subcode) values (?, ?, ?, ?, ?, ?)",
                          {id, v.gameCode, v.dimension, v.rows, v.cols, v.subcode});
    return ok ? id : 0;
}

int addGameVar(BaseGame const& game) { return addGameVar(GameVariant::of(game)); }

int getOrAddGameVarId(GameVariant const& variant)
{
    int const id = getGameVarId(variant);
    return id ? id : addGameVar(variant);
}

// Compares by game code and not by variant, so it is wider than the check in saveGameInArchive:
// the same texts on another board size match here but not there.
int isGameInArchive(BaseGame const& game)
{
    StoreSession session(true);
    if (!session)
        return -1;
    return session.hasRow("select 1 from " + std::string(VW_GAME_ARCHVE) +
                              " where game_code = ? and moves is ? and board_setup is ? and game_setup is ?",
                          {game.m_gameCode, text(game.m_moves), text(game.m_setup), text(game.m_comment)})
               ? 1
               : 0;
}

bool saveGameInArchive(BaseGame const& game, GAME_RESULT result, char const* firstPlayer, char const* secondPlayer,
                       char const* comment)
{
    VariantWrite w("saveGameInArchive", game);
    if (!w) {
        // Only the missing variant is logged here; any other reason for a failed start just
        // returns false.
        if (w.lacksVariant())
            logStoreFailure("saveGameInArchive", "no game variant");
        return false;
    }
    StoreSession& session = w.session();
    // The unique index lets rows with null texts through; this check does not.
    SQLParams const key{w.variant(), text(game.m_moves), text(game.m_setup), text(game.m_comment)};
    if (session.hasRow("select 1 from " + kArchive +
                           " where game_var_id = ? and moves is ? and board_setup is ? and game_setup is ?",
                       key)) {
        logStoreFailure("saveGameInArchive", "the game is in the archive already");
        return false;
    }
    int const id = nextId(session, kArchive, "game_id");
    if (!id)
        return false;
    // The result of the insert is not looked at here; a failure reaches the caller through the
    // commit below.
    write(session,
          "insert into " + kArchive +
              " (game_id, game_var_id, moves, board_setup, game_setup, comments, create_date, result,"
              " first_player, second_player) values (?, ?, ?, ?, ?, ?, datetime('now','localtime'), ?, ?, ?)",
          {id, w.variant(), text(game.m_moves), text(game.m_setup), text(game.m_comment), text(comment), result,
           text(firstPlayer), text(secondPlayer)});
    return w.commit();
}

// Builds one update from the result. With winner 1 and win 0 it adds one to nGames, oWin and cWin;
// with winner 2 only nGames grows. A decided game thus raises one side counter and one of cWin and
// mWin together.
bool updateGameSummary(BaseGame const& game, STONE winner, WIN_PLAYER win)
{
    VariantWrite w("updateGameSummary", game);
    if (!w)
        return false;
    std::string sql = "update " + kVar + " set nGames = nGames + 1" + winnerCounts(winner);
    if (winner == 0 || winner == 1)
        sql += win == 0 ? ", cWin = cWin + 1" : ", mWin = mWin + 1";
    write(w.session(), sql + " where game_var_id = ?", {w.variant()});

    // Without an opening in use only the variant is counted. An opening gets no cWin or mWin, and
    // its update shares the commit with the variant's.
    if (Opening const* opening = game.m_openingInUse)
        write(w.session(),
              std::string("update ") + TBL_OPENINGS + " set nGames = nGames + 1" + winnerCounts(winner) +
                  " where opening_id = ?",
              {opening->m_id});
    return w.commit();
}

namespace {

// Counts every position of the engine's history for the result.
void learnPositions(StoreSession& session, int variant, GAME_RESULT result)
{
    XEngine const* engine = XEngine::pMe;
    if (!engine)
        return;
    // Expects a result from 0 to 2, which saveEndedGame checks. Another value would insert a row
    // with three zeros, yet count as nullGames in an update.
    int const inc[3] = {result == 0 ? 1 : 0, result == 1 ? 1 : 0, result == 2 ? 1 : 0};
    // A column name cannot be a bound parameter, so it is put into the statement from these three
    // literals.
    char const* const column = result == 0 ? "xWin" : result == 1 ? "oWin" : "nullGames";
    std::string const positions = TBL_POSITIONS;
    // Capped so that the loop stays inside the history even when more moves were counted than it
    // holds.
    int const n = engine->m_moveCount < XEngine::HISTORY_SIZE ? engine->m_moveCount : XEngine::HISTORY_SIZE;
    for (int i = 0; i < n && !session.failed(); ++i) {
        std::string const& position = engine->m_history[i].position;
        if (position.empty())
            continue;  // nothing to learn, and it would never be found again
        bool const known = session.hasRow("select 1 from " + positions + " where game_var_id = ? and board_setup = ?",
                                          {variant, position});
        // A new position starts with this game's result: for result 1 the counters are 0, 1, 0. If
        // it occurs again later in the same game, the row is found and the update counts it once
        // more.
        if (!known)
            session.exec("insert into " + positions +
                             " (game_var_id, board_setup, xWin, oWin, nullGames) values (?, ?, ?, ?, ?)",
                         {variant, position, inc[0], inc[1], inc[2]});
        else
            session.exec("update " + positions + " set " + column + " = " + column +
                             " + 1 where game_var_id = ? and board_setup = ?",
                         {variant, position});
    }
}

}  // namespace

bool saveEndedGame(BaseGame const& game, GAME_RESULT result, int first, int second, WIN_PLAYER win)
{
    StoreSession session(false);
    if (!session) {
        logStoreFailure("saveEndedGame", "the database cannot be opened");
        return false;
    }
    // Asked before anything is written, so a second call for the same game counts nothing twice. 1
    // returns true as already done, -1 returns false.
    int const archived = isGameInArchive(game);
    if (archived != 0)
        return archived > 0;

    StoreTransaction tx(session);
    if (session.failed())
        return false;
    // Any result other than 0 or 1 is counted as a game without a winner.
    STONE const winner = result == 0 ? 0 : result == 1 ? 1 : 2;
    char const* x = "Man";
    char const* o = "Man";
    // Two persons are both "Man". As soon as one side is not a person, the person becomes "You":
    // kinds 0 and 1 give "You" against "Computer".
    if (first != 0 || second != 0) {
        x = first == 0 ? "You" : "Computer";
        o = second == 0 ? "You" : "Computer";
    }
    if (!saveGameInArchive(game, result, x, o, "my")) {
        // Marking the session failed, instead of returning, leads each failed step to the one
        // commit below, where the failure is logged and nothing is kept.
        session.setFailed();
    } else if (!updateGameSummary(game, winner, win)) {
        session.setFailed();
    } else if (game.m_bookSwitch != 0 && result >= 0 && result <= 2) {
        // Looked up again because neither step above hands its variant id back; by now the row
        // exists.
        int const variant = getGameVarId(GameVariant::of(game));
        if (variant)
            learnPositions(session, variant, result);
        else
            session.setFailed();
    }
    if (!tx.commit()) {
        logStoreFailure("saveEndedGame", "the finished game was not stored");
        return false;
    }
    return true;
}

bool readArchivedGame(int gameId, ArchivedGame& game)
{
    // Cleared first, so a failed read leaves no texts of an earlier game in the caller's object.
    game = ArchivedGame();
    StoreSession session(true);
    if (!session)
        return false;
    mylb::MyRecordset* rs = session.query("select game_code, moves, board_setup, game_setup from " +
                                              std::string(VW_GAME_ARCHVE) + " where game_id = ?",
                                          {gameId});
    if (!rs)
        return false;
    if (!rs->eof()) {
        game.gameCode = rs->getIntValue(0);
        game.moves = rs->getStrValue(1);
        game.setup = rs->getStrValue(2);
        game.comment = rs->getStrValue(3);
    }
    rs->close();
    // A missing row leaves the three texts empty as well, so this one test also covers an unknown
    // id.
    return !(game.moves.empty() && game.setup.empty() && game.comment.empty());
}

bool deleteGameFromArchive(int gameId)
{
    StoreSession session(false);
    if (!session)
        return false;
    bool const ok = write(session, "delete from " + kArchive + " where game_id = ?", {gameId});
    // A delete that matches no row still succeeds as a statement; only the change count tells that
    // a row went.
    return ok && session.db().changes() > 0;
}

bool loadGameFromArchive(int gameId)
{
    ArchivedGame archived;
    if (!readArchivedGame(gameId, archived) || archived.gameCode < 0)
        return false;
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame(archived.gameCode) : nullptr;
    // The replay works on the current game; the moves of another game would only be
    // rejected after its board had been cleared.
    if (!game || game != core->getGame())
        return false;
    XEngine& engine = core->m_engine;
    if (engine.isBusy())
        return false;
    // The old value is put back after the replay instead of a fixed true, so a caller that had
    // switched end handling off keeps it off.
    bool const endHandling = engine.m_endHandling;
    engine.m_endHandling = false;
    core->movesFromString(archived.moves, archived.setup, archived.comment, game->m_notation, true);
    engine.m_endHandling = endHandling;
    return true;
}

bool saveProblem(BaseGame const& game, char const* comment, int difficulty)
{
    XEngine* engine = XEngine::pMe;
    if (!engine || engine->isBusy())
        return false;
    // Comes before the side is read, so that the side to move is the one at the start. The moves
    // stay taken back even when storing fails further down. The side and count come from the
    // engine but the texts from the game passed in, so that must be the current game.
    engine->takeBackAll(false);
    STONE const side = engine->m_side;
    int const moveCount = engine->m_moveCount;

    VariantWrite w("saveProblem", game);
    if (!w) {
        if (w.lacksVariant())
            logStoreFailure("saveProblem", "no game variant");
        return false;
    }
    StoreSession& session = w.session();
    std::string const puzzles = TBL_GAME_PUZZLE;
    // As for the archive: the unique index lets rows with null texts through.
    if (session.hasRow("select 1 from " + puzzles + " where game_var_id = ? and moves is ? and board_setup is ?",
                       {w.variant(), text(game.m_moves), text(game.m_setup)})) {
        logStoreFailure("saveProblem", "the problem is stored already");
        return false;
    }
    int const id = nextId(session, puzzles, "problem_id");
    if (!id)
        return false;
    write(session,
          "insert into " + puzzles +
              " (problem_id, game_var_id, stone_to_move, moves, board_setup, comments, create_date,"
              " difficulty, movesToSolve) values (?, ?, ?, ?, ?, ?, datetime('now','localtime'), ?, ?)",
          {id, w.variant(), side, text(game.m_moves), text(game.m_setup), text(comment), difficulty, moveCount});
    return w.commit();
}

void getGameSummary(BaseGame const& game, GameSummary& summary)
{
    // Zeroed before any early return, so the caller never sees stale counters.
    summary = GameSummary();
    StoreSession session(true);
    if (!session)
        return;
    int const variant = getGameVarId(GameVariant::of(game));
    if (!variant)
        return;
    mylb::MyRecordset* rs =
        session.query("select nGames, xWin, oWin, cWin, mWin from " + kVar + " where game_var_id = ?", {variant});
    if (!rs)
        return;
    if (!rs->eof()) {
        summary.nGames = rs->getIntValue(0);
        summary.xWin = rs->getIntValue(1);
        summary.oWin = rs->getIntValue(2);
        summary.cWin = rs->getIntValue(3);
        summary.mWin = rs->getIntValue(4);
    }
    rs->close();
}

bool clearGameSummary(BaseGame const& game)
{
    StoreSession session(false);
    if (!session)
        return false;
    int const variant = getGameVarId(GameVariant::of(game));
    // Without a variant there is nothing to clear, which counts as success unless the lookup
    // itself failed.
    if (!variant)
        return !session.failed();
    return write(session,
                 "update " + kVar + " set nGames = 0, xWin = 0, oWin = 0, cWin = 0, mWin = 0 where game_var_id = ?",
                 {variant});
}

}  // namespace zu
