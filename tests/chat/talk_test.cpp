// The chat companion's rule engine: the talk list and rule files, knowledge items, matching,
// responses and the conversation memory, as conversations of lines in and answers out.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chat/aimlParser.h"
#include "chat/myObject.h"
#include "chat/mySourceFile.h"
#include "chat/myTalkEngine.h"
#include "chat/myTalkRule.h"
#include "chat/myWord.h"
#include "chat/personName.h"
#include "support/testenv.h"
#include "support/urlRecorder.h"

using namespace mylb;

namespace {

// The one engine, loaded from the test's own rule files, started afresh for each test.
class TalkTest : public ::testing::Test {
protected:
    void TearDown() override { reset(); }

    static void reset() { MyTalkEngine::me.resetAlone(); }

    // Writes a file of the test's folder; its name, as a talk list beside it names it.
    std::string file(const std::string& name, const std::string& text)
    {
        std::ofstream((m_dir.path() + "/" + QString::fromStdString(name)).toStdString()) << text;
        return name;
    }
    std::string path(const std::string& name) const
    {
        return (m_dir.path() + "/" + QString::fromStdString(name)).toStdString();
    }
    // Loads a talk list naming the rule files (and data files) given.
    void load(const std::vector<std::string>& rules, const std::vector<std::string>& data = {})
    {
        reset();
        std::string list = "[rules]\n";
        for (const std::string& r : rules)
            list += r + "\n";
        list += "[data]\n";
        for (const std::string& d : data)
            list += d + "\n";
        MyTalkEngine::me.m_listFile = path(file("talk.txt", list));
        setTalkSeed(7);
        ASSERT_TRUE(MyTalkEngine::me.waitLoaded(10000));
    }
    static std::string say(const std::string& line)
    {
        std::stringstream out;
        MyTalkEngine::me.process(out, line);
        return out.str();
    }

    QTemporaryDir m_dir{zuvelTestHome() + "/talk-XXXXXX"};
};

}  // namespace

TEST_F(TalkTest, RuleKindsInAConversation)
{
    const std::string rules = file("rules.txt", "[TRANSP]\ni am,you are\nmy,your\ni,you\n"
                                                "[REPLACE]\nwhat's=what is\n"
                                                "[USERVAR]\n$colour=So $colour it is.\n"
                                                "[RANDOM]\nHave a nice day.\n"
                                                "[CATEGORY]\n"
                                                "KHELLO\nRHI THERE\n#\n"
                                                "K:good morning\nk:good evening\nR:evening or morning\n#\n"
                                                "KAre you sure\nR:quite sure\n#\n"
                                                "K:what is %\nR:%1 is a thing\n#\n"
                                                "K:what is chess\nR:a game\nE[why]:because it is old\n#\n"
                                                "K:hey\nF:hello\n#\n"
                                                "K:ask me\nA[$colour]:What colour do you like\n#\n"
                                                "K:is % the same as %\nr:@SAME(%1,%2)%1 is %1\nR:%1 is not %2\n#\n"
                                                "K:tell me about *\nR:you want to hear about *\n#\n"
                                                "K:context\nC:first\nC:second\nC:third\n#\n"
                                                "K:block\n{\nthe first half,\n and the second\n}\nR:\n#\n"
                                                "K:random\nR:pick {$random_phrase}\n#\n"
                                                "K:repetition t1**\nR:again?\n#\n"
                                                "K:repetition t2**\nR:that again\n#\n"
                                                "K:bot don't understand**\nR:what do you mean\n#\n");
    load({rules});
    struct Line {
        const char* in;
        const char* out;
    } const conversation[] = {
        {"Hello", "HI THERE"},
        {"good evening", "evening or morning"},
        {"are you sure", "quite sure"},
        {"well are you sure", "what do you mean"},  // whole input only
        {"what is chess", "a game"},                // the rule read later wins on the same phrase
        {"why", "because it is old"},               // the explanation of the last answer
        {"what's tea", "tea is a thing"},           // replaced, then captured
        {"hey", "HI THERE"},                        // forwarded
        {"is red the same as red", "red is red"},   // the conditional response
        {"is red the same as blue", "red is not blue"},
        {"tell me about the rules", "you want to hear about the rules"},
        {"context", "first<br>third<br>"},  // rich text: its lines end in "<br>"
        {"block", "the first half,and the second"},
        {"random", "pick Have a nice day."},
        {"random", "again?"},  // the same line again
        {"ask me", "What colour do you like"},
        {"Green!", "so green it is."},  // the asked variable (texts are kept lower case)
        {"zzzz", "what do you mean"},
        {"?!", ""},  // nothing left: no answer
    };
    for (Line const& l : conversation) {
        SCOPED_TRACE(l.in);
        EXPECT_EQ(say(l.in), l.out);
    }
    // A second repetition: the line contains the line matched before the last one.
    EXPECT_EQ(say("good evening"), "evening or morning");
    EXPECT_EQ(say("hello"), "HI THERE");
    EXPECT_EQ(say("good evening now"), "that again");
    // "k" closes the rule before it: "good morning" was left with no response of its own.
    EXPECT_EQ(say("good morning"), "what do you mean");

    // Transposition swaps whole words: "i think" keeps its "think".
    std::string text = "i am sure my i think";
    MyTalkEngine::me.transpose(text);
    EXPECT_EQ(text, "you are sure your you think");
    std::string back = "you";
    MyTalkEngine::me.transpose(back);
    EXPECT_EQ(back, "i") << "the reverse pass, when nothing went forward";
}

