/*
 * Feeds fixed inputs to the text, number, path, scrambling and markup helpers and compares the
 * exact results, with most weight on limits: small buffers, null or empty arguments, and
 * replacements that feed themselves. The tests share no fixture, so they hold in any order. Where
 * no fixed answer exists, the check is a property instead: a sieve for primes, ranges and repeated
 * seeds for random values, a round trip for the scrambler and an XML reader for the escaping.
 */
#include <gtest/gtest.h>

#include "base/myString.h"

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using namespace mylb;

// The last argument of replace is the number of passes, and a later pass also sees text that an
// earlier one put in.
TEST(Replace, PassesAndGrowth)
{
    char text[MAX_SIZE_OF_TEXT] = "x{$a}y{$a}z{$a}";
    replace(text, sizeof text, "{$a}", "-", 1);
    EXPECT_STREQ("x-y-z-", text);  // all three in one pass

    char grow[64] = "a";
    replace(grow, sizeof grow, "a", "ab", 3);
    EXPECT_STREQ("abbb", grow);  // each pass expands the inserted pattern once more

    // A token brought in by one replacement is resolved by the next pass.
    std::string s = "${X}";
    // The count is a ceiling: one pass leaves no ${X}, so the other 99 find nothing to do.
    replace(s, "${X}", "${Y}${Y}", 100);
    replace(s, "${Y}", "ok", 100);
    EXPECT_EQ("okok", s);

    // An empty or null pattern and a null replacement each leave the text as it was.
    char same[16] = "abc";
    replace(same, sizeof same, "", "z", 5);
    replace(same, sizeof same, nullptr, "z", 5);
    replace(same, sizeof same, "b", nullptr, 5);
    EXPECT_STREQ("abc", same);
}

TEST(Replace, NeverOverrunsTheBuffer)
{
    // A self-expanding definition, unlimited passes, into a small buffer: it stops at the
    // buffer's size and says so, and the bytes after the buffer stay untouched.
    char block[40];
    // The buffer under test is the first 16 bytes of the block; the 24 marked bytes behind it show
    // any write past the size passed in.
    memset(block, '#', sizeof block);
    char* text = block;
    strcpy(text, "v");
    // Zero passes means no limit, so v would double for good; false reports that the text did not
    // fit.
    EXPECT_FALSE(replace(text, 16, "v", "vv", 0));
    EXPECT_LT(strlen(text), 16u);
    for (size_t i = 16; i < sizeof block; ++i)
        ASSERT_EQ('#', block[i]) << i;

    // 3999 letters and the terminator fill the 4000 bytes exactly, so even one more character has
    // no room.
    std::vector<char> huge(4000, 'a');
    huge.back() = '\0';
    EXPECT_FALSE(replace(huge.data(), huge.size(), "a", "aa", 1));  // no room to grow
    EXPECT_EQ(3999u, strlen(huge.data()));                          // and nothing cut
    // Shrinking works in the same full buffer: 3999 letters hold 1999 pairs, each turned into b,
    // and one a is left over.
    EXPECT_TRUE(replace(huge.data(), huge.size(), "aa", "b", 1));
    EXPECT_EQ(std::string(1999, 'b') + "a", huge.data());

    // The std::string form has no buffer size to pass, so MAX_SIZE_OF_TEXT bounds its growth
    // instead.
    std::string big(1000, 'a');
    EXPECT_FALSE(replace(big, "a", "aa", 0));
    EXPECT_LE(big.size(), MAX_SIZE_OF_TEXT - 1);

    // A replacement equal to the pattern, or one that cycles without growing, still ends.
    std::string same = "abab";
    EXPECT_TRUE(replace(same, "ab", "ab", 0));
    EXPECT_EQ("abab", same);
    // The text goes aab, aba, baa, and then no ab is left to find, so unlimited passes come to an
    // end.
    std::string cyc = "aab";
    EXPECT_TRUE(replace(cyc, "ab", "ba", 0));
    EXPECT_EQ("baa", cyc);
}

