/*
 * Fills the quotation table from a line-based text file and hands out quotations, at random or by
 * id. The loader writes only into an empty table and sets the shared row count that size()
 * returns. The random lookups don't use that shared count: they count the rows afresh and turn a
 * random number into a row offset.
 */
#include "store/myQuote.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <cstdlib>
#include <cstring>

#include "base/myDB.h"
#include "base/myString.h"
#include "store/zuDB.h"

namespace mylb {

namespace {

char const* const kQuotes = "tblQuotes";

// The first `max` bytes of a UTF-8 text, not splitting a character.
std::string firstBytes(QByteArray const& line, std::size_t max)
{
    std::size_t n = static_cast<std::size_t>(line.size());
    if (n > max) {
        n = max;
        // line[n] is the first byte left out. While it is a UTF-8 continuation byte (binary
        // 10xxxxxx), the cut would fall inside a character, so it moves back. With max 511 and a
        // two-byte character at offsets 510 and 511, n drops to 510 and the whole character is
        // left out.
        while (n > 0 && (static_cast<unsigned char>(line[static_cast<int>(n)]) & 0xC0) == 0x80)
            --n;
    }
    return std::string(line.constData(), n);
}

// A game code of 0 stands for the quotes without one.
SQLValue codeValue(int gameCode) { return gameCode == 0 ? SQLValue() : SQLValue(gameCode); }

}  // namespace

std::atomic<int> MyQuote::_totalQuotes{-1};

int MyQuote::count()
{
    zu::StoreSession session(true);
    if (!session)
        return 0;
    return session.intField(std::string("select count(*) from ") + kQuotes, {}, 0);
}

int MyQuote::size()
{
    // A negative value means not counted yet, so an empty table, counted as 0, is not counted
    // again on each call.
    if (_totalQuotes.load() < 0)
        _totalQuotes = count();
    return _totalQuotes;
}

int MyQuote::getTotalQuotes(int gameCode)
{
    zu::StoreSession session(true);
    if (!session)
        return 0;
    // The comparison is "is" and not "=", because in SQL "= NULL" matches no row, and the quotes
    // without a game code would never be found.
    return session.intField(std::string("select count(*) from ") + kQuotes + " where game_code is ?",
                            {codeValue(gameCode)}, 0);
}

bool MyQuote::getQuotes(int gameCode)
{
    zu::StoreSession session(true);
    if (!session)
        return false;
    int const n = getTotalQuotes(gameCode);
    if (n <= 0)
        return false;
    // The remainder lies in 0 .. n - 1 and serves as a row offset: with 3 quotes it is 0, 1 or 2.
    // The check of n above also keeps the division from being by zero.
    int const r = std::rand() % n;
    MyRecordset* rs = session.query(std::string("select quote, author from ") + kQuotes +
                                        " where game_code is ? order by rowid limit 1 offset ?",
                                    {codeValue(gameCode), r});
    if (!rs)
        return false;
    // The count and this query are separate statements, so an empty result is still handled, and
    // the fields are then left alone.
    bool const found = !rs->eof();
    if (found) {
        m_quote = rs->getStrValue(0);
        m_author = rs->getStrValue(1);
    }
    rs->close();
    return found;
}

bool MyQuote::loadQuotesFromResource(char const* path)
{
    zu::StoreSession session(false);
    if (!session) {
        zu::logStoreFailure("loading the quotes", "the database cannot be opened");
        return false;
    }
    std::string const countSql = std::string("select count(*) from ") + kQuotes;
    // The default of -1 tells a failed count from an empty table, which gives 0; only the latter
    // may be filled.
    _totalQuotes = session.intField(countSql, {}, -1);
    if (_totalQuotes < 0) {
        // Not known to be empty (locked or broken): fill nothing.
        _totalQuotes = -1;
        zu::logStoreFailure("loading the quotes", "the quotes cannot be counted");
        return false;
    }
    // A filled table is left as it is and the file is not opened, so calling this at every start
    // adds nothing twice.
    if (_totalQuotes > 0)
        return true;

    QFile file(QString::fromUtf8(path ? path : RESOURCE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QString("Could not open file for read ") + file.fileName();
        zu::logStoreFailure("loading the quotes", (std::string("cannot read ") + (path ? path : RESOURCE)).c_str());
        return false;
    }

    QTextStream in(&file);
    in.setCodec("UTF-8");
    int lineNo = 0;
    bool haveCode = false;
    int gameCode = 0;
    bool complete = true;
    while (!in.atEnd()) {
        QString const raw = in.readLine();
        ++lineNo;
        std::string const line = trim(firstBytes(raw.toUtf8(), MAX_LINE));
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '$') {
            std::string const rest = trim(line.substr(1));
            // The previous code is dropped before the new one is parsed, so after a bare "$" or an
            // unreadable code the quotes that follow are stored without a code, not under the old
            // one.
            haveCode = false;
            if (!rest.empty()) {
                char* end = nullptr;
                long const code = std::strtol(rest.c_str(), &end, 10);
                // The whole rest of the line must be a number: "12" is taken, while "12a" stops
                // the conversion at "a" and is refused.
                if (end && *end == 0) {
                    haveCode = true;
                    gameCode = static_cast<int>(code);
                } else {
                    zu::logStoreFailure("loading the quotes",
                                        ("line " + std::to_string(lineNo) + ": no game code in " + line).c_str());
                }
            }
            continue;
        }
        // Only the first colon separates: "a:b:c" gives the quotation "a" and the author "b:c".
        // Without a colon the position is npos, and substr returns the whole line.
        std::size_t const colon = line.find(':');
        std::string const quote = line.substr(0, colon);
        if (quote.empty()) {
            zu::logStoreFailure("loading the quotes", ("line " + std::to_string(lineNo) + ": no quotation").c_str());
            continue;
        }
        // The statement grows with the parts the line has, and a column without a value is not
        // named at all. Columns, question marks and parameters must be extended together and in
        // the same order.
        std::string sql = std::string("insert into ") + kQuotes + " (id, quote";
        std::string values = "?, ?";
        SQLParams params{lineNo, quote};
        if (colon != std::string::npos) {
            sql += ", author";
            values += ", ?";
            params.push_back(SQLValue::textOrNull(line.substr(colon + 1)));
        }
        if (haveCode) {
            sql += ", game_code";
            values += ", ?";
            params.push_back(gameCode);
        }
        sql += ") values (" + values + ")";
        if (!session.exec(sql, params)) {
            // A refused quotation (a repeated one) ends the filling here.
            zu::logStoreFailure("loading the quotes", ("stopped at line " + std::to_string(lineNo)).c_str());
            complete = false;
            break;
        }
    }
    file.close();
    // Rows, not lines: size() reports what getQuotes and findQuote can give.
    _totalQuotes = session.intField(countSql, {}, 0);
    return complete && _totalQuotes > 0;
}

void findQuote(std::string& quote, std::string& author, int id)
{
    quote.clear();
    author.clear();
    zu::StoreSession session(true);
    if (!session)
        return;
    MyRecordset* rs = nullptr;
    if (id == 0) {
        // A random row of the table: ids follow line numbers and have gaps.
        int const n = session.intField(std::string("select count(*) from ") + kQuotes, {}, 0);
        if (n <= 0)
            return;
        // An offset reaches a row whatever its id is: with ids 3, 7 and 12, offset 1 gives the
        // quote with id 7.
        rs = session.query(std::string("select quote, author from ") + kQuotes + " order by id limit 1 offset ?",
                           {std::rand() % n});
    } else {
        rs = session.query(std::string("select quote, author from ") + kQuotes + " where id = ?", {id});
    }
    if (!rs)
        return;
    if (!rs->eof()) {
        quote = rs->getStrValue(0);
        author = rs->getStrValue(1);
    }
    rs->close();
}

}  // namespace mylb