TEST_F(TalkTest, ReaderDetails)
{
    const std::string rules = file("reader.txt", "[CATEGORY]\n"
                                                 "D:default one\nD:default two\n"
                                                 "K:with defaults\n#\n"
                                                 "[CATEGORY]\n"
                                                 "K:plain\nR:kept ; cut\n#\n"
                                                 "K:first key\nK:second key\nR:both\n#\n"
                                                 "R:carried\n#\nK:later key\n#\n"
                                                 "[ROOT]\nroot=replace\n"
                                                 "[CATEGORY]\n%k\nbadword\n");
    load({rules});
    const std::vector<MyTalkRule>& r = MyTalkEngine::me.m_rules;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].m_responses.size(), 2u) << "the section's defaults";
    EXPECT_EQ(r[1].m_responses[0].m_text, "kept") << "a ';' starts a comment";
    EXPECT_EQ(r[2].m_keys.size(), 2u);
    EXPECT_EQ(r[3].m_responses[0].m_text, "carried") << "responses of a rule without a key join the next";
    EXPECT_EQ(MyTalkEngine::me.m_replace.at("root"), "replace") << "[ROOT] is a REPLACE header";
    EXPECT_EQ(r[4].m_keys[0].m_text, "badword");
    EXPECT_TRUE(r[4].m_responses.empty()) << "a new header drops the section's defaults";
}