TEST(Replace, ReplaceinAndSearchAndReplace)
{
    std::string t = "a.b.c";
    EXPECT_EQ("a::b::c", replacein(t, ".", "::"));
    std::string self = "aa";
    EXPECT_EQ("aaaa", replacein(self, "a", "aa"));  // goes on after each inserted text

    // Here the last argument counts single replacements, not passes, and 0 again lifts the limit.
    EXPECT_EQ("X.X.c", searchAndReplace("a.a.c", "a", "X", 2));
    EXPECT_EQ("X.X.X", searchAndReplace("a.a.a", "a", "X", 0));
    // Starting one past the last match finds the inserted letters again: a, aa, aaa, aaaa after
    // three replacements. Without a limit, as in the next check, the b's inside the inserted bab
    // are left alone.
    EXPECT_EQ("aaaa", searchAndReplace("a", "a", "aa", 3));    // each search one past the last start
    EXPECT_EQ("abab", searchAndReplace("ab", "b", "bab", 0));  // unlimited still ends
    EXPECT_EQ("abc", searchAndReplace("abc", "", "z", 0));
}

TEST(Words, RemoveWordAndSplit)
{
    // Words count from 0, and a removed word takes the separator after it along. The last word has
    // none after it, so the blank before it stays; leading blanks are kept, and an index past the
    // end changes nothing.
    EXPECT_EQ("one three", removeWord("one two three", 1, " "));
    EXPECT_EQ("one two ", removeWord("one two three", 2, " "));
    EXPECT_EQ("  two  three", removeWord("  one two  three", 0, " "));
    EXPECT_EQ("one two", removeWord("one two", 5, " "));

    char text[] = "a,,b,";
    char* words[8] = {};
    // The last argument is the first slot to fill, and the answer is the slot after the last one
    // filled: four words from slot 1 give 5. Neighbouring separators and one at the end yield
    // empty words.
    EXPECT_EQ(5, splitByWords(text, words, 8, ",", 1));
    EXPECT_STREQ("a", words[1]);
    EXPECT_STREQ("", words[2]);
    EXPECT_STREQ("b", words[3]);
    EXPECT_STREQ("", words[4]);
    char text2[] = "a b c d";
    // With two slots for four words, the last slot takes the rest of the text unsplit.
    EXPECT_EQ(2, splitByWords(text2, words, 2, " ", 0));
    EXPECT_STREQ("b c d", words[1]);
    // A null text fills nothing, so the start slot comes back unchanged.
    EXPECT_EQ(3, splitByWords(nullptr, words, 8, " ", 3));
}

TEST(Words, CommandAndArgument)
{
    char cmd[16], arg[16];
    // The command is put in lower case while the argument keeps its own. The answer follows the
    // argument, not the command: e2e4 gives 4, and hint alone gives 0 further down.
    EXPECT_EQ(4, split_cmd_arg("Move  e2e4", cmd, arg, sizeof cmd));
    EXPECT_STREQ("move", cmd);
    EXPECT_STREQ("e2e4", arg);

    EXPECT_EQ(0, split_cmd_arg("", cmd, arg, sizeof cmd));
    EXPECT_STREQ("", cmd);
    EXPECT_STREQ("", arg);

    // Long words are cut to the buffers, which are always ended.
    char c4[4], a4[4];
    splitByCommandArgument(c4, a4, sizeof c4, "ABCDEFG Hello World");
    EXPECT_STREQ("abc", c4);
    EXPECT_STREQ("Hel", a4);
    EXPECT_EQ(0, split_cmd_arg("hint", c4, a4, sizeof c4));
    EXPECT_STREQ("hin", c4);
}

