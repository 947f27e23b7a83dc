// The lexicon and the sentence patterns.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chat/mySentence.h"
#include "chat/myWord.h"
#include "offensive.h"
#include "support/testenv.h"

using namespace mylb;

namespace {

// The lexicon read from a file of the test's; the lexicon before it comes back afterwards.
class LexiconTest : public ::testing::Test {
protected:
    // The fixture's map starts empty, so the swap parks the earlier lexicon in it without copying
    // an entry and leaves the static one empty for the test.
    void SetUp() override
    {
        m_saved.swap(MyWord::_words);
        m_savedFile = MyWord::_file;
    }
    void TearDown() override
    {
        // The second swap hands the test's own entries to the fixture, which destroys them, and
        // puts the parked ones back; the file name must return too, since a later load may fall
        // back on it.
        m_saved.swap(MyWord::_words);
        MyWord::_file = m_savedFile;
    }
    // The counter gives each call its own file, words1.txt, then words2.txt, so a second write in
    // one test does not replace the first. The unnamed stream is destroyed at the end of its
    // statement, so the text is on disk before the path is returned.
    std::string write(const std::string& text)
    {
        const std::string path = (m_dir.path() + "/words" + QString::number(++m_files) + ".txt").toStdString();
        std::ofstream(path) << text;
        return path;
    }
    // The map is cleared first because loading into a filled lexicon changes nothing; without
    // that, a second call in one test would keep the old entries.
    void load(const std::string& text)
    {
        MyWord::_words.clear();
        MyWord::load(write(text).c_str());
    }
    // Joins with commas and puts none in front, so one comparison checks content, order and count:
    // {"a","b"} gives "a,b" and an empty list gives "".
    static std::string join(const std::vector<std::string>& v)
    {
        std::string out;
        for (const std::string& s : v)
            out += (out.empty() ? "" : ",") + s;
        return out;
    }

    // The folder and the word files in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir{zuvelTestHome() + "/lexicon-XXXXXX"};
    int m_files = 0;
    std::map<std::string, MyWord> m_saved;
    std::string m_savedFile;
};

}  // namespace