TEST_F(TalkTest, KnowledgeItemsLexiconAndArithmetic)
{
    const std::string items =
        file("states.xml", "<k><definition name=\"State\"><parameter name=\"capital\"/></definition>"
                           "<parameter name=\"stray\" value=\"x\"/>"
                           "<items><item name=\"OHIO\"><parameter name=\"Capital\" value=\"Columbus\"/></item>"
                           "<item name=\"Ohio\"><parameter name=\"capital\" value=\"Columbus\"/>"
                           "<parameter name=\"abbr\" value=\"OH\"/></item></items></k>");
    const std::string rules =
        file("facts.txt", "[CATEGORY]\n"
                          "K:what is the capital of *\nr:The capital of * is @PROPERTY(*,capital).\n"
                          "R:I do not know.\n#\n"
                          "K:remember % is %\nR:@SAVE(%1,%2,colour)Noted.\n#\n"
                          "K:what colour is %\nr:%1 is @PROPERTY(%1,colour).\nR:No idea.\n#\n"
                          "K:what day is it\nR:It is @DATE(0).\n#\n"
                          "K:what does % mean\nR:$W means $D\n#\n"
                          "K:calc *\nF:*\n#\n"
                          "K:i live in *\nR:* is a fine place.\n#\n");
    load({rules}, {items});
    EXPECT_EQ(MyObject::all.at("ohio").m_parameters.size(), 2u) << "the second item of a name replaces the first";
    EXPECT_EQ(MyObject::all.count("stray"), 0u);
    // A capture keeps the capitals the person wrote, an item's name those of its file.
    EXPECT_EQ(say("What is the capital of ohio?"), "The capital of Ohio is Columbus.");
    EXPECT_EQ(say("I live in Glen Ellyn"), "Glen Ellyn is a fine place.");
    EXPECT_EQ(say("what is the capital of atlantis"), "I do not know.");
    EXPECT_EQ(say("what colour is grass"), "No idea.");
    EXPECT_EQ(say("remember grass is green"), "Noted.");
    EXPECT_EQ(say("what colour is grass"), "grass is green.");
    EXPECT_EQ(say("2+3"), "5");
    EXPECT_EQ(say("1/3"), "0.333333");
    EXPECT_EQ(say("calc 6*7"), "42") << "a forwarded expression is answered with its value";
    const std::string day = say("what day is it");
    EXPECT_EQ(day.rfind("It is ", 0), 0u);
    EXPECT_EQ(day.size(), std::string("It is Sat.").size());
    MyWord::load(":/resources/words.txt");
    EXPECT_EQ(say("what does Car mean"), "Car means a motor vehicle with four wheels");
    EXPECT_EQ(say("what does qqqzzz mean"), "qqqzzz means unknown for me word");
    EXPECT_EQ(say("chess").find("board game"), 2u) << "a single known word: its definition";
    EXPECT_EQ(say("castling"), "Interchanging the positions of the king and a rook.") << "said as a sentence";
}

TEST_F(TalkTest, ForwardingCyclesEndAndAddressesOpenOnce)
{
    const std::string rules = file("cycle.txt", "[CATEGORY]\nK:ping\nF:pong\n#\nK:pong\nF:ping\n#\n");
    load({rules});
    const std::string end = say("ping");
    EXPECT_TRUE(end == "ping" || end == "pong") << "the chain is cut after its limit, with the last answer";

    UrlRecorder recorder;
    EXPECT_EQ(say("www.example.org"), "I opened web page www.example.org");
    EXPECT_EQ(recorder.urls(), (std::vector<std::string>{"http://www.example.org"}));
    recorder.clear();
    say("http://example.org/a?b=<c>");
    EXPECT_EQ(recorder.urls().size(), 1u);
    recorder.clear();
    EXPECT_EQ(say("file:///etc/passwd").find("I opened"), std::string::npos);
    say("javascript:alert(1)");
    EXPECT_TRUE(recorder.urls().empty()) << "only http and https open";
    // Lines that begin like the words AND and OR are words, not sums.
    EXPECT_NE(say("OK"), "0");
    EXPECT_NE(say("Are you there"), "0");
}

TEST_F(TalkTest, NothingIsAnsweredBeforeTheRuleSetIsRead)
{
    reset();
    MyTalkEngine::me.m_listFile =
        path(file("slow.txt", "[rules]\n" + file("r.txt", "[CATEGORY]\nK:hi\nR:hello\n#\n") + "\n"));
    std::stringstream out;
    MyTalkEngine::me.load();
    // Whether or not the worker has finished, an answer comes only from a whole rule set.
    const bool answered = MyTalkEngine::me.process(out, "hi");
    EXPECT_EQ(answered ? out.str() : std::string("hello"), "hello");
    ASSERT_TRUE(MyTalkEngine::me.waitLoaded(10000));
    EXPECT_EQ(say("hi"), "hello");
    EXPECT_EQ(say(".Clear"), "Reloaded");
    ASSERT_TRUE(MyTalkEngine::me.waitLoaded(10000));
    EXPECT_EQ(MyTalkEngine::me.m_rules.size(), 1u);
}