TEST(Trim, AllForms)
{
    char t[] = " \t hello world \r\n";
    EXPECT_STREQ("hello world", trim(t));
    char blanks[] = "    ";
    EXPECT_STREQ("", trim(blanks));

    // Room for five characters and the terminator. Leading blanks do not use up that room, so the
    // cut text is abcde.
    char out[6];
    EXPECT_STREQ("", cpy_trim(out, "     ", sizeof out));
    EXPECT_STREQ("abcde", cpy_trim(out, "  abcdefgh  ", sizeof out));
    EXPECT_STREQ("ab", cpy_trim(out, "\tab\n", sizeof out));

    // The second argument is a set of characters, not a word: a mix of - and + is stripped from
    // both ends.
    EXPECT_EQ("mid", trim("--mid-+", "-+"));
    EXPECT_EQ("", trim("----", "-"));
    std::string l = "  x  ";
    EXPECT_EQ("x  ", trimLeft(l, " "));
    std::string r = "  x  ";
    EXPECT_EQ("  x", trimRight(r, " "));
    std::string all = "   ";
    EXPECT_EQ("", trimRight(all, " "));
    EXPECT_EQ("ABC1-", upperCase("abC1-"));
    EXPECT_EQ("abc1", lowerCase("ABc1"));
}

TEST(Numbers, FormatsLikePrintf)
{
    // The width is a minimum that pads on the left. A value outside the enum is formatted as
    // decimal, and -1 read as a 32-bit unsigned number is 4294967295.
    struct Case {
        NumeralSystem sys;
        int value, width;
        const char* want;
    } cases[] = {
        {Hexadecimal, 255, 4, "  FF"},   {Octal, 8, 0, "10"},  {Decimal, -42, 5, "  -42"},
        {Unsigned, -1, 0, "4294967295"}, {Decimal, 7, 1, "7"}, {static_cast<NumeralSystem>(9), 12, 3, " 12"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, Int::toStr(c.sys, c.value, c.width)) << c.value;

    EXPECT_EQ("Hexadecimal", toString(Hexadecimal));
    EXPECT_EQ("", toString(static_cast<NumeralSystem>(4)));
    EXPECT_EQ(Octal, numeralSystemFromString("Octal"));
    EXPECT_EQ(Unsigned, numeralSystemFromString("Unsigned"));
    // Names are matched by case, and an unknown one falls back to Decimal.
    EXPECT_EQ(Decimal, numeralSystemFromString("hexadecimal"));

    char buf[4];
    EXPECT_STREQ("123", intToString(buf, sizeof buf, 12345));
    // The digits are summed, 1+2+3+4+5 = 15, and the sign is ignored. The smallest int is the edge
    // case, since its magnitude does not fit an int.
    EXPECT_EQ(15, total_digit(12345));
    EXPECT_EQ(0, total_digit(0));
    EXPECT_EQ(15, total_digit(-12345));
    EXPECT_EQ(47, total_digit(-2147483647 - 1));  // 2147483648

    char list[32] = "n:";
    // The numbers go after the text already there. A separator follows each of them, the last one
    // too, before the closing character; the answer is the whole length, prefix included.
    EXPECT_EQ(strlen("n:3,4,5,."), cat_numbers(list, sizeof list, 3, 3, ',', '.'));
    EXPECT_STREQ("n:3,4,5,.", list);
    char small[6] = "";
    // Where the list is cut is left open; what must hold is that the reported length matches the
    // text and leaves room for the terminator.
    const size_t n = cat_numbers(small, sizeof small, 10, 5, ' ', 0);
    EXPECT_EQ(strlen(small), n);
    EXPECT_LT(n, sizeof small);
}

TEST(Numbers, ThreadLocalToStr)
{
    // Each thread's result stays its own while other threads format.
    std::vector<std::thread> threads;
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t. The ranges
        // lie a million apart, so a result overwritten by another thread shows up as a wrong
        // number.
        threads.emplace_back([t, &bad] {
            for (int i = 0; i < 20000; ++i) {
                const char* s = Int::toStr(Decimal, t * 1000000 + i, 0);
                if (atoi(s) != t * 1000000 + i)
                    ++bad;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(0, bad.load());
}

TEST(Numbers, PrimesAgainstSieve)
{
    const unsigned long N = 20000;
    std::vector<bool> composite(N + 1, false);
    composite[0] = composite[1] = true;
    // Crossing out starts at i * i, since smaller multiples have a smaller prime factor; for 20000
    // the outer loop ends after 141.
    for (unsigned long i = 2; i * i <= N; ++i)
        if (!composite[i])
            for (unsigned long j = i * i; j <= N; j += i)
                composite[j] = true;
    for (unsigned long n = 0; n <= N; ++n)
        ASSERT_EQ(!composite[n], isPrime(n)) << n;
    EXPECT_TRUE(isPrime(4294967291UL));  // largest 32-bit prime
    // With a 64-bit unsigned long the product is 12884901873, beyond 32 bits, with 3 as its
    // smallest factor.
    EXPECT_FALSE(isPrime(4294967291UL * 3));
}

TEST(Numbers, RandomValues)
{
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = getMyRandValue(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // With 2000 draws over seven values, a missing one points to a wrong range rather than to bad
    // luck.
    EXPECT_EQ(7u, seen.size());
    for (int i = 0; i < 200; ++i)
        ASSERT_LE(getMyRandValue(1000000), 10000);
    EXPECT_EQ(0, getMyRandValue(0));
    EXPECT_EQ(0, getMyRandValue(-3));

    seedMyRand(42);
    std::vector<int> a, b;
    for (int i = 0; i < 10; ++i)
        a.push_back(getMyRandValue(100));
    // The same seed must bring the same ten values back.
    seedMyRand(42);
    for (int i = 0; i < 10; ++i)
        b.push_back(getMyRandValue(100));
    EXPECT_EQ(a, b);
    // The clock may tick between the two readings, so the check is a lower bound.
    EXPECT_GE(get_duration_in_sec(time(nullptr) - 5), 5.0);
}

TEST(Paths, Helpers)
{
    std::string out;
    // One slash joins the parts whether or not the folder ends in one, and an empty folder adds
    // none.
    EXPECT_EQ("/var/log", getPathForFolderName(out, "/var/", "log"));
    EXPECT_EQ("/var/log", getPathForFolderName(out, "/var", "log"));
    EXPECT_EQ("log", getPathForFolderName(out, "", "log"));

    EXPECT_EQ("/a/b", getFolderForFilePath("/a/b/c.txt", false));
    EXPECT_EQ("/a/b/", getFolderForFilePath("/a/b/c.txt", true));
    // A path without a slash comes back whole, not as an empty folder.
    EXPECT_EQ("c.txt", getFolderForFilePath("c.txt", true));

    EXPECT_EQ("c.txt", getNameForFilePath("/a/b/c.txt"));
    EXPECT_EQ("c.txt", getNameForFilePath("C:\\a\\c.txt"));
    EXPECT_EQ("c.txt", getNameForFilePath("c.txt"));

    EXPECT_EQ("a.b", removeExtForFilePath("a.b.c"));
    EXPECT_EQ("/x/game", removeExtForFilePath("/x/game.zu"));
    EXPECT_EQ("noext", removeExtForFilePath("noext"));
    EXPECT_EQ("/dir.d/file", removeExtForFilePath("/dir.d/file"));  // a dot in a folder is no extension

    EXPECT_EQ("c", getExtForFilePath("a.b.c"));
    // A path with no extension also comes back whole, so an empty answer is not the sign of a
    // missing one.
    EXPECT_EQ("noext", getExtForFilePath("noext"));
    EXPECT_EQ("html", getExtForFilePath("/x/grid.html"));
    EXPECT_EQ("/dir.d/file", getExtForFilePath("/dir.d/file"));

    std::string drive, folder;
    getDriveFolderForFilePath("C:/games/x.zu", drive, folder);
    EXPECT_EQ("C", drive);
    EXPECT_EQ("/games/x.zu", folder);
    // The same two strings are used again, so the C from the call before must be cleared.
    getDriveFolderForFilePath("/games/x.zu", drive, folder);
    EXPECT_EQ("", drive);
    EXPECT_EQ("/games/x.zu", folder);

    QTemporaryDir dir;
    const QByteArray p = dir.path().toLocal8Bit();
    EXPECT_TRUE(isFolder(p.constData()));
    EXPECT_FALSE(isFolder((p + "/missing").constData()));
    EXPECT_FALSE(isFolder(nullptr));
    EXPECT_EQ(10, makeFolder((p + "/new").constData()));
    EXPECT_FALSE(QDir(dir.path() + "/new").exists());
    EXPECT_TRUE(g_empty_string.empty());
}

TEST(Scrambler, RoundTripAndKeyShape)
{
    const CryptKey* key = getCryptDefaultKey();
    ASSERT_EQ(17u, strlen(key->added));
    ASSERT_EQ(40u, strlen(key->mixed));
    for (const char* p = key->added; *p; ++p)
        EXPECT_TRUE(islower(static_cast<unsigned char>(*p)));
    // Letters stand at the even places of this key and other characters at the odd ones.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i % 2 == 0, isalpha(static_cast<unsigned char>(key->mixed[i])) != 0) << i;

    // The formula on the first character, by hand.
    const char plain[] = "Gg";
    CryptText ct;
    ct.start();
    const unsigned char first = static_cast<unsigned char>(ct.doCrypt(plain[0]));
    // The key letter is added first and the sum is then XORed. The casts keep both sides to one
    // byte, whatever the sign of char.
    EXPECT_EQ(static_cast<unsigned char>((static_cast<unsigned char>('G' + key->added[0])) ^ key->mixed[0]), first);

    // Texts longer than both keys come back whole (the indexes wrap).
    const std::string text = "The quick brown fox jumps over the lazy dog, 0123456789 times!";
    // Two objects are needed because each keeps its own place in the keys; both start together and
    // move one character at a time.
    CryptText enc, dec;
    enc.start();
    dec.start();
    std::string back;
    for (char c : text)
        back += dec.deCrypt(enc.doCrypt(c));
    EXPECT_EQ(text, back);

    char out[8];
    doCrypt(out, sizeof out, "abcdefghijk", nullptr);
    // Eleven characters go into eight bytes, so the last byte must be the terminator.
    EXPECT_EQ('\0', out[7]);
}

TEST(MyString, ACountTakesItsNounInTheRightNumber)
{
    // Only 1 takes the singular, so zero takes the plural; a noun that does not just add s passes
    // its plural as well.
    EXPECT_EQ(mylb::counted(1, "step"), "1 step");
    EXPECT_EQ(mylb::counted(0, "step"), "0 steps");
    EXPECT_EQ(mylb::counted(2, "step"), "2 steps");
    EXPECT_EQ(mylb::counted(1, "push", "pushes"), "1 push");
    EXPECT_EQ(mylb::counted(3, "push", "pushes"), "3 pushes");
}

// Escaped text reads back whole as an XML attribute in either quote and as element text;
// an HTML page's text keeps its apostrophes.
TEST(MyString, EscapedMarkupReadsBackAsTheText)
{
    for (std::string const text : {"plain", "a & b", "<b>\"bold\"</b>", "it's 1 < 2 > 0 && 'q'", ""}) {
        SCOPED_TRACE(text);
        std::string escaped;
        mylb::appendMarkupEscaped(escaped, text, true);
        // The ampersand is not in this list because the escapes themselves begin with it.
        EXPECT_EQ(escaped.find_first_of("<>'\""), std::string::npos);
        const std::string doc = "<r a=\"" + escaped + "\" b='" + escaped + "'>" + escaped + "</r>";
        QXmlStreamReader xml(QByteArray::fromStdString(doc));
        ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
        // The attributes are read first, since readElementText moves the reader on to the end tag.
        EXPECT_EQ(xml.attributes().value("a").toString().toStdString(), text);
        EXPECT_EQ(xml.attributes().value("b").toString().toStdString(), text);
        EXPECT_EQ(xml.readElementText().toStdString(), text);
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    std::string html = "<td>";
    // The text is appended, so the tag already there stays unescaped. False spares the apostrophe,
    // but double quotes are still escaped.
    mylb::appendMarkupEscaped(html, "Tom's <1> & \"2\"", false);
    EXPECT_EQ(html, "<td>Tom's &lt;1&gt; &amp; &quot;2&quot;");
}
