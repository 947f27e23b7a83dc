/*
 * Exercises MyParser, an expat wrapper that reads a document line by line, through its four
 * inputs: a path, a QFile, a text buffer and a reader over a text stream. RecordingParser turns
 * the callbacks into lines of text, so a test can compare the whole order of events at once. For
 * broken documents, plain expat run over the same text supplies the expected error text and line.
 * The fixture writes the test documents into a temporary directory. File input reports a document
 * that ends too early as an error, while buffer input accepts it, and several tests rest on that
 * difference.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/myParser.h"

using mylb::MyParser;
using mylb::MyParserElement;

namespace {

// Records every event as a line of text.
class RecordingParser : public MyParser {
public:
    // The forms are "start a", "end a [text]" and "child a>b".
    std::vector<std::string> events;
    std::vector<int> startAttrPairs;    // attribute pairs expat passed to each start
    std::vector<int> storedAttrCounts;  // pairs kept in the element record
    int onStartElement(const char* name, const char** attributes) override
    {
        // Expat passes names and values in turn and ends the array with a null, so the even
        // positions are names and the first null name gives the count.
        int pairs = 0;
        while (attributes && attributes[2 * pairs])
            ++pairs;
        startAttrPairs.push_back(pairs);
        // During the start callback the current element is already the one being started. -1 would
        // mark a missing record.
        storedAttrCounts.push_back(currentElement() ? currentElement()->m_attrCount : -1);
        events.push_back(std::string("start ") + name);
        return 0;
    }
    int onEndElement(const char* name, const char* text) override
    {
        events.push_back(std::string("end ") + name + " [" + text + "]");
        return 0;
    }
    // Called before the child's own start event, so "child a>b" comes ahead of "start b".
    void onChildElement(MyParserElement* parent, MyParserElement* child) override
    {
        events.push_back("child " + parent->m_name + ">" + child->m_name);
    }
};

class MyParserTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Writes in binary mode, so line feeds, zero bytes and invalid UTF-8 reach the file exactly as
    // given. A second call with the same name replaces the file.
    std::string write(const std::string& name, const std::string& content)
    {
        const std::string path = (m_dir.path() + "/" + QString::fromStdString(name)).toStdString();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        return path;
    }
};

// Expat run over the whole text at once: the independent reference for error texts and lines.
struct ExpatVerdict {
    // When true, text stays empty and line stays 0.
    bool ok;
    std::string text;
    int line;
};
ExpatVerdict expatReference(const std::string& doc)
{
    // With a null encoding, expat follows the document's own declaration.
    XML_Parser p = XML_ParserCreate(nullptr);
    ExpatVerdict v{true, "", 0};
    // The last argument marks the text as final, so an element left open also counts as an error.
    if (XML_Parse(p, doc.data(), int(doc.size()), 1) == XML_STATUS_ERROR) {
        v.ok = false;
        // The error code and line belong to the parser, so both are read before it is freed.
        v.text = XML_ErrorString(XML_GetErrorCode(p));
        v.line = int(XML_GetCurrentLineNumber(p));
    }
    XML_ParserFree(p);
    return v;
}

}  // namespace

TEST_F(MyParserTest, DeclarationReachesExpatAndDoctypeLinesAreSkipped)
{
    // The DOCTYPE line is malformed and the style-sheet instruction names no target expat
    // would accept after the document: both would fail if they reached expat. The declaration
    // must reach it, since it alone makes the Latin-1 byte read as "é".
    const std::string path = write("doc.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                              "<!DOCTYPE root SYSTEM>\n"
                                              "<?xml-stylesheet href=\"a.css\" \n"
                                              "<root>caf\xe9</root>\n");
    RecordingParser p;
    EXPECT_EQ(p.parse(path.c_str()), MyParser::RESULT_OK) << p.errorText();
    // Exactly the start and the end of root: the skipped lines cause no event.
    ASSERT_EQ(p.events.size(), 2u);
    // Expat delivers text as UTF-8, so the single byte E9 arrives as the two bytes C3 A9.
    EXPECT_EQ(p.events[1], "end root [caf\xc3\xa9]");
    EXPECT_EQ(p.errorText(), "");
}

TEST_F(MyParserTest, TextBeforeTheFirstChildBelongsToTheParent)
{
    // Text after a child's end tag goes to the child's record, after the child's end event.
    RecordingParser p;
    EXPECT_EQ(p.parseBuffer("<a>x<b>y</b>z</a>"), MyParser::RESULT_OK);
    // "z" shows up in neither end event: it is added to b's record after "end b [y]" was sent, and
    // a's text remains "x".
    const std::vector<std::string> expected = {"start a", "child a>b", "start b", "end b [y]", "end a [x]"};
    EXPECT_EQ(p.events, expected);
}

TEST_F(MyParserTest, LinesAreJoinedWithoutTheirLineFeeds)
{
    const std::string path = write("lines.xml", "<a>one\ntwo\n</a>\n");
    RecordingParser p;
    EXPECT_EQ(p.parse(path.c_str()), MyParser::RESULT_OK);
    ASSERT_FALSE(p.events.empty());
    // Nothing takes the place of a removed line feed, not even a space, so "one" and "two" run
    // together.
    EXPECT_EQ(p.events.back(), "end a [onetwo]");
}

TEST_F(MyParserTest, SixteenAttributesStoreFifteenAndPassAll)
{
    std::string doc = "<e";
    for (int i = 0; i < 16; ++i)
        doc += " a" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
    doc += "/>";
    RecordingParser p;
    EXPECT_EQ(p.parseBuffer(doc.c_str()), MyParser::RESULT_OK);
    ASSERT_EQ(p.startAttrPairs.size(), 1u);
    // The callback gets expat's own array with all 16 pairs, while the element record has room for
    // 15, at indexes 0 to 14.
    EXPECT_EQ(p.startAttrPairs[0], 16);
    EXPECT_EQ(p.storedAttrCounts[0], 15);
    // The root's record can still be read after the parse has ended.
    const MyParserElement* e = p.currentElement();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->attrName(14), "a14");
    EXPECT_EQ(e->attrValue(14), "v14");
    // An index past the stored pairs gives an empty name, while looking up a name that was not
    // stored, as below, gives null.
    EXPECT_EQ(e->attrName(15), "");
    ASSERT_NE(e->attr("a3"), nullptr);
    EXPECT_EQ(*e->attr("a3"), "v3");
    EXPECT_EQ(e->attr("a15"), nullptr);
}

TEST_F(MyParserTest, ElementsFromTheTwentyFourthLevelOnAreRefused)
{
    std::string doc;
    // Thirty nested elements, each with the text "t", closed in reverse order so that the document
    // itself is well-formed.
    for (int i = 0; i < 30; ++i)
        doc += "<l" + std::to_string(i) + ">t";
    for (int i = 29; i >= 0; --i)
        doc += "</l" + std::to_string(i) + ">";
    RecordingParser p;
    // Too much depth is not a failure of the parse: the result is OK and only the error text tells
    // of it.
    EXPECT_EQ(p.parseBuffer(doc.c_str()), MyParser::RESULT_OK);
    EXPECT_EQ(p.errorText(), "Too many leveles");
    int starts = 0, ends = 0;
    for (const auto& e : p.events) {
        // rfind with position 0 tests for a prefix, and the result counts as 0 or 1.
        starts += e.rfind("start ", 0) == 0;
        ends += e.rfind("end ", 0) == 0;
    }
    // l0 to l22 are accepted, which makes 23 levels. l23 and deeper cause neither a start nor an
    // end event.
    EXPECT_EQ(starts, 23);
    EXPECT_EQ(ends, 23);
    // The end tags of refused elements must not close accepted ones: the root still ends last,
    // with its own text, and the depth returns to 0.
    EXPECT_EQ(p.events.back(), "end l0 [t]");
    EXPECT_EQ(p.depth(), 0);
}

TEST_F(MyParserTest, OpenFailuresReturnMinusFour)
{
    MyParser p;
    const std::string missing = (m_dir.path() + "/missing.xml").toStdString();
    EXPECT_EQ(p.parse(missing.c_str()), MyParser::RESULT_OPEN_ERROR);
    // The message holds the path as it was passed in.
    EXPECT_EQ(p.errorText(), "Cannot open file: " + missing);

    // A QFile that cannot be opened leaves the error text as it was.
    QFile file(QString::fromStdString(missing));
    EXPECT_EQ(p.parse(&file), MyParser::RESULT_OPEN_ERROR);
    EXPECT_EQ(p.errorText(), "Cannot open file: " + missing);
}

TEST_F(MyParserTest, ReadingADirectoryIsAReadError)
{
    MyParser p;
    // On Linux a directory can be opened for reading but the first read fails, so this gives the
    // read error and not the open error.
    EXPECT_EQ(p.parse(m_dir.path().toLocal8Bit().constData()), MyParser::RESULT_READ_ERROR);
    EXPECT_EQ(p.errorText(), "Reading error");
}

TEST_F(MyParserTest, BrokenFilesReportExpatsTextAndLine)
{
    const std::vector<std::string> docs = {
        "<?xml version=\"1.0\"?>\n<a>\n  <b>\n  </c>\n</a>\n",  // mismatched tag
        "<a>\n<b x=\"1\" x=\"2\"/>\n</a>\n",                    // duplicate attribute
        "<a>\n\n\n<b>&nope;</b>\n</a>\n",                       // undefined entity
        "<a>\n</a>\n<a/>\n",                                    // junk after the root
        "<a>\n  <1/>\n</a>\n",                                  // not well-formed
        "<a>\n<b>\n</b>\n",                                     // unclosed root
        "<a>\n<b>\n</b>",                                       // same, no final line feed
        "\n\n<a>\n<b attr=\"unterminated>\n</a>\n",             // unclosed token
    };
    for (const std::string& doc : docs) {
        // An error at the end of the text is on the last line that holds any.
        const ExpatVerdict ref = expatReference(doc.substr(0, doc.find_last_not_of('\n') + 1));
        // Guards the table: a document that expat accepts would leave nothing to compare.
        ASSERT_FALSE(ref.ok) << doc;
        const std::string path = write("broken.xml", doc);

        MyParser fromFile;
        EXPECT_EQ(fromFile.parse(path.c_str()), MyParser::RESULT_XML_ERROR) << doc;
        EXPECT_EQ(fromFile.errorText(), ref.text) << doc;
        EXPECT_EQ(fromFile.errorLine(), ref.line) << doc;

        // Passed in unopened, since parse() opens it.
        QFile qfile(QString::fromStdString(path));
        MyParser fromQt;
        EXPECT_EQ(fromQt.parse(&qfile), MyParser::RESULT_XML_ERROR) << doc;
        EXPECT_EQ(fromQt.errorText(), ref.text) << doc;
        EXPECT_EQ(fromQt.errorLine(), ref.line) << doc;
        // The file that parse() opened must be closed again after an error too.
        EXPECT_FALSE(qfile.isOpen());
    }
}

TEST_F(MyParserTest, BufferReportsOnlyErrorsInsideTheText)
{
    MyParser p;
    // Unfinished, but nothing wrong inside the text.
    EXPECT_EQ(p.parseBuffer("<a><b>"), MyParser::RESULT_OK);
    EXPECT_EQ(p.parseBuffer(""), MyParser::RESULT_OK);
    EXPECT_EQ(p.parseBuffer("\n"), MyParser::RESULT_OK);
    // A null pointer is treated like an empty text.
    EXPECT_EQ(p.parseBuffer(nullptr), MyParser::RESULT_OK);
    const std::string bad = "<a>\n<b></c>\n";
    EXPECT_EQ(p.parseBuffer(bad.c_str()), MyParser::RESULT_XML_ERROR);
    EXPECT_EQ(p.errorText(), expatReference(bad).text);
    EXPECT_EQ(p.errorLine(), 2);
    // The next parse starts clean.
    EXPECT_EQ(p.parseBuffer("<ok/>"), MyParser::RESULT_OK);
    // The failed parse left an error text and an open element behind, and the new parse must clear
    // both.
    EXPECT_EQ(p.errorText(), "");
    EXPECT_EQ(p.depth(), 0);
}

TEST_F(MyParserTest, FileEndingWithALineFeedIsReadToItsEnd)
{
    const std::string path = write("end.xml", "<a>\n<b>1</b>\n<b>2</b>\n</a>\n");
    RecordingParser p;
    EXPECT_EQ(p.parse(path.c_str()), MyParser::RESULT_OK);
    ASSERT_FALSE(p.events.empty());
    // The only text directly in a before its first child is a line feed, which is dropped, so its
    // text is empty.
    EXPECT_EQ(p.events.back(), "end a []");
    // Exactly one such event shows that the last lines are neither lost nor fed twice.
    EXPECT_EQ(std::count(p.events.begin(), p.events.end(), "end b [2]"), 1);
}

TEST_F(MyParserTest, EmptyAndBlankFilesSucceed)
{
    MyParser p;
    // Plain expat reports an error for a document without a root element, but a file with no text
    // counts as a success here.
    EXPECT_EQ(p.parse(write("empty.xml", "").c_str()), MyParser::RESULT_OK);
    EXPECT_EQ(p.parse(write("blank.xml", "\n\n\n").c_str()), MyParser::RESULT_OK);
}

TEST_F(MyParserTest, LongLinesAndUtf8ArriveWholeThroughQt)
{
    // A line of more than 10000 bytes that ends in a two-byte and a three-byte character: a lost
    // piece or a character broken on the way would change the final text.
    std::string longText(10000, 'x');
    longText += "\xc3\xa9\xe2\x82\xac";  // é €
    const std::string path = write("long.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>" + longText + "</a>\n");
    for (int viaQt = 0; viaQt < 2; ++viaQt) {
        RecordingParser p;
        QFile file(QString::fromStdString(path));
        // Both overloads read the same file, first by path and then through the QFile.
        const int r = viaQt ? p.parse(&file) : p.parse(path.c_str());
        EXPECT_EQ(r, MyParser::RESULT_OK) << p.errorText();
        ASSERT_FALSE(p.events.empty());
        EXPECT_EQ(p.events.back(), "end a [" + longText + "]") << "viaQt " << viaQt;
    }
}

TEST_F(MyParserTest, ReaderOverATextStream)
{
    QByteArray data("<r>\n<i n=\"1\">one</i>\n</r>");
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QTextStream stream(&buffer);
    // Without this the stream would decode the bytes with the codec of the system's locale.
    stream.setCodec("UTF-8");
    mylb::MyXmlQTReader reader(&stream);
    RecordingParser p;
    EXPECT_EQ(p.parse(&reader), MyParser::RESULT_OK);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.isError());
    // The five events are start r, child r>i, start i, end i and end r, so index 3 is the end of
    // i.
    ASSERT_EQ(p.events.size(), 5u);
    EXPECT_EQ(p.events[3], "end i [one]");
}

// Random bytes, random mutations and every truncation of a real document: the reader returns
// a defined result and never crashes, on every entry point.
TEST_F(MyParserTest, SurvivesRandomAndTruncatedInput)
{
    // Holds a declaration, a DOCTYPE line, an entity, CDATA, a comment, nested elements and a
    // two-byte character, so that cuts and edits land in many kinds of markup.
    const std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<!DOCTYPE resources>\n"
                            "<resources>\n"
                            "  <string name=\"a\">Alpha &amp; (b)beta(/b)</string>\n"
                            "  <string name=\"b\" x=\"1\" y=\"2\"><![CDATA[<raw>]]></string>\n"
                            "  <!-- comment -->\n"
                            "  <g><h><i>deep \xc3\xa9</i></h></g>\n"
                            "</resources>\n";
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 rng(20261221);
    std::vector<std::string> inputs;
    // Includes both ends: the empty text and the whole document.
    for (size_t cut = 0; cut <= doc.size(); ++cut)
        inputs.push_back(doc.substr(0, cut));
    for (int i = 0; i < 300; ++i) {
        std::string m = doc;
        const int edits = 1 + int(rng() % 8);
        for (int k = 0; k < edits; ++k) {
            // Needs a non-empty string, since it divides by the size. The check at the end of the
            // loop restores that before the next edit.
            const size_t at = rng() % m.size();
            switch (rng() % 3) {
            case 0:
                m[at] = char(rng() % 256);
                break;
            case 1:
                // Removes one to five bytes. erase() stops at the end of the string when fewer are
                // left.
                m.erase(at, 1 + rng() % 5);
                break;
            default:
                // The literal holds 11 characters, the last being the explicit zero byte at index
                // 10, so that one can be drawn too.
                m.insert(at, 1, "<>&;\"'/!?\n\0"[rng() % 11]);
                break;
            }
            if (m.empty())
                m = "<";
        }
        inputs.push_back(m);
    }
    for (int i = 0; i < 200; ++i) {
        std::string r(1 + rng() % 600, '\0');
        for (char& c : r)
            c = char(rng() % 256);
        inputs.push_back(r);
    }
    // Long runs of one character, to put thousands of bytes of malformed markup on a single line.
    inputs.push_back(std::string(9000, '<'));
    inputs.push_back(std::string(5000, 'a') + "\n" + std::string(5000, '>'));

    for (const std::string& in : inputs) {
        const std::string path = write("fuzz.xml", in);
        RecordingParser a, b, c;
        const int ra = a.parse(path.c_str());
        QFile file(QString::fromStdString(path));
        const int rb = b.parse(&file);
        // The buffer ends at the first zero byte while the files hold every byte, so the three
        // results may differ and are not compared with each other.
        const int rc = c.parseBuffer(in.c_str());
        for (int r : {ra, rb, rc})
            EXPECT_TRUE(r == MyParser::RESULT_OK || r == MyParser::RESULT_XML_ERROR) << r;
        // An XML error must come with a text and a line counted from 1.
        if (ra == MyParser::RESULT_XML_ERROR) {
            EXPECT_FALSE(a.errorText().empty());
            EXPECT_GE(a.errorLine(), 1);
        }
    }

    // Every strict prefix of the document that holds any text is broken, and says so.
    const size_t complete = doc.find_last_not_of('\n') + 1;
    for (size_t cut = 0; cut <= doc.size(); ++cut) {
        MyParser p;
        const int r = p.parse(write("cut.xml", doc.substr(0, cut)).c_str());
        // Nothing at all and the whole document succeed, the latter with or without its final line
        // feed. Every other cut must fail, because input from a file is checked for completeness
        // at its end.
        if (cut == 0 || cut >= complete)
            EXPECT_EQ(r, MyParser::RESULT_OK) << cut;
        else
            EXPECT_EQ(r, MyParser::RESULT_XML_ERROR) << cut;
    }
}
