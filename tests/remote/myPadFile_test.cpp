/*
 * Gives XML text to MyPadFile::load and checks the version and checksum it leaves in the object.
 * One test uses a whole fixture, the other a table of small documents, each read by a fresh
 * object.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "remote/myPadFile.h"
#include "support/httpTestServer.h"

namespace {

TEST(MyPadFile, ReadsVersionAndChecksumOfTheFixture)
{
    MyPadFile pad;
    EXPECT_TRUE(pad.load(testData("remote/zuvel_pad.xml").constData()));
    EXPECT_EQ(pad.m_version, "9.9.9");
    // The fixture's checksum is that of the payload, computed independently.
    EXPECT_EQ(
        pad.m_sha256,
        QCryptographicHash::hash(testData("remote/installer.bin"), QCryptographicHash::Sha256).toHex().toStdString());
}

TEST(MyPadFile, ElementRules)
{
    struct Case {
        const char* xml;
        // What load returns. False does not mean empty fields: the row with the unclosed <oops>
        // still yields 3.0.0, while an empty text counts as well formed.
        bool wellFormed;
        const char* version;
        const char* sha;
    };
    const Case cases[] = {
        // The last of several elements wins.
        {"<P><Program_Version>1.2.3</Program_Version><Program_Version>4.5.6</Program_Version></P>", true, "4.5.6", ""},
        // Names match with case.
        {"<P><program_version>7.7.7</program_version><file_sha256>ab</file_sha256></P>", true, "", ""},
        // Anywhere in the tree.
        {"<a><b><c><Program_Version>2.0.1</Program_Version></c></b></a>", true, "2.0.1", ""},
        {"<P><File_SHA256>  AbC \n</File_SHA256></P>", true, "", "AbC"},
        {"<P><Program_Version>3.0.0</Program_Version><oops></P>", false, "3.0.0", ""},
        {"not xml at all", false, "", ""},
        {"", true, "", ""},
    };
    for (const Case& c : cases) {
        MyPadFile pad;
        // A leftover value shows that load replaces the version even when the document has none;
        // the rows expecting "" would otherwise read "stale".
        pad.m_version = "stale";
        EXPECT_EQ(pad.load(c.xml), c.wellFormed) << c.xml;
        EXPECT_EQ(pad.m_version, c.version) << c.xml;
        EXPECT_EQ(pad.m_sha256, c.sha) << c.xml;
    }
}

}  // namespace
