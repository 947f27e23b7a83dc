// The AIML interpreter: loading a set and the user's variables, pattern matching with that
// and topic, templates, and the chat engine answering through it first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/myAIML.h"
#include "chat/aimlParser.h"
#include "chat/mySourceFile.h"
#include "chat/myTalkEngine.h"
#include "chat/myTalkRule.h"
#include "chat/myWord.h"
#include "offensive.h"
#include "support/recordingAppl.h"
#include "support/testenv.h"

namespace {

// ZUVEL_TEST_DATA has to be a string literal, as it is joined to the rest of the path at compile
// time.
const QString kFixture = QStringLiteral(ZUVEL_TEST_DATA "/chat/aiml");
// The answer of getResponse when no category takes the line. The one below stands in for the
// answer of a reduction that is nested too deep.
const char* const kNoMatch = "Internal Error!";
const char* const kTooDeep = "Too much recursion (probable infinite loop)!";

class AimlTest : public ::testing::Test {
protected:
    // Writes a file of the test's folder and gives its path.
    QString file(const QString& name, const QByteArray& text)
    {
        // The name may hold folders, such as set/utils/vars.xml, so the path's folder is made
        // first. A second call with the same name replaces the text, as ListFailures does with
        // list.txt. The QFile closes when it goes out of scope, so the text is on disk by the time
        // the caller has the path.
        const QString path = m_dir.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    // The fixture set, copied into the test's folder (where the user's file is written).
    QString copyFixture()
    {
        // QFile::copy does not overwrite: a file of the same name that a test wrote earlier stays
        // as it is. Tests that want their own version write it after this call.
        for (const QString& name : QDir(kFixture).entryList(QDir::Files))
            QFile::copy(kFixture + "/" + name, m_dir.path() + "/" + name);
        return m_dir.path() + "/list.txt";
    }
    // A parser holding just these categories (the inside of an "aiml" element).
    std::unique_ptr<AIMLParser> categories(const QByteArray& xml)
    {
        // Goes through loadAiml and not init, so the parser starts without user variables, bot
        // variables or substitutions, and a test adds just those it needs. Each call writes c.aiml
        // anew.
        auto parser = std::make_unique<AIMLParser>(false);
        EXPECT_TRUE(parser->loadAiml(file("c.aiml", "<aiml>" + xml + "</aiml>")));
        return parser;
    }
    static std::string say(AIMLParser& parser, const char* line)
    {
        return parser.getResponse(QString::fromUtf8(line), false).toStdString();
    }

    // The XXXXXX part is replaced by a unique text and the folder is removed with the fixture, so
    // tests do not see each other's files.
    QTemporaryDir m_dir{zuvelTestHome() + "/aiml-XXXXXX"};
};

std::string cat(const char* pattern, const char* answer)
{
    // Both texts go in unescaped. That lets callers pass elements such as srai or star in the
    // answer, but a plain ampersand or opening angle bracket would have to be escaped by the
    // caller.
    return std::string("<category><pattern>") + pattern + "</pattern><template>" + answer + "</template></category>";
}

// An AIML file's text holding these categories.
QByteArray aiml(const std::string& categories) { return QByteArray::fromStdString("<aiml>" + categories + "</aiml>"); }

}  // namespace

TEST_F(AimlTest, MatchingOrder)
{
    struct Case {
        const char* name;
        std::string categories;
        std::vector<std::pair<const char*, const char*>> lines;  // in, expected answer
    };
    // The cases load these in differing orders, so that a pass shows the rank of the patterns and
    // not the order in the file. In the second case the star pattern is loaded ahead of the word
    // and the word still wins.
    const std::string hello_ = cat("HELLO _", "underscore");
    const std::string helloThere = cat("HELLO THERE", "word");
    const std::string helloStar = cat("HELLO *", "star");
    const std::string likeIt = "<category><pattern>YES</pattern><that>DO YOU LIKE IT</that><template>that</template>"
                               "</category>";
    // 300 times the word a, with no b at the end. Against the pattern with five wildcards and four
    // A words, trying each way to place the four would take roughly 300 million attempts, all
    // failing for want of the B. The matcher has to give up long before that and let the plain
    // wildcard answer.
    std::string longLine;
    for (int i = 0; i < 300; ++i)
        longLine += "a ";
    const Case cases[] = {
        {"_ before the word", hello_ + helloThere + helloStar, {{"hello there", "underscore"}}},
        {"the word before *", helloStar + helloThere, {{"hello there", "word"}}},
        {"_ takes more words", hello_ + helloThere + helloStar, {{"hello there you", "underscore"}}},
        {"* and never the shorter word", helloThere + helloStar, {{"Hello there you", "star"}}},
        {"* takes at least one word", helloStar, {{"hello", kNoMatch}}},
        {"a leading *", cat("* HELLO", "lead"), {{"well hello", "lead"}, {"hello", kNoMatch}}},
        {"backtracking past the first match", cat("* LIKE CATS", "cats"), {{"i like dogs like cats", "cats"}}},
        {"punctuation and case are not part of a word",
         cat("WHAT'S UP", "whats up") + cat("HELLO WORLD", "hw"),
         {{"What's up", "whats up"}, {"hello, World", "hw"}}},
        {"that: after the question",
         likeIt + cat("YES", "plain") + cat("ASK", "Well. Do you like it?"),
         {{"yes", "plain"}, {"ask", "Well. Do you like it?"}, {"yes", "that"}, {"yes", "plain"}}},
        {"the same pattern loaded later wins", cat("HI", "first") + cat("HI", "second"), {{"hi", "second"}}},
        {"no category", cat("HI", "hi"), {{"bye", kNoMatch}, {"hi. bye", kNoMatch}}},
        {"a long line against many wildcards ends",
         cat("* A * A * A * A * B", "b") + cat("*", "any"),
         {{longLine.c_str(), "any"}, {"x a y a z a w a v b", "b"}}},
    };
    for (const Case& c : cases) {
        // Each case needs its own parser, because the last answer carries over as the that of the
        // next line. In the case with the question, the first yes finds no that and is answered
        // plain, ask leaves the question behind, the next yes meets it, and its answer, the word
        // that, no longer fits for the last yes.
        auto parser = categories(QByteArray::fromStdString(c.categories));
        for (const auto& line : c.lines)
            EXPECT_EQ(say(*parser, line.first), line.second) << c.name << ": " << line.first;
    }
}

TEST_F(AimlTest, TopicsRankAboveThatAndPlainCategories)
{
    // In both pairs the topic category is loaded ahead of the plain one with the same pattern. By
    // the rule that the later one wins, the plain one would be picked, so football and the topic's
    // wildcard text can only come from the higher rank of the topic.
    auto parser = categories("<topic name='SPORTS'>" + QByteArray::fromStdString(cat("PLAY", "football")) + "</topic>" +
                             QByteArray::fromStdString(cat("PLAY", "anything")) + "<topic name='GAME *'>" +
                             QByteArray::fromStdString(cat("WHICH", "<topicstar/>")) + "</topic>" +
                             QByteArray::fromStdString(cat("WHICH", "none")));
    EXPECT_EQ(say(*parser, "play"), "anything") << "no topic set";
    parser->setUserVar("topic", "Sports");
    EXPECT_EQ(say(*parser, "play"), "football");
    // This topic fits GAME *, which has a category for WHICH but none for PLAY. So play falls back
    // to the plain category, while which is answered from the topic, with of go as the part the
    // wildcard took.
    parser->setUserVar("topic", "game of go");
    EXPECT_EQ(say(*parser, "play"), "anything");
    EXPECT_EQ(say(*parser, "which"), "of go");
    // The same pattern counts once for each topic, so PLAY and WHICH make four and neither
    // replaced its twin.
    EXPECT_EQ(parser->categoryCount(), 4);
}

TEST_F(AimlTest, WordWiseWildcardMatch)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
        QStringList captures;
    };
    // A wildcard takes as few words as it can and the last one takes the rest: two stars on x y z
    // give x and y z. With the pattern ending in you, the star has to grow past the first you,
    // since the match must reach the end of the text.
    const Case cases[] = {
        {"* a *", "b a c a d", true, {"b", "c a d"}},
        {"* a *", "a b c", true, {"", "b c"}},
        {"* a *", "a b", false, {}},
        {"* *", "x y z", true, {"x", "y z"}},
        {"*", "", false, {}},
        {"", "", true, {}},
        {"do you like *", "do you like it", true, {"it"}},
        {"* you", "do you know you", true, {"do you know"}},  // not only the first "you"
        {"HAPPY", "HAPPY", true, {}},
        {"HAPPY", "SAD", false, {}},
    };
    for (const Case& c : cases) {
        // The entry put in beforehand shows that exactMatch appends its captures and does not
        // clear the list. What the list holds after a failed match is left open, so callers should
        // not count on it.
        QStringList captured{"kept"};
        EXPECT_EQ(exactMatch(c.pattern, c.text, captured), c.matches) << c.pattern << " / " << c.text;
        if (c.matches) {
            EXPECT_EQ(captured, QStringList{"kept"} + c.captures) << c.pattern << " / " << c.text;
        }
    }
    // Underscore and star survive, as they are wildcards in patterns. Tab and newline are dropped
    // and not turned into blanks, which is why the last words run together as whatsup.
    QString text = "Hello, World_1 *\twhat's\nup";
    AIMLParser::normalizeString(text);
    EXPECT_EQ(text, "hello world_1 *whatsup");
}

