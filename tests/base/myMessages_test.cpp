/*
 * Checks the message table, which ties each code to a key, an icon and sometimes a fixed text,
 * against the texts read from the XML resource. The lookups take three forms: the plain text of a
 * code, the text with up to three parts appended, and the text with its placeholder filled into a
 * buffer of the caller. The table and the loaded texts are static and shared by the tests, so a
 * test that needs texts calls loadMessages() itself and can run alone or in any order.
 * MessageParser is also run directly, into maps of the test's own, to pin how it picks keys.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/myMessages.h"

namespace {

// The codes whose key has no text and that carry no fixed text.
const std::set<int> kEmptyCodes = {MSG_GAME_BASHNI, MSG_GAME_BREAKTHRU, MSG_G_XXX, MSG_GAME_MATCH};

// Parses the resource into a fresh map, apart from the shared texts, so that a test can compare
// the two. The parser fills the map it was given by reference. A failed parse is reported with its
// line but does not stop the caller, which then gets the texts read so far.
std::map<std::string, std::string> parseResource()
{
    std::map<std::string, std::string> texts;
    QFile file(":/resources/strings.xml");
    MessageParser parser(texts);
    EXPECT_EQ(parser.parse(&file), 0) << parser.errorText() << " line " << parser.errorLine();
    return texts;
}

}  // namespace

TEST(MyMessages, FixedTextsNeedNoResource)
{
    // Before or after the resource is read, the level names are fixed texts.
    EXPECT_STREQ(mylb::getMessage(179), "Baby");
    // Checked before the load below, so the text just read can only have come from the table row
    // itself.
    EXPECT_TRUE(MyXMessage::_messages[179].hasFixedText());
    EXPECT_STREQ(mylb::getIcon(179), "n1.png");
    mylb::loadMessages();
    EXPECT_STREQ(mylb::getMessage(179, nullptr, nullptr, nullptr), "Baby");
}

TEST(MyMessages, CodesOutsideTheTableAreEmpty)
{
    mylb::loadMessages();
    // The last code is 309 (MSG_DECEMBER), so 310 is the first one past the end. The others probe
    // both sides, near and far.
    for (int code : {-1000, -1, 310, 311, 5000}) {
        EXPECT_STREQ(mylb::getMessage(code), "") << code;
        // An unknown code counts as an empty base text, and the parts are still joined to it.
        EXPECT_STREQ(mylb::getMessage(code, "a", "b", "c"), "abc") << code;
        EXPECT_STREQ(mylb::getIcon(code), "") << code;
        // Starts non-empty, so a call that returned the buffer untouched would fail the check.
        char buffer[16] = "x";
        EXPECT_STREQ(mylb::getMessage(buffer, sizeof buffer, code, 7), "") << code;
    }
    MyXMessage::add(310, "k", "i.png", "t");  // ignored
    // Index 310 can still be read after the ignored add, and its key stays empty.
    EXPECT_STREQ(MyXMessage::_messages[310].key(), "");
    EXPECT_STREQ(mylb::getMessage(310), "");
}

TEST(MyMessages, EveryCodeHasItsText)
{
    mylb::loadMessages();
    for (int code = 0; code < MSG_COUNT; ++code) {
        const std::string text = mylb::getMessage(code);
        // The codes in kEmptyCodes must give an empty text, so one that gains a text fails here
        // until it is taken out of the set.
        if (kEmptyCodes.count(code))
            EXPECT_EQ(text, "") << code << " " << MyXMessage::_messages[code].key();
        else
            EXPECT_FALSE(text.empty()) << code << " " << MyXMessage::_messages[code].key();
        // The entry's own getMessage() must agree with the lookup by code.
        EXPECT_STREQ(MyXMessage::_messages[code].getMessage(), text.c_str());
    }
}

TEST(MyMessages, TableRowsSitAtTheirCodes)
{
    // Only keys and icons are compared here, not texts, so loadMessages() is not called.
    mylb::loadXMessages();
    // The codes are plain numbers on purpose: a row inserted or dropped in the table shifts the
    // later ones, and the next sample after it no longer matches.
    const struct {
        int code;
        const char* key;
        const char* icon;
    } rows[] = {
        {0, "four_to_row_games", ""},
        {10, "app_name", "back.png"},
        {41, "game_checkers_2step", ""},
        {123, "game_chess", "chess.png"},
        {165, "g-xxx", ""},
        {179, "msg_level_0", "n1.png"},
        {195, "msg_level_16", "n17.png"},
        {236, "msg_rules", "book.png"},
        {278, "msg_undo", ""},
        {294, "msg_you_partner", "man_man.png"},
        {309, "msg_december", ""},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(MyXMessage::_messages[r.code].key(), r.key) << r.code;
        EXPECT_STREQ(mylb::getIcon(r.code), r.icon) << r.code;
    }
    // Ties the named constants to the numbers used in the rows above, for example MSG_LEVEL_0 to
    // 179, whose key is "msg_level_0".
    EXPECT_EQ(MSG_LEVEL_0, 179);
    EXPECT_EQ(MSG_GAME_CHESS, 123);
    EXPECT_EQ(MSG_DECEMBER, 309);
}

TEST(MyMessages, NamesLevelsAndMonths)
{
    mylb::loadMessages();
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {7, "Annexation"},
        {80, "Checkers"},
        {81, "Checkers"},
        {82, "Checkers Giveaway"},  // the give-away form of Checkers
        {40, "Giveaway"},           // the category beside "Hex checkers" and "Doublemove"
        {48, "Doublemove Brazilian Checkers"},
        {49, "Brazilian"},
        {44, "Brazilian Checkers"},
        {123, "Chess"},
        {171, "Blue and Gray"},
        {174, "Knight's Tour"},
        {203, "3 Musketeers"},
        {248, "Shogi"},
        {296, "Xiangqi"},
        {10, "Zuvel"},
        {21, "This is the start of the game"},
        {138, "Suggested move"},
        {280, "Wait"},
        {291, "Select an empty cell"},
        {136, "Desert"},
        {252, "Snow"},
        {287, "Wood"},
        {122, "Chess games"},
        {201, "Misc"},
        {277, "Unequal force"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(mylb::getMessage(c.code), c.text) << c.code;

    const char* levels[] = {"Baby",     "Beginner", "Freshman", "Amateur",      "Apprentice", "Intermediate",
                            "Advanced", "Skilled",  "Senior",   "Professional", "Master",     "Expert",
                            "Whiz",     "Guru",     "Genius",   "Magician",     "Impossible"};
    // The levels must have consecutive codes in rising order, from 179 for "Baby" to 179 + 16 =
    // 195 for "Impossible".
    for (int i = 0; i < 17; ++i)
        EXPECT_STREQ(mylb::getMessage(MSG_LEVEL_0 + i), levels[i]) << i;

    const QLocale english(QLocale::English);
    // The month codes must also be consecutive. Qt counts months from 1, hence m + 1 beside
    // MSG_JANUARY + m.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(QString::fromUtf8(mylb::getMessage(MSG_JANUARY + m)), english.monthName(m + 1)) << m;
}

TEST(MyMessages, PartsAreAppendedAndCutAt512)
{
    mylb::loadMessages();
    // Copied into a string, so the expected values below do not depend on what later calls do to
    // the returned pointer.
    const std::string base = mylb::getMessage(MSG_FIRST_PLAYER_WINNER);
    EXPECT_EQ(std::string(mylb::getMessage(MSG_DO_MOVE, ": ", "e2e4")), "Suggested move: e2e4");

    // 480 + 40 bytes and the final "c" make 521, so the result passes 512 whatever the length of
    // the base text.
    const std::string a(480, 'a'), b(40, 'b');
    const std::string joined = mylb::getMessage(MSG_FIRST_PLAYER_WINNER, a.c_str(), b.c_str(), "c");
    EXPECT_EQ(joined, (base + a + b + "c").substr(0, 512));

    // A multi-byte character is not split by the cut.
    const std::string pad(512 - base.size() - 1, 'p');
    // The base and the padding fill 511 bytes. The two-byte character would need 513, so it is
    // dropped whole and the result stays at 511 bytes.
    const std::string cut = mylb::getMessage(MSG_FIRST_PLAYER_WINNER, pad.c_str(), "\xc3\xa9");
    EXPECT_EQ(cut, base + pad);
}

TEST(MyMessages, PlaceholdersAreFilledIntoTheCallersBuffer)
{
    mylb::loadMessages();
    char buffer[50];
    // The value for the placeholder may be a number, as here, or a text, as in the next check.
    EXPECT_STREQ(mylb::getMessage(buffer, sizeof buffer, MSG_STRONGER_POSITION, 7), "7 has the stronger position");
    EXPECT_STREQ(mylb::getMessage(buffer, sizeof buffer, MSG_WILL_WIN, "White"), "White will win");
    EXPECT_STREQ(mylb::getMessage(buffer, sizeof buffer, MSG_HEX_X, 6), "Hexagon, side 6");

    char small[8];
    // Eight bytes leave room for seven characters and the terminator, so the text is cut after
    // "Black w".
    EXPECT_STREQ(mylb::getMessage(small, sizeof small, MSG_WILL_LOSE, "Black"), "Black w");

    // A part that holds its own placeholder grows with each pass, but stays bounded.
    EXPECT_LE(std::strlen(mylb::getMessage(buffer, sizeof buffer, MSG_WILL_WIN, "(0)(0)")), sizeof buffer - 1);
    // rfind with position 0 is a test for a prefix. It reads the buffer itself, which shows that
    // the filled text was written there.
    EXPECT_EQ(std::string(buffer).rfind("(0)(0)", 0), 0u);
}

TEST(MyMessages, EachThreadHasItsOwnPartsBuffer)
{
    mylb::loadMessages();
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread changes only its own element, so no lock is
    // needed.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            const std::string part = std::to_string(t);
            for (int i = 0; i < 2000; ++i) {
                // With a buffer shared between threads, another thread's number could appear here
                // before the comparison.
                const char* r = mylb::getMessage(MSG_DO_MOVE, ": ", part.c_str());
                if (std::string(r) != "Suggested move: " + part)
                    ++failures[t];
                // Mixes in other lookups while the parts are being joined. i % 400 also reaches
                // codes past 309, whose icon is an empty string, so reading its first character is
                // valid.
                if (mylb::getText("no_such_key")[0] != '\0' || mylb::getIcon(i % 400)[0] == '\x01')
                    ++failures[t];
            }
        });
    }
    // The counters may be read only after every thread has been joined.
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(failures[t], 0) << t;
}

TEST(MyMessages, ResourceHoldsEveryKeyWithRealText)
{
    // A second, direct parse shows which keys the resource really holds, while the table supplies
    // the keys it is expected to hold.
    const auto texts = parseResource();
    mylb::loadMessages();
    for (int code = 0; code < MSG_COUNT; ++code) {
        const MyXMessage& m = MyXMessage::_messages[code];
        if (kEmptyCodes.count(code))
            EXPECT_EQ(texts.count(m.key()), 0u) << m.key();
        else
            EXPECT_EQ(texts.count(m.key()), 1u) << m.key();
    }
    for (const auto& [key, text] : texts) {
        // The root's end stores the root's own text under the last key seen, as the parser test
        // below shows, so this entry may hold nothing but indentation.
        if (key == "notused")
            continue;
        EXPECT_FALSE(text.empty()) << key;
        // Fails for a leading space and also for a text made only of spaces, where the search
        // returns npos.
        EXPECT_EQ(text.find_first_not_of(' '), 0u) << key;
    }
    for (const char* page : {"about_text", "end_text", "end_solitaire_text", "chess_move", "chess_goal",
                             "xiangqi_history", "shogi_move", "checkers_goal", "bluegray_move", "grayblue_move"})
        EXPECT_NE(std::string(mylb::getText(page)), "") << page;
    EXPECT_STREQ(mylb::getText("no_such_key"), "");
}

TEST(MyMessages, ParserKeepsTheLastTextAndGivesTheRootsTextToTheLastKey)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/strings.xml").toStdString();
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<resources>\n"
               "  <string name=\"a\">first</string>\n"
               "  <string name=\"b\">(h1)Title(/h1)(p)x &amp; y</string>\n"
               "  <string name=\"a\">second</string>\n"
               "  <string id=\"c\">no name attribute</string>\n"
               "  <string name=\"notused\">own text</string>\n"
               "</resources>\n",
               f);
    // Must come before the parse, since the text may still sit in the stream's buffer until the
    // file is closed.
    std::fclose(f);
    std::map<std::string, std::string> texts;
    MessageParser parser(texts);
    EXPECT_EQ(parser.parse(path.c_str()), 0);
    // Expat turns the entity into "&", while the marks in round brackets pass through as ordinary
    // text.
    EXPECT_EQ(texts["b"], "(h1)Title(/h1)(p)x & y");
    // The later "a" replaced the first, and an element without a name attribute stores its
    // text under the last key seen.
    EXPECT_EQ(texts["a"], "no name attribute");
    // The root's end stores the root's own text (the indentation before its first child).
    EXPECT_EQ(texts["notused"], "  ");
    // Only the name attribute sets the key, so the id "c" never becomes one.
    EXPECT_EQ(texts.count("c"), 0u);

    // Keys are cut at 80 characters.
    std::map<std::string, std::string> longKeys;
    // A new parser and map, so no key from the document above can carry over.
    MessageParser p2(longKeys);
    const std::string key(100, 'k');
    EXPECT_EQ(p2.parseBuffer(("<string name=\"" + key + "\">t</string>").c_str()), 0);
    EXPECT_EQ(longKeys.count(key.substr(0, 80)), 1u);
}
