/*
 * Checks the rule for download addresses in three steps: a plain fetch, a redirect from one
 * address to another, and the two addresses the program takes from its settings. The first two
 * tests walk a table of URLs and need no state. The third works on the shared mylb::g_serviceBase,
 * which it clears before and after so that no section leaks between tests.
 */
#include "support/netTest.h"

#include "remote/webAddresses.h"
#include "remote/webFetch.h"

namespace {

TEST(WebFetch, HttpsOnlyExceptLoopback)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://zuvel.example.org/zuvel/zuvel_pad.xml", true},
        {"HTTPS://zuvel.example.org/x", true},
        {"https://127.0.0.1:8443/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://zuvel.example.org/x", false},
        {"http://localhost:8080/x", false},
        {"http://127.0.0.2/x", false},
        {"http://[::1]/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https:///no-host", false},
        {"zuvel.example.org/x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zu::isFetchAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(WebFetch, RedirectsFollowTheSameRuleAndNeverLeaveHttps)
{
    struct Case {
        const char* first;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"https://zuvel.example.org/a", "https://mirror.example.org/b", true},
        {"https://zuvel.example.org/a", "http://mirror.example.org/b", false},
        {"https://zuvel.example.org/a", "http://127.0.0.1/b", false},  // no step down to http
        {"http://127.0.0.1:1/a", "http://127.0.0.1:2/b", true},
        {"http://127.0.0.1:1/a", "https://zuvel.example.org/b", true},
        {"http://127.0.0.1:1/a", "http://zuvel.example.org/b", false},
        {"http://127.0.0.1:1/a", "file:///etc/passwd", false},
        {"https://zuvel.example.org/a", "ftp://zuvel.example.org/b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zu::isRedirectAllowed(QUrl(c.first), QUrl(c.target)), c.allowed) << c.first << " -> " << c.target;
}

TEST(WebFetch, AddressesAreSettingsWithOurDefaults)
{
    mylb::g_serviceBase.clear();
    EXPECT_EQ(zu::padFileUrl(), QUrl(zu::DEFAULT_PAD_URL));
    EXPECT_EQ(zu::installerUrl(), QUrl(zu::DEFAULT_INSTALLER_URL));
    EXPECT_EQ(zu::padFileUrl().host(), "zuvel.example.org");
    EXPECT_TRUE(zu::isFetchAllowed(zu::padFileUrl()));
    EXPECT_TRUE(zu::isFetchAllowed(zu::installerUrl()));

    mylb::ConfigSection section;
    section.name = "application";
    section.pairs.push_back({zu::KEY_PAD_URL, "http://127.0.0.1:1/pad.xml"});
    section.pairs.push_back({zu::KEY_INSTALLER_URL, "http://127.0.0.1:1/Zuvel.zip"});
    // The addresses are looked up at each call, so the new section takes effect without a reload.
    mylb::g_serviceBase.m_sections.push_back(section);
    EXPECT_EQ(zu::padFileUrl(), QUrl("http://127.0.0.1:1/pad.xml"));
    EXPECT_EQ(zu::installerUrl(), QUrl("http://127.0.0.1:1/Zuvel.zip"));
    mylb::g_serviceBase.clear();
}

}  // namespace
