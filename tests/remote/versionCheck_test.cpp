/*
 * Runs the update check against a local test server: the description is fetched, its version
 * compared with the application's own, and the installer downloaded when an update is needed.
 * SetUp serves both files and points the address settings at the server, which runCheck relies on;
 * runCheck then drives the chain and leaves the download in m_handler for the test to inspect. The
 * last test needs no server and hands description bytes straight to checkForUpdate.
 */
#include "support/netTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "remote/downloadFileHandler.h"
#include "remote/fileDownloader.h"
#include "remote/versionCheck.h"
#include "remote/webAddresses.h"

namespace {

using zu::UpdateStatus;

class VersionCheckTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        m_pad = testData("remote/zuvel_pad.xml");
        m_payload = testData("remote/installer.bin");
        ASSERT_FALSE(m_pad.isEmpty());
        ASSERT_FALSE(m_payload.isEmpty());
        m_server.serve("/zuvel/zuvel_pad.xml", m_pad);
        m_server.serve("/zuvel/download/Zuvel.zip", m_payload);
        setSetting(zu::KEY_PAD_URL, m_server.url("/zuvel/zuvel_pad.xml").toString());
        setSetting(zu::KEY_INSTALLER_URL, m_server.url("/zuvel/download/Zuvel.zip").toString());
        m_appl.setVersion("1.0.0");
    }

    // What the window does from start-up to the end of "Check for Updates", boxes aside.
    zu::UpdateCheck runCheck()
    {
        // Gives up before the first request unless both addresses are loopback, so a setting that
        // did not take effect cannot send the test to a real host.
        if (!isLoopback(zu::padFileUrl()) || !isLoopback(zu::installerUrl())) {
            ADD_FAILURE() << "the addresses are not set to the test server";
            return {};
        }
        FileDownloader downloader(zu::padFileUrl(), nullptr);
        // The download runs while waitFor waits, so its data is read only afterwards. A failed
        // download also ends the wait and is left for checkForUpdate to report.
        EXPECT_TRUE(waitFor([&]() { return downloader.status() != FileDownloader::Status::Running; }));
        const zu::UpdateCheck check = zu::checkForUpdate(downloader.downloadedData(), m_appl);
        if (check.status == UpdateStatus::UpdateNeeded) {
            m_handler = std::make_unique<DownloadFileHandler>(zu::installerUrl(), QDir(m_dir.path()),
                                                              QByteArray::fromStdString(check.sha256), true);
            EXPECT_TRUE(waitFor([&]() { return !m_handler->isRunning(); }));
        }
        return check;
    }

    QByteArray m_pad;
    QByteArray m_payload;
    QTemporaryDir m_dir;
    // Stays null until a check finds an update, and runCheck does not reset it. Declared after
    // m_dir, it is destroyed first, while its target directory still exists.
    std::unique_ptr<DownloadFileHandler> m_handler;
};

TEST_F(VersionCheckTest, ANewerVersionIsDownloadedAndChecked)
{
    const zu::UpdateCheck check = runCheck();
    EXPECT_EQ(check.status, UpdateStatus::UpdateNeeded);
    EXPECT_STREQ(check.text(), "Update needed");
    EXPECT_EQ(check.version, "9.9.9");
    ASSERT_TRUE(m_handler);
    EXPECT_EQ(m_handler->result(), DownloadFileHandler::Result::Downloaded);
    QFile kept(QDir(m_dir.path()).filePath("Zuvel.zip"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), m_payload);
    EXPECT_EQ(m_server.requests(), QStringList({"/zuvel/zuvel_pad.xml", "/zuvel/download/Zuvel.zip"}));
    EXPECT_EQ(boxTexts("message"), std::vector<std::string>({"File downloaded"}));
}

TEST_F(VersionCheckTest, TheSameOrAnOlderVersionNeedsNoUpdate)
{
    // The parts compare as numbers. As text, "10.0.0" and "9.10.0" would both sort before the
    // offered 9.9.9 and wrongly call for an update.
    for (const char* own : {"9.9.9", "10.0.0", "9.10.0"}) {
        m_appl.setVersion(own);
        const zu::UpdateCheck check = runCheck();
        EXPECT_EQ(check.status, UpdateStatus::NoUpdateNeeded) << own;
        EXPECT_STREQ(check.text(), "No update needed");
    }
    EXPECT_FALSE(m_handler);
    EXPECT_EQ(m_server.count("/zuvel/download/Zuvel.zip"), 0);
}