TEST_F(LexiconTest, SectionsAndKeysMakeEntries)
{
    // Each section tries one rule of the reader: mixed case in the key and in a repeated synonym,
    // a line without "=", a type written out in full, an unknown type, an empty type and two
    // definitions.
    load("type=n\n"  // before any section: ignored
         "[Car]\ntype=n\nsynonym=Auto\nsynonym=auto\ndef=a road vehicle with an engine\nthat runs on roads\n"
         "[run]\ntype=verb\nel=3\n[zzz]\ntype=x\n[empty]\ntype=\n[pair]\ndef=two of a kind\ndef=a couple\n");
    MyWord* car = MyWord::find("car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(MyWord::find("Car"), nullptr) << "keys are lower case";
    EXPECT_EQ(car->m_word, "car");
    EXPECT_EQ(car->m_type, WORD_NOUN);
    EXPECT_EQ(join(car->m_synonyms), "auto") << "stored lower case, once";
    EXPECT_EQ(join(car->m_definitions), "a road vehicle with an engine") << "a continuation line is dropped";
    EXPECT_EQ(MyWord::find("run")->m_type, WORD_VERB) << "only the first letter counts";
    EXPECT_EQ(MyWord::find("run")->m_el, 3);
    EXPECT_EQ(MyWord::find("zzz")->m_type, 0);
    EXPECT_EQ(MyWord::find("empty")->m_type, 0);
    std::stringstream out;
    MyWord::find("pair")->allDefinitions(out);
    // The separator stands between definitions and not after the last, so a single definition
    // comes out bare, as the check on "car" below shows.
    EXPECT_EQ(out.str(), "two of a kind;\na couple");
    std::stringstream none;
    car->allDefinitions(none);
    EXPECT_EQ(none.str(), "a road vehicle with an engine");

    // Loaded once: another file changes nothing.
    MyWord::load(write("[other]\n").c_str());
    EXPECT_EQ(MyWord::find("other"), nullptr);
}

TEST_F(LexiconTest, AReverseLinkIsMadeOnlyToAWordReadBefore)
{
    // The order of the sections is what is tested: [auto] and [hot] stand before the words that
    // name them and gain the link back, while [big] names "large" before that entry exists.
    load("[auto]\n[car]\nsynonym=auto\n[hot]\n[cold]\nantonyms=hot\n[big]\nsynonym=large\n[large]\n");
    EXPECT_EQ(join(MyWord::find("auto")->m_synonyms), "car");
    EXPECT_EQ(join(MyWord::find("hot")->m_antonyms), "cold");
    EXPECT_EQ(join(MyWord::find("large")->m_synonyms), "") << "large came after big";
}

TEST_F(LexiconTest, AFileThatCannotBeReadLeavesTheLexiconEmptyForALaterTry)
{
    MyWord::_words.clear();
    const std::string missing = (m_dir.path() + "/none.txt").toStdString();
    MyWord::load(missing.c_str());
    EXPECT_TRUE(MyWord::_words.empty());
    // The name is kept although the read failed; the later call with null depends on it.
    EXPECT_EQ(MyWord::_file, missing);
    std::ofstream(missing) << "[late]\n";
    // Null stands for the remembered path. The file exists by now and the map is still empty, so
    // this call does read it.
    MyWord::load(nullptr);
    EXPECT_NE(MyWord::find("late"), nullptr);
}

TEST_F(LexiconTest, TheShippedLexiconAnswersTypesSynonymsAndDefinitions)
{
    MyWord::_words.clear();
    MyWord::load(":/resources/words.txt");
    // A lower bound rather than an exact count, so words can be added to the shipped file without
    // touching the test.
    EXPECT_GT(MyWord::_words.size(), 40000u);
    struct Sample {
        const char* word;
        int type;
        const char* synonym;  // one of its synonyms, or null
        const char* inDefinition;
    };
    const Sample samples[] = {
        {"car", WORD_NOUN, "automobile", "vehicle"},   {"chess", WORD_NOUN, nullptr, "checkmate"},
        {"play", WORD_VERB, nullptr, "games"},         {"good", WORD_ADJECTIVE, nullptr, "desirable"},
        {"the", WORD_ARTICLE, nullptr, nullptr},       {"you", WORD_PRONOUN, nullptr, nullptr},
        {"under", WORD_PREPOSITION, nullptr, nullptr}, {"games", WORD_NOUN, nullptr, nullptr},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.word);
        const MyWord* w = MyWord::find(s.word);
        // ASSERT ends the test here, because the lines below would otherwise dereference null.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_type, s.type);
        if (s.synonym) {
            // Searches for text inside the joined list, so a longer synonym containing the sample
            // would satisfy it as well.
            EXPECT_NE(join(w->m_synonyms).find(s.synonym), std::string::npos) << join(w->m_synonyms);
        }
        if (s.inDefinition) {
            std::stringstream d;
            w->allDefinitions(d);
            EXPECT_NE(d.str().find(s.inDefinition), std::string::npos) << d.str();
        }
    }
    // Position 0 means that the list begins with "bad"; a missing word gives npos and fails too.
    EXPECT_EQ(join(MyWord::find("good")->m_antonyms).find("bad"), 0u);
}

// The lexicon answers single words: none of its senses may insult. A word whose first sense
// does takes its next one.
TEST_F(LexiconTest, TheShippedLexiconCarriesNoOffensiveSense)
{
    MyWord::_words.clear();
    MyWord::load(":/resources/words.txt");
    // Without this guard an empty lexicon would pass, since the loop below would find nothing to
    // mark.
    ASSERT_GT(MyWord::_words.size(), 40000u);
    // Counts every hit but prints the first five: with eight marked senses there are five
    // messages, and the final check reports 8 against 0.
    int marked = 0;
    for (const auto& entry : MyWord::_words)
        for (const std::string& d : entry.second.m_definitions)
            if (carriesOffensiveMarker(d) && ++marked <= 5)
                ADD_FAILURE() << entry.first << ": " << d;
    EXPECT_EQ(marked, 0);
    struct NextSense {
        const char* word;
        const char* inDefinition;
    };
    for (const NextSense& s : {NextSense{"tom", "male cat"}, NextSense{"paddy", "rice"}, NextSense{"dike", "barrier"}}) {
        std::stringstream d;
        ASSERT_NE(MyWord::find(s.word), nullptr) << s.word;
        MyWord::find(s.word)->allDefinitions(d);
        EXPECT_NE(d.str().find(s.inDefinition), std::string::npos) << s.word << ": " << d.str();
    }
    // In this sentence "offensive" neither follows an opening parenthesis nor leads to a word such
    // as "term" or "name", so the pattern does not match.
    EXPECT_FALSE(carriesOffensiveMarker("an offensive against an enemy")) << "the marker is a usage label";
    EXPECT_TRUE(carriesOffensiveMarker("(ethnic slur) offensive and derogatory name for"));
}

