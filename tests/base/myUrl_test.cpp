/*
 * Checks which addresses mylb::openUrl passes to its handler and what it reports back. The fixture
 * puts in a handler that records each QUrl and answers true, so a test can look at both the result
 * of the call and the addresses that arrived. The handler is shared by the whole program, which is
 * why the one found at the start goes back after each test.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include <vector>

#include "base/myUrl.h"

namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this, so it must not stay installed once the fixture is gone;
        // TearDown replaces it.
        m_previous = mylb::setOpenUrlHandler([this](const QUrl& url) {
            m_opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { mylb::setOpenUrlHandler(m_previous); }

    mylb::UrlHandler m_previous;
    std::vector<QUrl> m_opened;
};

TEST_F(OpenUrlTest, OpensOnlyWebAddresses)
{
    struct Case {
        const char* text;
        bool opens;
    };
    const Case cases[] = {
        {"https://zuvel.example.org/help", true},
        {"http://zuvel.example.org/", true},
        {"HTTPS://zuvel.example.org/", true},
        {"file:///etc/passwd", false},
        {"ftp://zuvel.example.org/x", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        m_opened.clear();
        EXPECT_EQ(mylb::openUrl(QUrl(QString::fromLatin1(c.text))), c.opens) << c.text;
        // The count shows that a refused address never reached the handler, which the return value
        // alone cannot tell.
        EXPECT_EQ(m_opened.size(), c.opens ? 1u : 0u) << c.text;
    }
}

TEST_F(OpenUrlTest, TypedTextBecomesAWebAddressButNeverAFile)
{
    EXPECT_TRUE(mylb::openUrl(QString("www.example.org/page")));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].scheme(), "http");
    EXPECT_EQ(m_opened[0].host(), "www.example.org");

    // Drops the address recorded above, so that the last check covers the five refused texts
    // alone.
    m_opened.clear();
    EXPECT_FALSE(mylb::openUrl(QString("/etc/passwd")));
    EXPECT_FALSE(mylb::openUrl(QString("./notes.txt")));
    EXPECT_FALSE(mylb::openUrl(QString("~/notes.txt")));
    EXPECT_FALSE(mylb::openUrl(QString("file:///tmp/x")));
    EXPECT_FALSE(mylb::openUrl(QString("   ")));
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(OpenUrlTest, HandlerResultIsPassedOn)
{
    // Takes the place of the recording handler for this test; TearDown still puts m_previous back.
    mylb::setOpenUrlHandler([](const QUrl&) { return false; });
    EXPECT_FALSE(mylb::openUrl(QUrl("https://zuvel.example.org/")));
}

}  // namespace