TEST_F(AimlTest, StarCaptures)
{
    struct Case {
        const char* pattern;
        const char* templ;
        const char* input;
        const char* expected;
    };
    // Z * has one wildcard, so the star indexes 0, 2 and x name nothing and give empty text, not
    // an error. The first two cases show that a capture keeps the capitals as typed, though the
    // brackets around Mary Ann are gone.
    const Case cases[] = {
        {"MY NAME IS *", "<star/>", "My name is Alice", "Alice"},  // as typed
        {"MY NAME IS *", "<star/>", "my name is (Mary Ann)", "Mary Ann"},
        {"* A", "[<star/>]", "a a", "[a]"},
        {"* SAID *", "<star/>|<star index='2'/>", "I said you said no", "I|you said no"},
        {"_ IS *", "<star index='2'/>", "Chess is a game", "a game"},
        {"Z *", "[<star index='0'/><star index='2'/><star index='x'/>]", "z y", "[]"},
        {"X *", "<sr/>", "x y", "why"},
        {"Y", "why", "y", "why"},
    };
    // All patterns go into one parser because the X * case needs the Y category: its sr element
    // sends the captured y through matching again, which answers why.
    std::string all;
    for (const Case& c : cases)
        all += cat(c.pattern, c.templ);
    auto parser = categories(QByteArray::fromStdString(all));
    for (const Case& c : cases)
        EXPECT_EQ(say(*parser, c.input), c.expected) << c.pattern << " on " << c.input;

    auto that = categories("<category><pattern>YES</pattern><that>DO YOU LIKE *</that>"
                           "<template>You like <thatstar/> too.</template></category>" +
                           QByteArray::fromStdString(cat("ASK", "Do you like green tea?")));
    // Asked only for its effect. The answer becomes the stored that, do you like green tea, which
    // fits DO YOU LIKE * and leaves green tea for the thatstar element.
    say(*that, "ask");
    EXPECT_EQ(say(*that, "yes"), "You like green tea too.");
}