TEST_F(TalkTest, TheShippedContentLoadsWhole)
{
    reset();
    MyTalkEngine::me.m_listFile = ":/resources/talk.txt";
    MySourceFileList list;
    ASSERT_TRUE(list.readFile(":/resources/talk.txt"));
    TalkData data;
    list.loadItems(data);
    EXPECT_TRUE(data.unread.empty()) << data.unread.front();
    EXPECT_GT(data.rules.size(), 60u);
    EXPECT_EQ(data.objects.size(), 50u);
    ASSERT_TRUE(MyTalkEngine::me.waitLoaded(10000));
    EXPECT_EQ(say("what is the capital of ohio"), "The capital of Ohio is Columbus.");
    EXPECT_EQ(say("what is the capital of new york"), "The capital of New York is Albany.");
    EXPECT_EQ(say("what is 2+3"), "5");
}

// The command-line chat answers a whole scripted conversation, a line for each line.
TEST(TalkTool, AScriptedConversationGetsAnAnswerForEveryLine)
{
    QFile script(QStringLiteral(ZUVEL_SOURCE_DIR "/tests/data/chat/conversation.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray lines = script.readAll();
    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-chat"), QStringList());
    ASSERT_TRUE(tool.waitForStarted(10000));
    tool.write(lines);
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    const QStringList answers = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(answers.size(), lines.count('\n'));
    EXPECT_GE(answers.size(), 30);
}

// The first line answers the sign-on's question for the name: a word of the lexicon alone
// is the name, and the shipped set knows it afterwards.
TEST(TalkTool, AOneWordAnswerToTheQuestionForTheNameIsTheName)
{
    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-chat"), QStringList());
    ASSERT_TRUE(tool.waitForStarted(10000));
    tool.write("Tester\nWhat is my name?\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QStringList answers = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
    ASSERT_GE(answers.size(), 2);
    EXPECT_TRUE(answers[0].startsWith("Nice to meet you, Tester.")) << answers[0].toStdString();
    EXPECT_EQ(answers[1].toStdString(), "Your name is Tester.");
}

// The command-line chat answers as the window does: a rule file outside the talk folder and
// an AIML file nested too deeply are left out, each with its reason on standard error, and
// a line nothing answers gets the window's words for it.
TEST(TalkTool, WhatItLeavesOutIsSaidAndALineNothingAnswersIsAnsweredAsInTheWindow)
{
    QTemporaryDir dir(zuvelTestHome() + "/talktool-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    QDir().mkpath(QString::fromStdString(root + "/talk"));
    std::ofstream(root + "/outside.txt") << "[CATEGORY]\nK:hello\nR:Hello from outside\n#\n";
    std::string deep = "<aiml><category><pattern>DEEP</pattern><template>";
    for (int i = 0; i < AIMLParser::MAX_NESTING; ++i)
        deep += "<think>";
    deep += "x";
    for (int i = 0; i < AIMLParser::MAX_NESTING; ++i)
        deep += "</think>";
    deep += "</template></category></aiml>\n";
    std::ofstream(root + "/talk/deep.aiml") << deep;
    const std::string list = root + "/talk/list.txt";
    std::ofstream(list) << "[rules]\n" << root << "/outside.txt\n[aiml]\n" << root << "/talk/deep.aiml\n";

    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-chat"),
               QStringList{"--list", QString::fromStdString(list)});
    ASSERT_TRUE(tool.waitForStarted(10000));
    tool.write("Tester\nzqxv\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    const std::string errors = tool.readAllStandardError().toStdString();
    EXPECT_NE(errors.find(root + "/outside.txt: it lies outside the folder " + root + "/talk"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(root + "/talk/deep.aiml: its elements nest deeper than"), std::string::npos) << errors;
    const QStringList answers = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
    ASSERT_GE(answers.size(), 2);
    EXPECT_EQ(answers[1].toStdString(), AIMLParser::REFUSED);
}

TEST_F(TalkTest, AnswersAreRichTextWithWhatTheyQuoteEscaped)
{
    const std::string rules =
        file("quote.txt", "[USERVAR]\n$thing=So <$thing> & more.\n[CATEGORY]\nK:ask\nA[$thing]:What \"thing\"\n#\n");
    load({rules});
    EXPECT_EQ(say("ask"), "What &quot;thing&quot;");
    EXPECT_EQ(say("<b>tea</b>"), "so &lt;&lt;b&gt;tea&lt;/b&gt;&gt; &amp; more.");
    UrlRecorder recorder;
    EXPECT_EQ(say("www.example.org/?a=1&b=<2>"), "I opened web page www.example.org/?a=1&amp;b=&lt;2&gt;");
}

// What a line gives as the person's name, in the answer to the question for it and later.
TEST(PersonName, TheNameALineGives)
{
    MyWord::load(":/resources/words.txt");
    struct Case {
        const char* line;
        bool asked;
        const char* name;
    } const cases[] = {
        {"Tom", true, "Tom"},
        {"tom", true, "Tom"},
        {"TOM!", true, "Tom"},
        {"tom smith", true, "Tom Smith"},
        {"Zelinda", true, "Zelinda"},  // no word of the lexicon
        {"Tester", true, "Tester"},    // a word of the lexicon, alone in the answer
        {"tester", true, "Tester"},
        {"Tester", false, ""},
        {"McKay", true, "McKay"},
        {"Hi, I'm john.", true, "John"},
        {"my name is Mary Ann", false, "Mary Ann"},
        {"My name is actually Bob, and I play chess", false, "Bob"},
        {"it's Anna", true, "Anna"},
        {"it's Anna", false, ""},
        {"call me Ishmael", false, "Ishmael"},
        {"call me later", false, ""},
        {"I am Will", false, "Will"},
        {"I am fine", true, ""},
        {"i'm happy", false, ""},
        {"I am 12 years old", false, ""},
        {"my name is not Tom", false, ""},
        {"Tom", false, ""},  // later a name alone is no introduction
        {"hello", true, ""},
        {"play chess", true, ""},
        {"what can you do?", true, ""},
        {"Chess", true, "Chess"},  // one word alone in the answer is the name
        {"chess please", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameGivenIn(c.line, c.asked), c.name) << c.line << (c.asked ? " (asked)" : "");
}

// Without an AIML set the rule set answers, and a name is still greeted, never defined.
TEST_F(TalkTest, WithoutAimlANameIsGreeted)
{
    load({file("r.txt", "[CATEGORY]\nK:bot don't understand**\nR:what do you mean\n#\n")});
    MyWord::load(":/resources/words.txt");
    MyTalkEngine& e = MyTalkEngine::me;
    e.m_nameKnown = false;
    EXPECT_EQ(say("mark"), "Nice to meet you, Mark.");
    EXPECT_EQ(e.m_variables["$user_name"], "Mark");
    EXPECT_EQ(say("jack"), "Hello, Jack.") << "not a small worthless amount";
    EXPECT_EQ(say("call me Bill"), "Nice to meet you, Bill.");
    EXPECT_EQ(say("tom").find("(ethnic slur)"), std::string::npos);
    // The answer to the question for the name, a word of the lexicon: the name, not defined.
    e.m_nameKnown = false;
    EXPECT_EQ(say("Tester"), "Nice to meet you, Tester.");
    EXPECT_EQ(e.m_variables["$user_name"], "Tester");
}

// A line of any length is answered at once: only its beginning is read, and the rules are
// tried on a bounded number of its phrases, after which the fallback answers.
TEST_F(TalkTest, LongLinesAreAnsweredWithinBounds)
{
    const std::string fallback = "K:bot don't understand**\nR:what do you mean\n#\n";
    load({file("few.txt", "[CATEGORY]\n" + fallback + "K:a a\nR:two of them\n#\nK:* b\nR:ends in b\n#\n")});
    std::string a509;
    for (int i = 0; i < 255; ++i)
        a509 += a509.empty() ? "a" : " a";
    ASSERT_EQ(a509.size(), 509u);
    EXPECT_EQ(say(a509), "two of them") << "every word an article, each left out in turn";
    std::string huge;
    for (int i = 0; i < 50000; ++i)
        huge += "b ";
    EXPECT_EQ(say(huge), "ends in b");

    // Many rules: past the tries the fallback answers.
    std::string many = "[CATEGORY]\n" + fallback + "K:needle\nR:found it\n#\n";
    for (int i = 0; i < 3000; ++i)
        many += "K:never " + std::to_string(i) + "\n#\n";
    load({file("many.txt", many)});
    EXPECT_EQ(say("well needle"), "found it");
    std::string fifty;
    for (int i = 0; i < 49; ++i)
        fifty += "w" + std::to_string(i) + " ";
    EXPECT_EQ(say(fifty + "needle"), "what do you mean") << "its phrases of one word come too late";
}

// Talk and rule files stay in the talk list's folder: no device, no file of another folder
// and no file too big for a rule file is read, and the loading ends.
TEST_F(TalkTest, TalkAndRuleFilesStayInTheirFolder)
{
    QTemporaryDir outside(zuvelTestHome() + "/outside-XXXXXX");
    const std::string secret = outside.path().toStdString() + "/secret.txt";
    std::ofstream(secret) << "[CATEGORY]\nK:secret\nR:the secret\n#\n";
    ASSERT_TRUE(QFile::link(QString::fromStdString(secret), QString::fromStdString(path("link.txt"))));
    {
        QFile big(QString::fromStdString(path("big.txt")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(9LL << 20));
    }
    file("topic.txt", "from the topic\n");
    const std::string own = file("own.txt", "[CATEGORY]\nK:hostname\nT:../../../../../../../../etc/hostname\n"
                                            "R:no topic\n#\nK:topic\nT:topic.txt\nR:unused\n#\n");
    const std::string up = QDir(m_dir.path()).relativeFilePath(outside.path()).toStdString();
    load({"../../../../../../../../dev/zero", up + "/secret.txt", "link.txt", "big.txt", secret, own});
    EXPECT_EQ(MyTalkEngine::me.m_rules.size(), 2u);
    EXPECT_EQ(say("hostname"), "no topic");
    EXPECT_EQ(say("topic"), "from the topic");
    EXPECT_NE(say("secret"), "the secret");

    MySourceFileList list;
    ASSERT_TRUE(list.readFile(MyTalkEngine::me.m_listFile.c_str()));
    TalkData data;
    list.loadItems(data);
    EXPECT_EQ(data.unread.size(), 5u);
    EXPECT_FALSE(list.readFile("/dev/zero")) << "a list is a regular file too";
}

TEST_F(TalkTest, AWordFileOfManySynonymsLoadsAtOnce)
{
    std::ofstream words(path("words.txt"));
    words << "[word]\n";
    for (int i = 0; i < 50000; ++i)
        words << "synonym=s" << i << "\n";
    words.close();
    std::map<std::string, MyWord> saved;
    saved.swap(MyWord::_words);
    const std::string savedFile = MyWord::_file;
    MyWord::load(path("words.txt").c_str());
    ASSERT_NE(MyWord::find("word"), nullptr);
    EXPECT_EQ(MyWord::find("word")->m_synonyms.size(), MyWord::MAX_LIST);
    saved.swap(MyWord::_words);
    MyWord::_file = savedFile;
}