TEST_F(LexiconTest, PatternsMatchAndCapture)
{
    // The captures with a type letter look words up here, so the cases below can use only these
    // five words where a type matters.
    load("[chess]\ntype=n\n[game]\ntype=n\n[plays]\ntype=v\n[fast]\ntype=a\n[tv]\ntype=b\n");
    struct Case {
        const char* pattern;
        const char* input;
        bool match;
        const char* star;
        const char* args;
    };
    const Case cases[] = {
        {"what is %", "what is chess", true, "", "chess"},
        {"what is %", "what is", true, "", ""},  // one word fewer: nothing captured
        {"* is good", "the game is good", true, "the game", ""},
        {"* is good", "the game is bad", false, "", ""},
        {"hello *", "hello there you", true, "there you", ""},
        {"hello *", "hello", true, "", ""},
        {"hello *", "Hello", false, "", ""},  // the short form compares case
        {"hello *", "Hello there", true, "there", ""},
        {"%n is %n", "chess is game", true, "", "chess,game"},
        {"%n is %n", "chess is fast", false, "", ""},
        {"%n is %n", "tv is game", true, "", "tv,game"},  // an abbreviation counts as a noun
        {"%v", "plays", true, "", "plays"},
        {"%v", "chess", false, "", ""},
        {"%x is %", "chess is game", false, "", ""},
        {"% is %", "chess is game", true, "", "chess,game"},
        {"exact words", "exact words", true, "", ""},
        {"exact words", "exact word", false, "", ""},
        {"%nv is", "%nv is", true, "", ""},
        {"%nv is", "chess is", false, "", ""},  // a two-letter "%" word sets no flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.input);
        // A new pattern for each case, so captures from one input cannot show up in the next.
        MySentence pattern(c.pattern);
        EXPECT_EQ(pattern.isMatch(c.input), c.match);
        // Captures are compared only after a match; what a failed match leaves in them is not
        // checked here.
        if (c.match) {
            EXPECT_EQ(pattern.m_star, c.star);
            EXPECT_EQ(join(pattern.m_args), c.args);
        }
    }
}

TEST(Sentence, WordsRunsAndComparisons)
{
    // Neighbouring separators keep an empty word between them, a trailing blank adds one at the
    // end, and an empty text still has one word, the empty one.
    EXPECT_EQ(MySentence("a,,b").m_words, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(MySentence("a b ").m_words, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(MySentence("").m_words, (std::vector<std::string>{""}));
    EXPECT_EQ(MySentence("x;y").m_words.size(), 2u);

    std::vector<std::string> runs;
    MySentence("a b c").getSubPhrase(runs, true);
    // Longest runs come first, then from left to right, and each run appears in four forms: plain,
    // marked behind, marked in front, marked on both sides.
    const std::vector<std::string> first = {"a b c", "a b c_", "_a b c", "_a b c_", "a b",
                                            "a b_",  "_a b",   "_a b_",  "b c",     "b c_"};
    // Building the range below from fewer elements would read past the end of the vector.
    ASSERT_GE(runs.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(runs.begin(), runs.begin() + first.size()), first);
    std::vector<std::string> plain;
    // Without the marked forms three words give one run of three, two of two and three of one,
    // which makes 6.
    EXPECT_EQ(MySentence("a b c").getSubPhrase(plain, false), 6);
    std::vector<std::string> trailing;
    MySentence("a b ").getSubPhrase(trailing, true);
    EXPECT_NE(std::find(trailing.begin(), trailing.end(), "b_"), trailing.end());

    std::string out;
    MySentence("a b c").stringWithoutWord(out, 1);
    EXPECT_EQ(out, "a c");
    // The index counts from zero, so 5 names no word and the text comes back whole. The output
    // string still held "a c" and is replaced, not appended to.
    MySentence("a b c").stringWithoutWord(out, 5);
    EXPECT_EQ(out, "a b c");
    // When one sentence begins with the whole of the other, the result is 1 or -1 whatever the
    // difference in length, here two words.
    EXPECT_EQ(MySentence("a b c d").compare(MySentence("a b")), 1);
    EXPECT_EQ(MySentence("a b").compare(MySentence("a b c d")), -1);
    EXPECT_LT(MySentence("a b").compare(MySentence("a c")), 0);
}

TEST(Sentence, ALongInputIsMatchedWhole)
{
    // Sixty words: no fixed table of words to overrun.
    std::string line = "hello";
    for (int i = 0; i < 60; ++i)
        line += " w" + std::to_string(i);
    MySentence pattern("hello *");
    ASSERT_TRUE(pattern.isMatch(line));
    EXPECT_EQ(pattern.m_star.substr(0, 6), "w0 w1 ");
    // The static table holds the words of the input matched last: "hello" and the sixty after it.
    EXPECT_EQ(MySentence::_argv.size(), 61u);
    MySentence tail("* w59");
    EXPECT_TRUE(tail.isMatch(line));
}
