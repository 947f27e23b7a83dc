// Quotations shown by the main window and the chat companion, kept in tblQuotes and
// filled from the text resource ":/resources/quotes.txt".
//
// Resource format, one item a line (white space at both ends removed):
//   empty or "#..."   ignored
//   "$<code>"         the game code of the quotes that follow; "$" alone: no game code
//   "<text>:<author>" a quotation with its author; a line without ":" has no author
// A quote's id is its line number, counting every line from 1.
#pragma once

#include <atomic>
#include <string>

namespace mylb {

class MyQuote {
public:
    static constexpr char const* RESOURCE = ":/resources/quotes.txt";
    static constexpr int MAX_LINE = 511;  // bytes of a line that are read

    std::string m_quote;
    std::string m_author;

    // Rows of tblQuotes counted by size(); -1 until counted.
    static std::atomic<int> _totalQuotes;

    // Rows of tblQuotes; 0 when the store cannot be opened.
    static int count();
    // The counted rows (counted on first use).
    static int size();
    // Rows of the game code; for 0, rows without a game code.
    int getTotalQuotes(int gameCode);
    // A random quote of the game code (0: the quotes without one); false, fields
    // unchanged, when there is none or the store cannot be opened.
    bool getQuotes(int gameCode);

    // Fills an empty tblQuotes from the resource (or from the file at `path`). True when
    // the table holds quotes afterwards and the file was read to its end.
    static bool loadQuotesFromResource(char const* path = RESOURCE);
};

// The quote with that id; for id 0 a random one of the table. Empty texts when there is
// no such quote or the store cannot be opened.
void findQuote(std::string& quote, std::string& author, int id);

}  // namespace mylb