TEST_F(VersionCheckTest, ADescriptionThatDidNotArriveIsAFailure)
{
    // The body is still the valid description, so only the status 500 can make this check fail.
    m_server.serve("/zuvel/zuvel_pad.xml", HttpTestServer::Answer{500, "Server Error", m_pad, {}, -1});
    const zu::UpdateCheck check = runCheck();
    EXPECT_EQ(check.status, UpdateStatus::NoDescription);
    EXPECT_STREQ(check.text(), "Check your internet connection");
    EXPECT_FALSE(m_handler);
}

TEST_F(VersionCheckTest, AnUpdateWhoseDescriptionHasNoChecksumIsNotFetched)
{
    QByteArray pad = m_pad;
    const int start = pad.indexOf("<File_SHA256>");
    // indexOf finds where the closing tag begins; adding its length moves the end past it, so the
    // whole element is removed.
    const int end = pad.indexOf("</File_SHA256>") + int(qstrlen("</File_SHA256>"));
    pad.remove(start, end - start);
    m_server.serve("/zuvel/zuvel_pad.xml", pad);
    const zu::UpdateCheck check = runCheck();
    EXPECT_EQ(check.status, UpdateStatus::UpdateNeeded);
    ASSERT_TRUE(m_handler);
    // The version alone decides the status, so a handler is still made, but with an empty checksum
    // it ends without requesting the installer.
    EXPECT_EQ(m_handler->result(), DownloadFileHandler::Result::NoChecksum);
    EXPECT_EQ(m_server.count("/zuvel/download/Zuvel.zip"), 0);
    EXPECT_TRUE(boxTexts("message").empty());
    EXPECT_EQ(boxTexts("warning").size(), 1u);
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST(CheckForUpdate, ReadsTheDescriptionBytes)
{
    RecordingAppl appl;
    appl.setVersion("2.5.1");
    struct Case {
        const char* xml;
        UpdateStatus status;
        // Null where the row leaves the wording unchecked.
        const char* text;
    };
    // The own version is 2.5.1. In the row with two versions the last one counts: 2.6 is newer,
    // whereas 1.9.9 would need no update. The final row names a newer version too, but its
    // mismatched closing tag spoils the whole description.
    const Case cases[] = {
        {"", UpdateStatus::NoDescription, "Check your internet connection"},
        {"<P><Program_Version>2.5.2</Program_Version></P>", UpdateStatus::UpdateNeeded, "Update needed"},
        {"<P><Program_Version>3.0.0</Program_Version></P>", UpdateStatus::UpdateNeeded, "Update needed"},
        {"<P><Program_Version>2.5.1</Program_Version></P>", UpdateStatus::NoUpdateNeeded, "No update needed"},
        {"<P><Program_Version>2.4.9</Program_Version></P>", UpdateStatus::NoUpdateNeeded, "No update needed"},
        {"<P><Program_Version>1.9.9</Program_Version><Program_Version>2.6</Program_Version></P>",
         UpdateStatus::UpdateNeeded, "Update needed"},
        // A description without a readable version tells nothing about an update.
        {"<P><program_version>9.0.0</program_version></P>", UpdateStatus::BadDescription, nullptr},
        {"<P><Program_Version>  </Program_Version></P>", UpdateStatus::BadDescription, nullptr},
        {"<html><body>Sorry", UpdateStatus::BadDescription, nullptr},
        {"<P><Program_Version>9.0.0</Program_Version></Q>", UpdateStatus::BadDescription, nullptr},
    };
    for (const Case& c : cases) {
        const zu::UpdateCheck check = zu::checkForUpdate(QByteArray(c.xml), appl);
        EXPECT_EQ(check.status, c.status) << c.xml;
        if (c.text) {
            EXPECT_STREQ(check.text(), c.text) << c.xml;
        }
    }
    // The check reports through its return value alone; even a bad description opens no box.
    EXPECT_TRUE(appl.boxes.empty());
}

}  // namespace
