/*
 * Checks that a fetch ends either with the complete body or with no bytes and an error text. Most
 * tests use the fixture's fetch helper, which creates a downloader, waits for its downloaded
 * signal and hands it back for inspection. That signal also marks a failed end, so the tests read
 * the status to tell the outcomes apart. The server's request log shows which addresses were
 * really contacted.
 */
#include "support/netTest.h"

#include <memory>

#include "remote/fileDownloader.h"

namespace {

class FileDownloaderTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        m_pad = testData("remote/zuvel_pad.xml");
        // With an empty description, a fetch that kept nothing would look the same as a complete
        // one.
        ASSERT_FALSE(m_pad.isEmpty());
        m_server.serve("/pad.xml", m_pad);
    }

    // Fetches the address and waits for the end of the fetch.
    std::unique_ptr<FileDownloader> fetch(const QUrl& url)
    {
        auto downloader = std::make_unique<FileDownloader>(url, nullptr);
        int ends = 0;
        // Construction has already started the fetch, so the signal must come later from the event
        // loop, even for an address refused at once. Emitted inside the constructor, it would be
        // missed and the wait would time out.
        QObject::connect(downloader.get(), &FileDownloader::downloaded, [&ends]() { ++ends; });
        EXPECT_TRUE(waitFor([&ends]() { return ends > 0; })) << url.toString().toStdString();
        // The lambda refers to the local counter, while the downloader outlives this function. A
        // later fetch() on it would otherwise write to a variable that is gone.
        QObject::disconnect(downloader.get(), &FileDownloader::downloaded, nullptr, nullptr);
        EXPECT_EQ(ends, 1);
        return downloader;
    }

    QByteArray m_pad;
};

TEST_F(FileDownloaderTest, KeepsTheBodyOfACompleteAnswer)
{
    // Built directly instead of through the helper, so the Running state can be seen before the
    // event loop delivers the answer.
    auto downloader = std::make_unique<FileDownloader>(m_server.url("/pad.xml"), nullptr);
    EXPECT_TRUE(downloader->downloadedData().isEmpty());  // nothing before the answer
    EXPECT_EQ(downloader->status(), FileDownloader::Status::Running);
    ASSERT_TRUE(waitFor([&]() { return downloader->status() != FileDownloader::Status::Running; }));
    EXPECT_EQ(downloader->status(), FileDownloader::Status::Finished);
    EXPECT_EQ(downloader->downloadedData(), m_pad);
    EXPECT_TRUE(downloader->errorText().isEmpty());
    EXPECT_EQ(m_server.count("/pad.xml"), 1);
}

TEST_F(FileDownloaderTest, FollowsARedirectOnTheSameHost)
{
    m_server.redirect("/old/pad.xml", "/pad.xml");
    // The first hop has an absolute target and the second a relative one, so both forms must be
    // resolved to the same host.
    m_server.redirect("/moved", m_server.url("/old/pad.xml").toEncoded(), 301);
    auto downloader = fetch(m_server.url("/moved"));
    EXPECT_EQ(downloader->status(), FileDownloader::Status::Finished);
    EXPECT_EQ(downloader->downloadedData(), m_pad);
    EXPECT_EQ(m_server.requests(), QStringList({"/moved", "/old/pad.xml", "/pad.xml"}));
}

// Every failure leaves the bytes empty, so the version check reports it instead of reading an
// error page or half a file as the description.
TEST_F(FileDownloaderTest, FailuresKeepNoBytes)
{
    HttpTestServer::Answer missing;
    missing.status = 404;
    missing.reason = "Not Found";
    // Looks like a valid description with a very high version, which would pass for an update if
    // the error body were kept.
    missing.body = "<Program_Version>99.0.0</Program_Version>";
    m_server.serve("/missing.xml", missing);
    HttpTestServer::Answer cut;
    cut.body = m_pad;
    cut.cutAfter = m_pad.size() / 2;
    m_server.serve("/cut.xml", cut);
    // One byte over the limit, the smallest body that must be turned down for its size.
    m_server.serve("/huge.xml", QByteArray(FileDownloader::MAX_BYTES + 1, 'x'));
    // Points to itself, so the fetch ends only if the number of redirects is limited.
    m_server.redirect("/loop", "/loop");
    m_server.redirect("/away", "http://zuvel.example.org/pad.xml");
    m_server.redirect("/file", "file:///etc/passwd");

    struct Case {
        const char* path;
        const char* errorPart;
    };
    const Case cases[] = {
        {"/missing.xml", ""},          {"/cut.xml", ""}, {"/huge.xml", "larger"}, {"/loop", ""},
        {"/away", "Redirect refused"}, {"/file", ""},
    };
    for (const Case& c : cases) {
        auto downloader = fetch(m_server.url(c.path));
        EXPECT_EQ(downloader->status(), FileDownloader::Status::Failed) << c.path;
        EXPECT_TRUE(downloader->downloadedData().isEmpty()) << c.path;
        EXPECT_FALSE(downloader->errorText().isEmpty()) << c.path;
        EXPECT_TRUE(downloader->errorText().contains(c.errorPart))
            << c.path << " " << downloader->errorText().toStdString();
    }
    // A refused redirect is never followed: the server saw the first request only.
    EXPECT_EQ(m_server.count("/away"), 1);
}

TEST_F(FileDownloaderTest, RefusesPlainHttpToOtherHostsWithoutARequest)
{
    // The ftp address names the local machine and is still refused, so the host alone does not
    // decide; the scheme counts too.
    for (const char* url : {"http://zuvel.example.org/pad.xml", "ftp://127.0.0.1/pad.xml", "file:///etc/hosts"}) {
        auto downloader = fetch(QUrl(url));
        EXPECT_EQ(downloader->status(), FileDownloader::Status::Failed) << url;
        EXPECT_TRUE(downloader->errorText().startsWith("Request refused")) << url;
        EXPECT_TRUE(downloader->downloadedData().isEmpty()) << url;
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(FileDownloaderTest, AFailedFetchCanBeRepeated)
{
    m_server.serve("/late.xml", HttpTestServer::Answer{503, "Busy", {}, {}, -1});
    auto downloader = fetch(m_server.url("/late.xml"));
    EXPECT_EQ(downloader->status(), FileDownloader::Status::Failed);

    // Replaces the 503 answer under the same path, so the same downloader can succeed on its
    // second try.
    m_server.serve("/late.xml", m_pad);
    // The status must be Running again when this returns: the wait below stops at any other
    // status, and a leftover Failed would end it before the new answer arrives.
    downloader->fetch();
    ASSERT_TRUE(waitFor([&]() { return downloader->status() != FileDownloader::Status::Running; }));
    EXPECT_EQ(downloader->downloadedData(), m_pad);

    downloader->fetch();  // once arrived, the file is not fetched again
    EXPECT_EQ(downloader->status(), FileDownloader::Status::Finished);
    // One request got the 503 and one got the file; the last fetch() added none.
    EXPECT_EQ(m_server.count("/late.xml"), 2);
}

TEST_F(FileDownloaderTest, ANoServerAtTheAddressIsAFailure)
{
    QTcpServer probe;  // takes a free port and gives it back: nobody listens there
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    // The port has to be read before close(), since a server that is not listening reports port 0.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/pad.xml").arg(probe.serverPort()));
    probe.close();
    auto downloader = fetch(url);
    EXPECT_EQ(downloader->status(), FileDownloader::Status::Failed);
    EXPECT_TRUE(downloader->downloadedData().isEmpty());
}

}  // namespace
