/*
 * Fills the table of quotations from a text file and reads it back by game code, by id or at
 * random. The id of a quotation is its line number in the file, and a "$" line sets the game code
 * for the lines after it. Loading comes first in each test that expects quotations, and a table
 * that already has rows is left as it is.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <cstdlib>
#include <set>

#include "storeFixture.h"

using mylb::MyQuote;

namespace {

class QuoteTest : public storetest::StoreTest {
protected:
    static std::string data(char const* name) { return std::string(ZUVEL_TEST_DATA) + "/store/" + name; }
};

}  // namespace

TEST_F(QuoteTest, FiveLineExample)
{
    ASSERT_TRUE(MyQuote::loadQuotesFromResource(data("quotes_five.txt").c_str()));
    // The ids 2, 4 and 5 have gaps because lines without a quotation use up a number too. Code 0
    // is stored as null, yet is asked for as 0 below.
    EXPECT_EQ(value("select group_concat(id || '|' || quote || '|' || ifnull(author, '<null>') || '|' ||"
                    " ifnull(game_code, '<null>') || '|' || language, ';') from (select * from tblQuotes order by id)"),
              "2|Q1|A1|<null>|en;4|Q2|<null>|1|en;5|Q3|<null>|1|en");
    // The count is of rows, so that size() promises only quotes that exist.
    EXPECT_EQ(MyQuote::_totalQuotes.load(), 3);
    EXPECT_EQ(MyQuote::size(), 3);
    EXPECT_EQ(MyQuote::count(), 3);

    MyQuote q;
    EXPECT_EQ(q.getTotalQuotes(0), 1);
    EXPECT_EQ(q.getTotalQuotes(1), 2);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(q.getQuotes(0));
        seen.insert(q.m_quote + "/" + q.m_author);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Q1/A1"}));
    seen.clear();
    // The fixed seed gives the same std::rand sequence on each run. Fifty even draws would miss
    // one of two quotations about once in 2^49 runs.
    std::srand(7);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(q.getQuotes(1));
        seen.insert(q.m_quote + "/" + q.m_author);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Q2/", "Q3/"}));
    q.m_quote = "kept";
    // Without a match getQuotes keeps the old text, while findQuote below empties both strings.
    EXPECT_FALSE(q.getQuotes(21));
    EXPECT_EQ(q.m_quote, "kept");

    std::string quote = "x", author = "y";
    mylb::findQuote(quote, author, 3);  // a "$" line
    EXPECT_EQ(quote, "");
    EXPECT_EQ(author, "");
    mylb::findQuote(quote, author, 2);
    EXPECT_EQ(quote + "/" + author, "Q1/A1");

    // A filled table is not filled again.
    EXPECT_TRUE(MyQuote::loadQuotesFromResource(data("quotes_repeat.txt").c_str()));
    EXPECT_EQ(MyQuote::count(), 3);
    EXPECT_FALSE(getXDB()->isConnected());
}

TEST_F(QuoteTest, RepeatedQuotationStopsTheFilling)
{
    EXPECT_FALSE(MyQuote::loadQuotesFromResource(data("quotes_repeat.txt").c_str()));
    // The rows before the repeated line stay, so a failed load can leave a partly filled table.
    EXPECT_EQ(value("select group_concat(quote, ',') from (select quote from tblQuotes order by id)"), "first,second");
    EXPECT_NE(logText().find("stopped at line 3"), std::string::npos) << logText();
}

TEST_F(QuoteTest, MissingFileAndEmptyStore)
{
    EXPECT_FALSE(MyQuote::loadQuotesFromResource(path("none.txt").c_str()));
    EXPECT_EQ(MyQuote::count(), 0);
    std::string quote = "x", author = "y";
    // Id 0 asks for a random quotation, and an empty table yields empty strings.
    mylb::findQuote(quote, author, 0);
    EXPECT_EQ(quote + author, "");
    MyQuote q;
    EXPECT_FALSE(q.getQuotes(0));
}

TEST_F(QuoteTest, ResourceLoadsWholeAndRandomQuoteIsNeverEmpty)
{
    // Count the quotation lines of the resource independently of the loader.
    QFile f(MyQuote::RESOURCE);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    int lines = 0;
    std::set<int> codes;
    int code = 0;
    std::map<int, int> perCode;
    QTextStream in(&f);
    while (!in.atEnd()) {
        QString const l = in.readLine().trimmed();
        if (l.isEmpty() || l.startsWith('#'))
            continue;
        if (l.startsWith('$')) {
            // "$21" gives 21, which holds until the next "$" line; quotations before the first one
            // count under 0.
            code = l.mid(1).toInt();
            continue;
        }
        ++lines;
        ++perCode[code];
    }
    ASSERT_TRUE(MyQuote::loadQuotesFromResource());
    // Equal counts also show that the resource repeats no quotation, since a repeat would have
    // stopped the loader.
    EXPECT_EQ(MyQuote::count(), lines);
    MyQuote q;
    for (int c : {0, 1, 21, 100}) {
        EXPECT_GE(perCode[c], 5) << c;
        EXPECT_EQ(q.getTotalQuotes(c), perCode[c]) << c;
    }
    std::srand(11);
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        std::string quote, author;
        mylb::findQuote(quote, author, 0);
        ASSERT_FALSE(quote.empty());
        seen.insert(quote);
    }
    // 300 draws give at most 300 different quotations, so this bound cannot hold once the resource
    // reaches 600 lines; raise the number of draws before then.
    EXPECT_GT(seen.size(), static_cast<std::size_t>(lines / 2));
    // Authors come whole, with no separator left over.
    std::string quote, author;
    // An author may have several quotations; taking the lowest id makes the choice the same each
    // time.
    int const franklin = intValue("select id from tblQuotes where author = 'Benjamin Franklin' order by id limit 1");
    mylb::findQuote(quote, author, franklin);
    EXPECT_EQ(author, "Benjamin Franklin");
    // The colon is looked for in the quotation itself, so this one must not contain any of its
    // own.
    EXPECT_EQ(quote.find(':'), std::string::npos);
}