TEST_F(AimlTest, SraiChainsEndAtTheDepthLimit)
{
    // LEVEL1 .. LEVEL60: each one reduces to the next; LEVEL60 is the bottom.
    std::string chain;
    // Stops at 59, because each step names the next level and LEVEL60 has to be the one that ends
    // the chain.
    for (int i = 1; i < 60; ++i)
        chain +=
            cat(("LEVEL" + std::to_string(i)).c_str(), ("<srai>LEVEL" + std::to_string(i + 1) + "</srai>").c_str());
    chain += cat("LEVEL60", "bottom");
    chain += cat("LOOP", "<srai>LOOP</srai>");
    chain += cat("FAN", "<srai>FAN</srai><srai>FAN</srai>");
    chain += cat("OUTER", "[<srai>LOOP</srai>]");
    chain += cat("SHORT *", "<srai><star/></srai>");
    auto parser = categories(QByteArray::fromStdString(chain));
    struct Case {
        const char* input;
        std::string expected;
    };
    // In the outer case the message replaces the inner reduction alone and the brackets around it
    // stay. The short cases reduce to what the wildcard took: level58 reaches the bottom by way of
    // 59 and 60, while nothing has no category, so the no-match text becomes the whole answer.
    const Case cases[] = {
        {"level11", "bottom"},  // 49 nested calls
        {"level10", kTooDeep},  // the fiftieth answers with the message
        {"loop", kTooDeep},          {"outer", std::string("[") + kTooDeep + "]"},
        {"short level58", "bottom"}, {"short nothing", kNoMatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(say(*parser, c.input), c.expected) << c.input;
        // The cases share one parser, so a depth left over from loop would take room away from the
        // lines after it. It has to be back at 0 after a refused answer just as after a normal
        // one.
        EXPECT_EQ(parser->m_depth, 0) << c.input;
    }
    // Two reductions at every level would be 2^50 answers: the answer ends all the same.
    EXPECT_EQ(say(*parser, "fan"), AIMLParser::REFUSED);
    EXPECT_EQ(parser->m_depth, 0);
}

TEST_F(AimlTest, SetGetThinkAndTheHistories)
{
    // The lines sent below build on each other: variables, answers and inputs pile up in the one
    // parser. Adding or moving a line changes what the that and input elements find later.
    auto parser = categories(QByteArray::fromStdString(
        cat("SET", "[<set name='x'> hello </set>]") + cat("QUIET", "<think><set name='x'>quiet</set></think>") +
        cat("GET", "[<get name='x'/>][<get name='never'/>]") + cat("BOT", "<bot name='name'/>") +
        cat("THAT", "<that/>|<that index='2'/>|<that index='2,1'/>|<that index='0'/>") +
        cat("INPUT", "<input/>|<input index='2'/>") + cat("TWO", "First one. Second one!") +
        cat("CASE *", "<uppercase><star/></uppercase> <lowercase>ABC</lowercase>") +
        cat("MARKUP", "a<br/>b<system>rm x</system><html:b class='c'>x</html:b><b>plain</b><BR/>") +
        cat("PERSONS *", "<person><star/></person>|<person2/>|<gender/>") +
        "<category><pattern>EMPTY</pattern></category>"));
    parser->m_botVars["name"] = "Zuvel";
    // The set element answers its text with the blanks, while the stored value is trimmed, as the
    // next check shows.
    EXPECT_EQ(say(*parser, "set"), "[ hello ]");
    EXPECT_EQ(parser->userVar("x"), "hello");
    EXPECT_EQ(say(*parser, "quiet"), "");
    EXPECT_EQ(say(*parser, "get"), "[quiet][]");
    EXPECT_TRUE(parser->userVars().contains("never")) << "a variable read is added, empty";
    EXPECT_EQ(say(*parser, "bot"), "Zuvel");
    EXPECT_EQ(say(*parser, "two"), "First one. Second one!");
    // Counted back from the latest sentence: the bare element gives second one and index 2 gives
    // first one, both of the answer to two. The form 2,1 goes back one whole answer and gives
    // Zuvel from the bot line. Index 0 names nothing.
    EXPECT_EQ(say(*parser, "that"), "second one|first one|zuvel|");
    // The line being answered counts as the first input, so index 2 is the line before it.
    EXPECT_EQ(say(*parser, "input"), "input|that");
    EXPECT_EQ(say(*parser, "case MiXed"), "MIXED abc");
    // The system element gives nothing, so its command text does not show up in the answer, nor is
    // it run into it. The br element becomes a newline, and the two kinds of b element leave just
    // their text.
    EXPECT_EQ(say(*parser, "markup"), "a\nbxplain");
    // The empty person2 and gender elements work on the wildcard text by themselves. The last part
    // stays unchanged because the line holds no word that gender swaps.
    EXPECT_EQ(say(*parser, "persons I think my cat likes you"),
              "you think your cat likes me|he or she think his or her cat likes you|I think my cat likes you");
    EXPECT_EQ(say(*parser, "empty"), "");
    EXPECT_EQ(say(*parser, "?!"), "");
    EXPECT_EQ(say(*parser, "that"), "|||") << "an answer without sentences leaves no that";

    // Two sentences: answers joined by one space; the stored that is the last sentence.
    auto two = categories(
        QByteArray::fromStdString(cat("HELLO", "Hi!") + cat("HOW ARE YOU", "Fine, thanks.") + cat("*", "<that/>")));
    EXPECT_EQ(say(*two, "Hello. How are you?"), "Hi! Fine, thanks.");
    EXPECT_EQ(say(*two, "again"), "fine thanks");
}

TEST_F(AimlTest, PersonAndGenderSwaps)
{
    auto parser = categories(QByteArray::fromStdString(cat("P *", "<person/>") + cat("G *", "<gender/>") +
                                                       cat("C *", "<person>I said <star/></person>")));
    const std::pair<const char*, const char*> cases[] = {
        {"p I am sure you are right", "you are sure I am right"},
        {"p you like my game", "I like your game"},
        {"p give it to me myself", "give it to you yourself"},
        {"p are you there", "am I there"},
        {"g he gave her his book", "she gave his her book"},
        {"g she likes him", "he likes her"},
        {"c I won", "you said you won"},
        {"p think", "think"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(say(*parser, c.first), c.second) << c.first;
}

TEST_F(AimlTest, Conditions)
{
    auto parser = categories(QByteArray::fromStdString(
        cat("ONE", "[<condition name='mood' value='HAPPY'>glad</condition>]") +
        cat("ANY", "[<condition name='mood' value='*'>some</condition>]") +
        cat("TWO", "<condition name='x'><li value='A'>a</li><li value='B *'>b-star</li><li>other</li></condition>") +
        cat("THREE", "<condition><li name='x' value='A'>x is a</li><li name='y' value='B'>y is b</li></condition>") +
        cat("DEFAULT FIRST", "<condition name='x'><li>default</li><li value='A'>a</li></condition>")));
    struct Case {
        const char* mood;
        const char* x;
        const char* y;
        const char* input;
        const char* expected;
    };
    // The first li that fits wins, so DEFAULT FIRST answers default although a later li names the
    // value a. B * fits b c but not b alone, since the wildcard takes at least one word. The value
    // * likewise asks for a variable that is not empty, and where no li fits the element gives
    // nothing.
    const Case cases[] = {
        {"happy", "", "", "one", "[glad]"}, {"Happy", "", "", "one", "[glad]"},
        {"sad", "", "", "one", "[]"},       {"", "", "", "any", "[]"},
        {"tired", "", "", "any", "[some]"}, {"", "a", "", "two", "a"},
        {"", "b c", "", "two", "b-star"},   {"", "b", "", "two", "other"},
        {"", "a", "b", "three", "x is a"},  {"", "z", "b", "three", "y is b"},
        {"", "z", "z", "three", ""},        {"", "a", "", "default first", "default"},
    };
    for (const Case& c : cases) {
        // The parser is shared by the cases, so all three variables are written each time; a value
        // left from an earlier case could otherwise choose the li.
        parser->setUserVar("mood", c.mood);
        parser->setUserVar("x", c.x);
        parser->setUserVar("y", c.y);
        EXPECT_EQ(say(*parser, c.input), c.expected) << c.input << " mood=" << c.mood << " x=" << c.x;
    }
}

TEST_F(AimlTest, RandomIsSeeded)
{
    const QByteArray set = QByteArray::fromStdString(
        cat("PICK", "<random><li>red</li><li>green</li><li>blue</li></random>") + cat("NONE", "[<random/>]"));
    // A fresh parser for each draw makes the sequence depend on the seed alone. A random element
    // without any li gives empty text.
    auto draw = [&](unsigned seed) {
        auto parser = categories(set);
        parser->setRandomSeed(seed);
        std::vector<std::string> seen;
        for (int i = 0; i < 60; ++i)
            seen.push_back(say(*parser, "pick"));
        EXPECT_EQ(say(*parser, "none"), "[]");
        return seen;
    };
    const std::vector<std::string> first = draw(11);
    EXPECT_EQ(draw(11), first);
    // With 60 picks among three colours two equal sequences by chance are next to impossible, and
    // as the seeds are fixed the outcome does not vary from run to run.
    EXPECT_NE(draw(12), first);
    const std::set<std::string> kinds(first.begin(), first.end());
    EXPECT_EQ(kinds, (std::set<std::string>{"red", "green", "blue"}));
}

TEST_F(AimlTest, Substitutions)
{
    auto parser = categories(QByteArray::fromStdString(cat("I DO NOT KNOW", "no idea") + cat("WHAT IS UP", "the sky") +
                                                       cat("SMILE", "you smile") + cat("HELLO MISTER SMITH", "hi") +
                                                       cat("ECHO *", "<star/>")));
    ASSERT_TRUE(parser->loadSubstitutions(kFixture + "/substitutions.xml"));
    // The patterns hold the long forms only, so these lines match just because the substitutions
    // run before matching: don't becomes do not, what's becomes what is, and the smiley becomes a
    // word that has a category.
    const std::pair<const char*, const char*> cases[] = {
        {"I don't know", "no idea"}, {"I DON'T KNOW", "no idea"}, {"What's up?", "the sky"},
        {":-)", "you smile"},        {"hello Mr. Smith", "hi"},  // no sentence break after "Mr."
        {"echo one,two", "one two"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(say(*parser, c.first), c.second) << c.first;
    // The newest input stands first in the list.
    EXPECT_EQ(parser->m_inputList.first(), "echo one two") << "the input is kept after substitution";
    // In file order, one after the other; a pattern that is no regular expression is left out.
    ASSERT_TRUE(parser->loadSubstitutions(file("more.xml",
                                               "<substitutions>"
                                               "<substitution><old>(</old><new>x</new></substitution>"
                                               "<substitution><old>\\bcolor\\b</old><new>colour</new></substitution>"
                                               "<substitution><old>\\bcolour\\b</old><new>hue</new></substitution>"
                                               "</substitutions>")));
    // Loading adds to what is there: six from the fixture and two from this file. The lone bracket
    // is not counted, as it is no valid expression.
    EXPECT_EQ(parser->m_subOld.size(), 8);
    // The chain shows the order: color becomes colour by one entry, and the next one turns that
    // into hue. The other way round the answer would stop at colour.
    EXPECT_EQ(say(*parser, "echo color (x)"), "hue x");
    EXPECT_FALSE(parser->loadSubstitutions(m_dir.path() + "/missing.xml"));
}

TEST_F(AimlTest, LoadingFromTheListAndSavingTheUserVariables)
{
    const QString list = copyFixture();
    {
        AIMLParser parser(false);
        parser.init("", list.toStdString());
        ASSERT_TRUE(parser.m_loaded);
        EXPECT_EQ(QString::fromStdString(parser.m_varsFile), m_dir.path() + "/user.xml")
            << "saved to the first file of the section, though it does not exist yet";
        EXPECT_EQ(parser.userVar("language"), "Dutch") << "the later entry wins";
        EXPECT_EQ(parser.userVar("mood", nullptr), "");
        EXPECT_TRUE(parser.userVars().contains("mood"));
        EXPECT_EQ(parser.m_botVars.value("name"), "Zuvel");
        EXPECT_EQ(parser.m_subOld.size(), 6);
        EXPECT_GT(parser.categoryCount(), 20);
        // An ampersand and angle brackets in the value check that saving escapes them; otherwise
        // the saved file would no longer be well-formed.
        parser.setUserVar("name", "Alice & <Bob>");
        ASSERT_TRUE(parser.saveVars(QString::fromStdString(parser.m_varsFile)));
        // The second save is what fills the backup: user.xml then holds Carol, and user.xml.bak
        // keeps Alice from the save before.
        parser.setUserVar("name", "Carol");
        ASSERT_TRUE(parser.saveVars(QString::fromStdString(parser.m_varsFile)));
    }
    QFile saved(m_dir.path() + "/user.xml");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.startsWith("<vars>\n <set name=\"gender\">unknown</set>\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("<?xml"));
    EXPECT_TRUE(text.contains(" <set name=\"name\">Carol</set>\n"));
    QFile backup(m_dir.path() + "/user.xml.bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(backup.readAll().contains("<set name=\"name\">Alice &amp; &lt;Bob"));

    // The next run reads the user's file and not the defaults.
    file("defaults.xml", "<vars><set name='name'>Default</set><set name='extra'>x</set></vars>");
    // The defaults file has just been given a new name and an extra variable. As user.xml now
    // exists and comes first in its section, neither of the two may appear.
    AIMLParser next(false);
    next.init("", list.toStdString());
    EXPECT_TRUE(next.m_loaded);
    EXPECT_EQ(next.userVar("name"), "Carol");
    EXPECT_FALSE(next.userVars().contains("extra"));
}

TEST_F(AimlTest, ListFailures)
{
    struct Case {
        const char* name;
        QByteArray list;
        bool loaded;
    };
    // ok.xml has just to be well-formed to pass as a bots or substitutions file too. In bad.xml
    // the set element is not closed, so reading it fails.
    file("ok.xml", "<vars><set name='a'>1</set></vars>");
    file("bad.xml", "<vars><set name='a'>1</vars>");
    file("one.aiml", aiml(cat("HI", "hi")));
    // An AIML file that is missing does not fail the load, nor does a vars entry that cannot be
    // reached when a later one is read. A section of bot variables or substitutions that cannot be
    // read does fail it, even after the AIML files have been loaded.
    const Case cases[] = {
        {"all there", "[vars]\nok.xml\n[bots]\nok.xml\n[subs]\nok.xml\n[aiml]\none.aiml\nmissing.aiml\n", true},
        {"no readable user variables", "[vars]\nmissing.xml\nbad.xml\n[aiml]\none.aiml\n", false},
        {"bots missing after the AIML", "[vars]\nok.xml\n[aiml]\none.aiml\n[bots]\nmissing.xml\n", false},
        {"substitutions broken", "[vars]\nok.xml\n[subs]\nbad.xml\n", false},
        {"no items", "; nothing\n", false},
        {"a folder this run lacks", "[vars]\n${nowhere}/user.xml\nok.xml\n[aiml]\none.aiml\n", true},
    };
    for (const Case& c : cases) {
        // What one list loads would stay in the parser, so each case gets a new one.
        AIMLParser parser(false);
        parser.init("", file("list.txt", c.list).toStdString());
        EXPECT_EQ(bool(parser.m_loaded), c.loaded) << c.name;
    }
    AIMLParser parser(false);
    parser.init("", file("list.txt", "[aiml]\none.aiml\n[bots]\nmissing.xml\n").toStdString());
    EXPECT_EQ(parser.categoryCount(), 1) << "what was loaded stays";
    EXPECT_FALSE(AIMLParser(false).loadAIMLSetFromList((m_dir.path() + "/none.txt").toUtf8().constData()));
    EXPECT_FALSE(parser.loadAiml(file("broken.aiml", "<aiml><category>")));
    EXPECT_FALSE(parser.loadVars(m_dir.path() + "/missing.xml", false));
}

// A set's files stay in the list's folder: no AIML, variable or substitution file of another
// folder is read, and the person's variables are never written there.
TEST_F(AimlTest, TheListsFilesStayInItsFolder)
{
    QTemporaryDir outside(zuvelTestHome() + "/outside-XXXXXX");
    // ASSERT_TRUE returns from the function it stands in and so works only where nothing is
    // returned, as in this lambda. The file method of the fixture returns a path and has to make
    // do with EXPECT_TRUE.
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(outside.path() + "/v.xml", "<vars><set name='colour'>stolen</set></vars>");
    write(outside.path() + "/x.aiml", aiml(cat("SECRET", "from outside")));
    file("set/v.xml", "<vars><set name='colour'>own</set></vars>");
    file("set/in.aiml", aiml(cat("HELLO", "from inside")));
    // The link's own name lies in the set's folder and only its target lies outside, so looking at
    // the listed name is not enough to tell that it must be refused.
    ASSERT_TRUE(QFile::link(outside.path() + "/x.aiml", m_dir.path() + "/set/link.aiml"));
    const QString up = "../" + QDir(m_dir.path() + "/set").relativeFilePath(outside.path());
    AIMLParser parser(false);
    // Reading /dev/zero never comes to an end, so the load can return only if that entry is turned
    // down and not read to the end. The good files stand last, which shows that a refused entry
    // does not stop the ones after it.
    const QString list = "[vars]\n" + up + "/v.xml\nv.xml\n[aiml]\n" + up + "/x.aiml\nlink.aiml\n/dev/zero\nin.aiml\n";
    parser.init("", file("set/list.txt", list.toUtf8()).toStdString());
    EXPECT_TRUE(parser.m_loaded);
    EXPECT_EQ(parser.categoryCount(), 1);
    EXPECT_EQ(say(parser, "hello"), "from inside");
    EXPECT_EQ(parser.userVar("colour"), "own");
    EXPECT_EQ(QString::fromStdString(parser.m_varsFile), m_dir.path() + "/set/v.xml")
        << "the variables are saved in the list's folder only";
}

// Hostile sets end: files nested deeper than templates are, srai that grow their text, and
// answers that fan out are refused with an answer, and the next line is answered as ever.
TEST_F(AimlTest, DeepFilesAndGrowingAnswersAreRefused)
{
    // A reader that calls itself for each level could run out of stack at this depth. The nested
    // text is tried as a template and as a pattern, and both files have to be refused without
    // leaving a category behind.
    const int deep = 100000;
    QByteArray template_;
    for (int i = 0; i < deep; ++i)
        template_ += "<uppercase>";
    template_ += "x";
    for (int i = 0; i < deep; ++i)
        template_ += "</uppercase>";
    AIMLParser parser(false);
    EXPECT_FALSE(parser.loadAiml(file("deep.aiml", aiml(cat("DEEP", template_.constData())))));
    EXPECT_FALSE(parser.loadAiml(file("deep2.aiml", aiml(cat(template_.constData(), "x")))));
    EXPECT_EQ(parser.categoryCount(), 0);
    // As deep as a file may be: read and answered.
    QByteArray nested = "x";
    // The 4 leaves room for the elements around the nested ones, such as aiml, category and
    // template.
    for (int i = 0; i < AIMLParser::MAX_NESTING - 4; ++i)
        nested = "<uppercase>" + nested + "</uppercase>";
    // DUP * doubles its text with each reduction: x, then x x, then four, and after 20 steps over
    // a million words. The depth limit alone would not hold that, so the size of the answer needs
    // a limit as well. TEN grows in number instead, with five reductions at each level.
    ASSERT_TRUE(parser.loadAiml(file("ok.aiml", aiml(cat("NESTED", nested.constData()) +
                                                    cat("DUP *", "<srai>DUP <star/> <star/></srai>") +
                                                    cat("TEN", "<srai>TEN</srai><srai>TEN</srai><srai>TEN</srai>"
                                                               "<srai>TEN</srai><srai>TEN</srai>") +
                                                    cat("HI", "hello") + cat("*", "any")))));
    EXPECT_EQ(say(parser, "nested"), "X");
    EXPECT_EQ(say(parser, "dup x"), AIMLParser::REFUSED);
    EXPECT_EQ(parser.m_depth, 0);
    EXPECT_EQ(say(parser, "ten"), AIMLParser::REFUSED);
    // After two refused answers an ordinary line must work again, so nothing of the used-up
    // allowance may carry over.
    EXPECT_EQ(say(parser, "hi"), "hello");
    EXPECT_EQ(say(parser, ("hi. " + std::string(20000, 'a')).c_str()), "hello any")
        << "a long line: its beginning is answered";
}

TEST_F(AimlTest, LoadingFromAFolderLeavesTheWorkingFolder)
{
    const QString root = m_dir.path() + "/set";
    file("set/utils/vars.xml", "<vars><set name='colour'>red</set></vars>");
    file("set/utils/bot.xml", "<vars><set name='name'>Zuvel</set></vars>");
    file("set/utils/substitutions.xml", "<substitutions/>");
    // The same pattern stands in both files, which makes the load order visible: the later one
    // wins, so second means that b.aiml was read after A.aiml, although it was written to disk
    // first.
    file("set/aiml_set/English/b.aiml", aiml(cat("HI", "second")));
    file("set/aiml_set/English/A.aiml", aiml(cat("HI", "first")));
    const QString before = QDir::currentPath();
    AIMLParser parser(false);
    parser.init(root.toStdString(), "");
    EXPECT_TRUE(parser.m_loaded);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(say(parser, "hi"), "second") << "files in name order, ignoring case";
    EXPECT_EQ(parser.userVar("aimlpath"), root + "/aiml_set/English");
    EXPECT_EQ(QString::fromStdString(parser.m_varsFile), root + "/utils/vars.xml");

    AIMLParser noUtils(false);
    noUtils.init((m_dir.path() + "/nothing").toStdString(), "");
    EXPECT_FALSE(noUtils.m_loaded);
    // rmdir removes only an empty folder, so both files go first. The utils folder stays, which is
    // how the parser below can have its variables and still not count as loaded.
    QFile::remove(root + "/aiml_set/English/A.aiml");
    QFile::remove(root + "/aiml_set/English/b.aiml");
    QDir(root).rmdir("aiml_set/English");
    AIMLParser noSet(false);
    noSet.init(root.toStdString(), "");
    EXPECT_FALSE(noSet.m_loaded);
    EXPECT_EQ(noSet.userVar("colour"), "red") << "the utility files were read";
}

TEST_F(AimlTest, LearnReadsOnlyTheAimlFolder)
{
    const QString list = copyFixture();
    file("more.aiml", aiml(cat("LEARNED", "I learned it")));
    QTemporaryDir outside(zuvelTestHome() + "/outside-XXXXXX");
    const QString stranger = outside.path() + "/stranger.aiml";
    {
        // The block closes the file at its end, so the text is on disk before a template tries to
        // learn it.
        QFile f(stranger);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aiml(cat("STRANGER", "should not be here")));
    }
    QFile::link(stranger, m_dir.path() + "/link.aiml");
    // The names a template may hand to "learn"; only the last two lie in the AIML folder.
    const QString names[] = {stranger, "../" + QFileInfo(outside.path()).fileName() + "/stranger.aiml", "link.aiml",
                             "missing.aiml", "more.aiml"};
    QByteArray teach = "<aiml>";
    // Makes TEACH0 to TEACH4, each learning one of the names above. They have to be in a loaded
    // file, as learn works only from inside a template.
    for (int i = 0; i < 5; ++i)
        teach += QStringLiteral("<category><pattern>TEACH%1</pattern><template><learn>%2</learn>done</template>"
                                "</category>")
                     .arg(i)
                     .arg(names[i])
                     .toUtf8();
    file("teach.aiml", teach + "</aiml>");
    // Replaces the fixture's list, while the path in list stays the same. The catch-all file is
    // named so that an unknown line gets the refused text below and not the no-match message.
    file("list.txt", "[vars]\ndefaults.xml\n[aiml]\nteach.aiml\ncatchall.aiml\n");

    AIMLParser parser(false);
    parser.init("", list.toStdString());
    ASSERT_TRUE(parser.m_loaded);
    const QString before = QDir::currentPath();
    const std::string refused = "I do not know much about that yet.";
    // One probe for each teach line. The fourth asks for learned after the missing file was named,
    // which shows that the category was unknown until more.aiml is read in the fifth round.
    const std::pair<const char*, std::string> probes[] = {{"stranger", refused},
                                                          {"stranger", refused},
                                                          {"stranger", refused},
                                                          {"learned", refused},
                                                          {"learned", "I learned it"}};
    for (int i = 0; i < 5; ++i) {
        // The template answers done whether or not the file was read, so this alone proves
        // nothing; the probe that follows tells whether the category arrived.
        EXPECT_EQ(say(parser, ("teach" + std::to_string(i)).c_str()), "done") << names[i].toStdString();
        EXPECT_EQ(say(parser, probes[i].first), probes[i].second) << names[i].toStdString();
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

// ---------------------------------------------------------------------------------------
// The chat engine through the interpreter

namespace {

// Sends lines through MyTalkEngine::me, the one engine of the whole program. State that a test
// leaves in it would reach the next, so SetUp empties it and connects the interpreter, and
// TearDown empties it again.
class AimlChatTest : public AimlTest {
protected:
    void SetUp() override
    {
        mylb::MyTalkEngine& e = mylb::MyTalkEngine::me;
        e.clear();
        // These three members are how the engine reaches the interpreter: for answers, for the
        // user's name and for the greeting at the start. A test that calls the engine without them
        // would not touch AIML at all.
        e.m_aimlAnswer = mylb::aimlProcess;
        e.m_setUserName = mylb::aimlSetUserName;
        e.m_aimlSignon = mylb::aimlSignon;
        e.m_nameKnown = false;
        e.m_listFile.clear();
        // A fixed seed keeps answers that are picked at random the same on each run.
        mylb::setTalkSeed(3);
    }
    void TearDown() override
    {
        mylb::MyTalkEngine& e = mylb::MyTalkEngine::me;
        m_holder.reset();
        e.m_nameKnown = true;
        e.m_ready = false;
        e.clear();
    }
    static std::string process(const char* line)
    {
        std::stringstream out;
        mylb::MyTalkEngine::me.process(out, line);
        return out.str();
    }

    // Made empty with each fixture: a test names its list file before the first line goes to the
    // engine. Replacing the holder stands for a new run of the program.
    std::unique_ptr<mylb::MyAIML> m_holder = std::make_unique<mylb::MyAIML>();
};

}  // namespace

TEST_F(AimlChatTest, ATwentyLineConversation)
{
    m_holder->m_listFile = copyFixture().toStdString();
    // With this false, the first line would be taken as the answer to the question for the name.
    mylb::MyTalkEngine::me.m_nameKnown = true;
    // One conversation in which each line may lean on earlier ones. The first Yes follows the
    // question about playing chess and meets it as its that; the second follows a statement and
    // gets Yes what. The same question, What do you like, is answered by topic, first sports and
    // then games, and the name from the second line returns in Hi, Alice.
    const std::pair<const char*, const char*> lines[] = {
        {"Hello", "Hi! What is your name?"},
        {"My name is Alice", "Nice to meet you, Alice."},
        {"2+3", "5"},
        {"Do you like chess?", "Yes. Do you play chess?"},
        {"Yes", "Great, then we can play a game."},
        {"Yes", "Yes what?"},
        {"Let us talk about sports.", "All right, sports it is."},
        {"What do you like?", "I like a good game of football."},
        {"Let us talk about games", "All right, games it is."},
        {"What do you like?", "I like chess best."},
        {"Hi", "Hi, Alice!"},
        {"I'm happy", "Good to hear that you are happy."},
        {"How am I?", "You said you were happy."},
        {"I think you are clever", "You think I am clever?"},
        {"What did I say?", "You said: I think you are clever"},
        {"My favourite colour is b&w", "b&amp;w is a fine colour."},
        {"What is my favourite colour?", "Your favourite colour is b&amp;w."},
        {"Hello. How are you?", "Hi, Alice! I am fine, thank you."},
        {"Tell me about quantum frogs", "I do not know much about that yet."},
        {"What is my name?", "Your name is Alice."},
    };
    for (const auto& line : lines)
        EXPECT_EQ(process(line.first), line.second) << line.first;
    // Markup the person types comes back as text, never as markup.
    EXPECT_EQ(process("My favourite colour is a <b>red</b> one"), "a b&gt;red&lt;/b one is a fine colour.");
    ASSERT_NE(mylb::aimlInterpreter(), nullptr);
    EXPECT_TRUE(mylb::MyTalkEngine::me.m_ready);
}

// A user's set says the name the user gave through the "name" variable; its text is
// answered as written, a "$user_name" in it too.
TEST_F(AimlChatTest, AUsersSetSaysTheUsersNameThroughTheNameVariable)
{
    file("u.aiml", "<aiml><category><pattern>WHO AM I</pattern><template>You are $user_name.</template></category>"
                   "<category><pattern>MY NAME</pattern><template>You are <get name=\"name\"/>.</template></category>"
                   "<category><pattern>FAN</pattern><template><srai>FAN</srai><srai>FAN</srai></template></category>"
                   "</aiml>");
    const QString list = copyFixture();
    {
        QFile f(list);
        // Append keeps the fixture's own entries, which are still needed: its categories take the
        // line My name is Alice below.
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("u.aiml\n");  // in the list's last section, "aiml"
    }
    m_holder->m_listFile = list.toStdString();
    mylb::MyTalkEngine::me.m_nameKnown = true;
    EXPECT_EQ(process("who am i"), "You are $user_name.") << "no name known yet";
    // The answer does not matter here. The line stores the name in the variable that the get
    // element of MY NAME reads, while the text with the dollar sign stays as it was written.
    process("My name is Alice");
    EXPECT_EQ(process("my name"), "You are Alice.");
    EXPECT_EQ(process("who am i"), "You are $user_name.") << "no placeholder of its own";
    EXPECT_EQ(process("fan"), AIMLParser::REFUSED);
}

// The program's own set, through the chat engine as the window uses it.
TEST_F(AimlChatTest, TheShippedSetHoldsAConversation)
{
    // The :/ prefix names a Qt resource built into the program, so this reads the set that ships
    // and no file of the test folder.
    m_holder->m_listFile = ":/resources/talk.txt";
    mylb::MyTalkEngine& e = mylb::MyTalkEngine::me;
    e.m_listFile = m_holder->m_listFile;
    e.m_nameKnown = true;
    // Each answer begins with the text given.
    const std::pair<const char*, const char*> lines[] = {
        {"My name is Alice", "Nice to meet you, Alice. Is this your first time with Zuvel?"},
        {"yes", "Welcome, Alice! Type a game's name to start it"},
        {"What is my name?", "Your name is Alice."},
        {"what's xiangqi?", "Xiangqi is Chinese chess."},
        {"yes", "Red moves first."},
        {"how does the knight move", "The xiangqi horse moves one point straight"},
        {"How do I take back a move?", "Type back, or use Prev in the Game menu"},
        {"What is your favourite game?", ""},
        {"reversi", "A fine choice! I will remember that you like Othello."},
        {"what is my favourite game", "You told me it is Othello."},
        {"Call me Bob", "Nice to meet you, Bob."},
        {"no", "Welcome back, Bob. Which game shall it be today?"},
        {"what is my name", "Your name is Bob."},
        {"what is castling", "Castling moves the king two squares towards a rook"},
        {"can you play poker", "No, I am sorry. Poker is a card game."},
        {"I am 12 years old", "Thank you. 12 is a fine age to learn a new game."},
        {"how old am I", "You told me you are 12."},
        {"how does a lance move", "The shogi lance moves any distance straight forward"},
        {"what is a double three", "In Renju Black may not make two threes at once"},
        {"forget my name", "All right, I have forgotten it."},
    };
    for (const auto& line : lines) {
        const std::string answer = process(line.first);
        // Searching backwards from position 0 can find a match at the front only, so this asks
        // whether the answer begins with the text. An empty text is found there in any answer.
        EXPECT_EQ(answer.rfind(line.second, 0), 0u) << line.first << " -> " << answer;
    }
    ASSERT_NE(mylb::aimlInterpreter(), nullptr);
    EXPECT_TRUE(mylb::aimlInterpreter()->m_loaded);
}

// Fifty common first names, many of them ordinary words too, as the answer to the
// companion's question for the name and later.
TEST_F(AimlChatTest, NamesAreGreetedNeverDefined)
{
    static const char* const names[] = {
        "Tom",   "Jack",   "Mark",  "Dick",    "Bill",    "Will",   "Rose",   "Frank",  "Grace", "Bob",
        "Pat",   "Sue",    "Ray",   "Joy",     "Hope",    "Harry",  "Peter",  "John",   "Mike",  "Nick",
        "Max",   "Ed",     "Randy", "Bobby",   "Billy",   "Terry",  "Carol",  "Heather", "Ruby", "Robin",
        "April", "June",   "Dawn",  "Faith",   "Holly",   "Ivy",    "Lily",   "Pearl",  "Daisy", "Amber",
        "Mary",  "James",  "Linda", "Michael", "Barbara", "Robert", "Sarah",  "David",  "Emma",  "Noah",
    };
    m_holder->m_listFile = ":/resources/talk.txt";
    mylb::MyTalkEngine& e = mylb::MyTalkEngine::me;
    e.m_listFile = m_holder->m_listFile;
    mylb::MyWord::load(":/resources/words.txt");
    ASSERT_TRUE(e.waitLoaded(10000));
    // Gives empty text for a word that the lexicon does not hold; the check at the end of the loop
    // relies on that.
    auto definitionOf = [](const std::string& word) {
        std::stringstream d;
        if (const mylb::MyWord* w = mylb::MyWord::find(word))
            w->allDefinitions(d);
        return d.str();
    };
    for (const char* name : names) {
        const std::string lower = QString::fromLatin1(name).toLower().toStdString();
        // Built from the name with its capital, so a name typed in small letters must come back
        // capitalised.
        const std::string greeting = std::string("Nice to meet you, ") + name;
        const std::string definition = definitionOf(lower);
        // Three ways to answer the question for the name: in small letters, as written, and in a
        // full sentence. The flag is reset for each, as it would otherwise be set after the first.
        for (const std::string& line : {lower, std::string(name), "My name is " + lower}) {
            e.m_nameKnown = false;  // the first line after the question for the name
            const std::string answer = process(line.c_str());
            EXPECT_EQ(answer.rfind(greeting, 0), 0u) << line << " -> " << answer;
            EXPECT_FALSE(carriesOffensiveMarker(answer)) << answer;
        }
        EXPECT_EQ(process("What is my name?"), std::string("Your name is ") + name + ".");
        for (const std::string& line : {"call me " + lower, std::string("I am ") + name}) {
            const std::string answer = process(line.c_str());
            EXPECT_EQ(answer.rfind(greeting, 0), 0u) << line << " -> " << answer;
        }
        // Puts a plain statement between the greeting, which may end in a question, and the name
        // alone, so that the name is not read as the reply to that question.
        process("What is my name?");
        // Later, the name alone is a name still, not a sense of the word.
        const std::string alone = process(lower.c_str());
        EXPECT_EQ(alone, std::string("Hello, ") + name + ".") << lower;
        // Empty text is found in any string, so the search would report a definition for words the
        // lexicon lacks; those are let through first.
        EXPECT_TRUE(definition.empty() || alone.find(definition) == std::string::npos) << alone;
    }
    // A first line that is no name is answered as any other; the name known before stays.
    e.m_nameKnown = false;
    // Noah is the last name in the list, so it is the one stored. Resetting m_nameKnown does not
    // erase the variable itself.
    EXPECT_EQ(process("What is my name?"), "Your name is Noah.");
    EXPECT_EQ(process("My name is not Noah").rfind("Sorry about that.", 0), 0u);
}

// Everything the companion can say comes from the AIML set, the rule files and the lexicon;
// none of it insults.
TEST(ShippedChatContent, SaysNothingOffensive)
{
    int files = 0;
    for (const char* folder : {":/resources/aiml", ":/resources/talk"})
        for (const QString& name : QDir(QString::fromLatin1(folder)).entryList(QDir::Files)) {
            QFile f(QString::fromLatin1(folder) + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            int lineNo = 0;
            // Checked line by line so that a failure can name the file and the line.
            for (const QByteArray& line : f.readAll().split('\n')) {
                ++lineNo;
                EXPECT_FALSE(carriesOffensiveMarker(line.toStdString()))
                    << name.toStdString() << ":" << lineNo << ": " << line.toStdString();
            }
            ++files;
        }
    // Without a lower bound the test would pass with nothing read, for instance after a resource
    // folder was renamed, since listing a folder that does not exist gives no names.
    EXPECT_GE(files, 10);
}

TEST_F(AimlChatTest, SignOnAndTheNameLine)
{
    const QString list = copyFixture();
    m_holder->m_listFile = list.toStdString();
    mylb::MyTalkEngine& e = mylb::MyTalkEngine::me;
    ASSERT_TRUE(e.signon());
    EXPECT_EQ(e.m_answer, "<br>What is your name?<br>");
    EXPECT_FALSE(e.m_nameKnown);
    process("Ann");  // taken as the name; the rule set (none here) answers it
    EXPECT_TRUE(e.m_nameKnown);
    EXPECT_EQ(process("What is my name?"), "Your name is Ann.");
    AIMLParser* parser = mylb::aimlInterpreter();
    // Writes the name to the user's file, which is the only way it can reach the new interpreter
    // below.
    ASSERT_TRUE(parser->saveVars(QString::fromStdString(parser->m_varsFile)));

    // A new run knows the name: the sign-on greets.
    m_holder = std::make_unique<mylb::MyAIML>();
    // The new holder was made before the old one was deleted, so both existed for a moment. The
    // same list file leads it to the variables just saved.
    m_holder->m_listFile = list.toStdString();
    e.m_nameKnown = false;
    std::set<std::string> greetings;
    for (int i = 0; i < 40; ++i) {
        // signon sets the flag when it greets and declines while the flag is set, as the last
        // check shows, so it has to be cleared for each round.
        e.m_nameKnown = false;
        ASSERT_TRUE(e.signon());
        EXPECT_TRUE(e.m_nameKnown);
        // Four characters are enough to tell the greetings apart. Four of the beginnings are named
        // in the check, and the size makes sure that there is exactly one more.
        greetings.insert(e.m_answer.substr(0, 4));
    }
    EXPECT_TRUE(greetings.count("Hi A") && greetings.count("Hey ") && greetings.count("How ") &&
                greetings.count("Hell") && greetings.size() == 5u)
        << greetings.size();
    EXPECT_FALSE(e.signon()) << "the name is known";
}

TEST_F(AimlChatTest, WithoutALoadedSetTheRulesAnswer)
{
    // The list has a rules section and no AIML, so the interpreter exists but never counts as
    // loaded, and the engine turns to the rules for the answer.
    m_holder->m_listFile = file("list.txt", "[rules]\nr.txt\n").toStdString();
    file("r.txt", "[CATEGORY]\nK:hello\nR:rule answer\n#\n");
    mylb::MyTalkEngine& e = mylb::MyTalkEngine::me;
    e.m_nameKnown = true;
    e.m_listFile = m_holder->m_listFile;
    // The rules are loaded apart from the call that asks, so without the wait the first line could
    // come too early.
    ASSERT_TRUE(e.waitLoaded(10000));
    EXPECT_EQ(process("hello"), "rule answer");
    ASSERT_NE(mylb::aimlInterpreter(), nullptr);
    EXPECT_FALSE(mylb::aimlInterpreter()->m_loaded);
    // A set without a catch-all: what it does not take goes to the rules too.
    m_holder = std::make_unique<mylb::MyAIML>();
    file("one.aiml", aiml(cat("HI", "aiml hi") + cat("BR", "a<br/>b <html:i>c</html:i>")));
    file("v.xml", "<vars/>");
    // Only the new holder gets this list; the engine keeps the rules it has read from list.txt.
    // That is why hi is answered by AIML, while hello, for which the set has no category, still
    // gets the rule answer.
    m_holder->m_listFile = file("aiml.txt", "[vars]\nv.xml\n[aiml]\none.aiml\n").toStdString();
    EXPECT_EQ(process("hi"), "aiml hi");
    EXPECT_EQ(process("hello"), "rule answer");
    EXPECT_EQ(process("br"), "a<br>b c") << "rich text: a line break, the markup element's text";
}

// ---------------------------------------------------------------------------------------
// Loading on the loading thread

namespace {

// A set of `files` AIML files of 40 categories each, listed after the variable files.
QString bigSet(const QString& folder, int files)
{
    QByteArray list = "[vars]\nv.xml\n[aiml]\n";
    QFile v(folder + "/v.xml");
    v.open(QIODevice::WriteOnly);
    // The value FromFile lets a test tell a variable read from the file from one that was set
    // while the load was running.
    v.write("<vars><set name='name'>FromFile</set><set name='gender'>FromFile</set></vars>");
    for (int f = 0; f < files; ++f) {
        QByteArray xml = "<aiml>";
        // File and category number make each pattern unique, so no category replaces another and
        // the count of a parser is 40 for each file read.
        for (int c = 0; c < 40; ++c)
            xml += QByteArray::fromStdString(
                cat(("WORD" + std::to_string(f) + " NUMBER" + std::to_string(c) + " *").c_str(), "x <star/>"));
        xml += "</aiml>";
        const QString name = QStringLiteral("f%1.aiml").arg(f);
        QFile a(folder + "/" + name);
        a.open(QIODevice::WriteOnly);
        a.write(xml);
        list += name.toUtf8() + "\n";
    }
    // This file and v.xml close when the function returns, so the set is complete on disk only for
    // the caller.
    QFile l(folder + "/big.txt");
    l.open(QIODevice::WriteOnly);
    l.write(list);
    return folder + "/big.txt";
}

}  // namespace

TEST_F(AimlTest, TheLoadingThreadStopsAtExitBetweenFiles)
{
    const QString list = bigSet(m_dir.path(), 200);
    // Atomic, because the loading thread counts up while the test reads the value from its own
    // thread.
    std::atomic<int> files{0};
    QSemaphore reachedTen;
    auto appl = std::make_unique<RecordingAppl>();
    appl->prepareFolders();
    appl->m_aiml.m_listFile = list.toStdString();
    // The signal is connected before the parser is handed over, so the count includes the first
    // file.
    appl->parserFactory = [&]() -> AIMLParser* {
        auto* parser = new AIMLParser(false);
        // A direct connection runs the lambda in the thread that emits the signal, here the
        // loading thread. That is what makes the sleep below slow down the load itself.
        QObject::connect(
            parser, &AIMLParser::aboutToLoadAIMLFile, parser,
            [&](const QString&) {
                if (++files == 10)
                    reachedTen.release();
                // 300 microseconds for each file: after the tenth, the files still to come take at
                // least 57 milliseconds, which leaves onExit time to stop the load before the end.
                QThread::usleep(300);
            },
            Qt::DirectConnection);
        return parser;
    };
    // The engine may still be ready from an earlier test, which would make the check after the
    // exit meaningless.
    mylb::MyTalkEngine::me.m_ready = false;
    appl->onStart();
    // The time limit turns a load that never gets going into a failed test instead of one that
    // hangs.
    ASSERT_TRUE(reachedTen.tryAcquire(1, 20000));
    AIMLParser* parser = appl->m_aiml.m_parser.load();
    ASSERT_NE(parser, nullptr);
    // While it loads, the GUI thread gets no answer and its name waits for the load.
    std::stringstream out;
    EXPECT_FALSE(mylb::aimlProcess(out, "hello"));
    appl->onExit();  // stops the load, does not save
    EXPECT_TRUE(MyAimlThread::me().isFinished());
    // The thread has ended at this point, so the count no longer changes, nor does the parser that
    // the checks below read.
    EXPECT_LT(files.load(), 200);
    EXPECT_TRUE(parser->m_loaded) << "the user's variables had been read: a partial set counts";
    EXPECT_FALSE(mylb::MyTalkEngine::me.m_ready);
    // Saving over a file that exists leaves a copy with this ending, so its absence shows that
    // nothing was saved.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/v.xml.bak"));
    EXPECT_EQ(parser->categoryCount() % 40, 0) << "whole files only";
    appl.reset();  // the holder deletes the interpreter
}

TEST_F(AimlTest, ANameSetDuringTheLoadWinsOverTheFile)
{
    const QString list = bigSet(m_dir.path(), 3);
    // An AIML file stands ahead of the variables on purpose: the load can be held at f0.aiml, when
    // v.xml has not been read yet. f2.aiml is not listed, hence the 80 categories at the end.
    file("first.txt", "[aiml]\nf0.aiml\n[vars]\nv.xml\n[aiml]\nf1.aiml\n");
    AIMLParser parser(false);
    // Two semaphores make the order certain without any sleeping. The loader reports through
    // inLoad that it has reached f0.aiml and then waits for nameSet, which the test gives once it
    // has set the name.
    QSemaphore inLoad;
    QSemaphore nameSet;
    QObject::connect(
        &parser, &AIMLParser::aboutToLoadAIMLFile, &parser,
        [&](const QString& name) {
            if (name.endsWith("f0.aiml")) {
                inLoad.release();
                nameSet.acquire();
            }
        },
        Qt::DirectConnection);
    parser.setUserVar("gender", "Early");  // before the load has begun
    std::thread loader([&] { parser.init("", (m_dir.path() + "/first.txt").toStdString()); });
    inLoad.acquire();
    // Between the start of the thread and join the checks must not leave the test: an ASSERT that
    // returned early would destroy a thread that can still be joined, and that ends the whole
    // program.
    EXPECT_TRUE(parser.isLoading());
    parser.setUserVar("name", "Typed");
    nameSet.release();
    EXPECT_TRUE(parser.waitLoaded(20000));
    loader.join();
    EXPECT_TRUE(parser.m_loaded);
    // v.xml was read after both values were set and holds FromFile for each, so the load must have
    // left them alone.
    EXPECT_EQ(parser.userVar("name"), "Typed");
    EXPECT_EQ(parser.userVar("gender"), "Early");
    EXPECT_EQ(parser.categoryCount(), 80);
    (void)list;
}

// The built-in set named by the talk list: every file it names is read and parses, and the
// set answers (skipped while the list names no AIML files).
TEST_F(AimlTest, TheShippedSetLoadsWhole)
{
    mylb::MySourceFileList list;
    ASSERT_TRUE(list.readFile(":/resources/talk.txt"));
    QStringList aiml;
    for (const mylb::MySourceFileList::Item& item : list.m_items)
        if (item.type == mylb::MySourceFileList::Item::AIML)
            aiml << QString::fromStdString(item.path);
    if (aiml.isEmpty())
        GTEST_SKIP() << "the talk list names no AIML files";
    // init passes over an AIML file that is missing, so each file is loaded by hand first, which
    // also lets a failure name it.
    AIMLParser files(false);
    for (const QString& name : aiml)
        EXPECT_TRUE(files.loadAiml(name)) << name.toStdString() << " is missing or no well-formed XML";

    AIMLParser parser(false);
    parser.init("", ":/resources/talk.txt");
    ASSERT_TRUE(parser.m_loaded);
    // Equal counts show that init read all of these files and skipped none.
    EXPECT_EQ(parser.categoryCount(), files.categoryCount());
    EXPECT_FALSE(parser.m_botVars.value("name").isEmpty());
    // The last line is made of words that no category is likely to know, so that only a catch-all
    // can take it.
    for (const char* line : {"Hello", "What is your name?", "Who are you", "zzxq frobnicate"}) {
        const QString answer = parser.getResponse(line, false);
        // The catch-all may answer nothing and leave the line to the rule set.
        if (std::strcmp(line, "zzxq frobnicate") != 0) {
            EXPECT_FALSE(answer.trimmed().isEmpty()) << line;
        }
        EXPECT_NE(answer.toStdString(), kNoMatch) << line << ": the set needs a catch-all";
        // Searched for and not compared, as the message can stand in the middle of an answer when
        // an inner reduction ran too deep.
        EXPECT_EQ(answer.indexOf(kTooDeep), -1) << line;
    }
}
