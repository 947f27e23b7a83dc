/*
 * Runs downloads against a test server and checks the result code, the files left in a temporary
 * folder and the message boxes shown. The fixture serves one payload and computes its SHA-256, so
 * a case needs little more than an address and a checksum. Successful and broken transfers go
 * through the download helper, which waits until the handler stops running. Cases that must end
 * before any request call beginDownload themselves, with signal spies attached first. The last two
 * tests use only the static naming functions and need no server.
 */
#include "support/netTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "remote/downloadFileHandler.h"

namespace {

using Result = DownloadFileHandler::Result;

// GoogleTest builds a new fixture for each test, so files saved by one test cannot change the
// names or folder listings seen by the next.
class DownloadFileHandlerTest : public NetTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because the lines below already use m_server. A failed ASSERT
        // in here also keeps the test body from running.
        NetTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_payload = testData("remote/installer.bin");
        // contents() gives empty bytes for a file it cannot open, so an empty payload would let a
        // missing file pass as a correct one.
        ASSERT_FALSE(m_payload.isEmpty());
        // Gives 64 lowercase hex digits; the tests derive their uppercase, shortened and altered
        // checksums from this form.
        m_sha = QCryptographicHash::hash(m_payload, QCryptographicHash::Sha256).toHex();
        m_server.serve("/download/Zuvel.zip", m_payload);
    }

    // Runs one download to its end.
    std::unique_ptr<DownloadFileHandler> download(const QUrl& url, const QByteArray& sha, const QDir& folder)
    {
        // With true as the last argument the download starts without a call to beginDownload.
        auto handler = std::make_unique<DownloadFileHandler>(url, folder, sha, true);
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // timeout the caller still gets the handler and its own checks run.
        EXPECT_TRUE(waitFor([&]() { return !handler->isRunning(); })) << url.toString().toStdString();
        return handler;
    }
    std::unique_ptr<DownloadFileHandler> download(const QString& path, const QByteArray& sha)
    {
        return download(m_server.url(path), sha, QDir(m_dir.path()));
    }

    // Hidden files are listed too, so a leftover temporary file with a dot name would show up.
    // Sorting by name lets tests compare the whole list.
    QStringList folderEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QByteArray m_payload;
    QByteArray m_sha;
};

TEST_F(DownloadFileHandlerTest, KeepsAFileWhoseChecksumMatches)
{
    // The uppercase checksum must match as well: the comparison may not depend on the case of the
    // hex digits.
    auto handler = download("/download/Zuvel.zip", m_sha.toUpper());
    EXPECT_EQ(handler->result(), Result::Downloaded);
    EXPECT_EQ(handler->resultText(), "File downloaded");
    EXPECT_EQ(handler->filePath(), QDir(m_dir.path()).filePath("Zuvel.zip"));
    EXPECT_EQ(contents(handler->filePath()), m_payload);
    EXPECT_EQ(folderEntries(), QStringList({"Zuvel.zip"}));  // no temporary file left
    EXPECT_FALSE(QFileInfo(handler->filePath()).isExecutable());
    EXPECT_EQ(boxTexts("message"), std::vector<std::string>({"File downloaded"}));
    EXPECT_TRUE(boxTexts("warning").empty());
}

TEST_F(DownloadFileHandlerTest, AFileThatFailsItsCheckIsDeletedAndReported)
{
    HttpTestServer::Answer cut;
    cut.body = m_payload;
    // The payload has to be longer than 1000 bytes for this to be a broken transfer. The expected
    // result is NetworkError, not ChecksumMismatch, although the partial bytes would fail the
    // checksum too.
    cut.cutAfter = 1000;
    m_server.serve("/download/cut.zip", cut);
    HttpTestServer::Answer missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = m_payload;  // even a body that would match is not kept from an error answer
    m_server.serve("/download/gone.zip", missing);
    m_server.redirect("/download/away.zip", "http://zuvel.example.org/download/Zuvel.zip");

    QByteArray wrongSha = m_sha;
    // Changes one digit but keeps 64 valid hex digits, so the checksum passes the format check and
    // fails only when compared. For example, a leading 3 becomes a, and a leading a becomes b.
    wrongSha[0] = wrongSha[0] == 'a' ? 'b' : 'a';
    struct Case {
        const char* path;
        QByteArray sha;
        Result result;
    };
    const Case cases[] = {
        {"/download/Zuvel.zip", wrongSha, Result::ChecksumMismatch},
        {"/download/cut.zip", m_sha, Result::NetworkError},
        {"/download/gone.zip", m_sha, Result::NetworkError},
        {"/download/away.zip", m_sha, Result::NetworkError},
    };
    for (const Case& c : cases) {
        // Boxes add up across the cases, and each case expects exactly one warning of its own.
        m_appl.boxes.clear();
        auto handler = download(c.path, c.sha);
        EXPECT_EQ(handler->result(), c.result) << c.path;
        EXPECT_TRUE(handler->filePath().isEmpty()) << c.path;
        EXPECT_NE(handler->resultText(), "File downloaded") << c.path;
        EXPECT_TRUE(folderEntries().isEmpty()) << c.path << " " << folderEntries().join(",").toStdString();
        EXPECT_TRUE(boxTexts("message").empty()) << c.path;
        EXPECT_EQ(boxTexts("warning"), std::vector<std::string>({handler->resultText().toStdString()})) << c.path;
    }
    EXPECT_EQ(m_server.count("/download/away.zip"), 1);  // the refused redirect was not followed
}

TEST_F(DownloadFileHandlerTest, NothingIsFetchedWithoutAValidChecksumOrASafeAddress)
{
    struct Case {
        QUrl url;
        QByteArray sha;
        Result result;
    };
    // A checksum of 63 digits is too short, and 64 times 'g' has the right length but is not hex.
    // The last two rows carry a good checksum, so only their address can stop them.
    const Case cases[] = {
        {m_server.url("/download/Zuvel.zip"), QByteArray(), Result::NoChecksum},
        {m_server.url("/download/Zuvel.zip"), m_sha.left(63), Result::NoChecksum},
        {m_server.url("/download/Zuvel.zip"), QByteArray(64, 'g'), Result::NoChecksum},
        {QUrl("http://zuvel.example.org/download/Zuvel.zip"), m_sha, Result::Refused},
        {QUrl("file:///etc/passwd"), m_sha, Result::Refused},
    };
    for (const Case& c : cases) {
        DownloadFileHandler handler(c.url, QDir(m_dir.path()), c.sha, false);
        // The spies must be connected before beginDownload, because the handler finishes inside
        // that call. No wait follows, so the result and the finished signal have to be there when
        // it returns.
        QSignalSpy finished(&handler, &DownloadFileHandler::fileDownloadFinished);
        QSignalSpy started(&handler, &DownloadFileHandler::fileDownloadStarted);
        handler.beginDownload();
        EXPECT_EQ(handler.result(), c.result) << c.url.toString().toStdString();
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(started.count(), 0);
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(folderEntries().isEmpty());
    EXPECT_TRUE(boxTexts("message").empty());
}

TEST_F(DownloadFileHandlerTest, AnExistingFileIsNeverOverwritten)
{
    {
        // The inner block destroys the QFile, which flushes and closes it before the downloads
        // look at the folder.
        QFile mine(QDir(m_dir.path()).filePath("Zuvel.zip"));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file");
    }
    auto first = download("/download/Zuvel.zip", m_sha);
    // The first download finds Zuvel.zip taken and uses (1); this one finds both taken and moves
    // on to (2).
    auto second = download("/download/Zuvel.zip", m_sha);
    EXPECT_EQ(first->result(), Result::Downloaded);
    EXPECT_EQ(second->result(), Result::Downloaded);
    EXPECT_EQ(contents(QDir(m_dir.path()).filePath("Zuvel.zip")), "the user's own file");
    EXPECT_EQ(first->filePath(), QDir(m_dir.path()).filePath("Zuvel (1).zip"));
    EXPECT_EQ(second->filePath(), QDir(m_dir.path()).filePath("Zuvel (2).zip"));
    EXPECT_EQ(contents(first->filePath()), m_payload);
    EXPECT_EQ(contents(second->filePath()), m_payload);
    // A space sorts before a dot, so the numbered names come ahead of Zuvel.zip.
    EXPECT_EQ(folderEntries(), QStringList({"Zuvel (1).zip", "Zuvel (2).zip", "Zuvel.zip"}));
}

// The name comes from the address asked for, not from the redirect target, so the saved file is
// "latest" and has no suffix.
TEST_F(DownloadFileHandlerTest, FollowsARedirectOnTheSameHostAndNamesTheFileAfterTheAddress)
{
    m_server.redirect("/latest", "/download/Zuvel.zip");
    auto handler = download("/latest", m_sha);
    EXPECT_EQ(handler->result(), Result::Downloaded);
    EXPECT_EQ(handler->filePath(), QDir(m_dir.path()).filePath("latest"));
    EXPECT_EQ(contents(handler->filePath()), m_payload);
}

TEST_F(DownloadFileHandlerTest, NoFileInTheFolderIsAnOpeningError)
{
    struct Case {
        QUrl url;
        QString folder;
    };
    // Both rows fail before the network is used, as the empty request list below shows. The
    // missing folder is not created for the download.
    const Case cases[] = {
        {m_server.url("/download/"), m_dir.path()},  // the address names no file
        {m_server.url("/download/Zuvel.zip"), m_dir.path() + "/missing"},
    };
    for (const Case& c : cases) {
        DownloadFileHandler handler(c.url, QDir(c.folder), m_sha, false);
        QSignalSpy opening(&handler, &DownloadFileHandler::fileOpeningError);
        handler.beginDownload();
        EXPECT_EQ(handler.result(), Result::OpeningError) << c.url.toString().toStdString();
        EXPECT_EQ(opening.count(), 1);
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST(DownloadFileNames, NameComesFromTheLastPathPartAndStaysInTheFolder)
{
    struct Case {
        const char* url;
        const char* name;
    };
    // Percent codes are decoded before the last part is taken: "..%2F..%2Fevil.sh" is cut at its
    // encoded slashes, leaving evil.sh, and "%20" becomes a space. The query and fragment do not
    // reach the name.
    const Case cases[] = {
        {"https://zuvel.example.org/zuvel/download/Zuvel.zip", "Zuvel.zip"},
        {"https://zuvel.example.org/a/Zuvel%20Setup.zip?x=1#y", "Zuvel Setup.zip"},
        {"https://zuvel.example.org/a/..%2F..%2Fevil.sh", "evil.sh"},
        {"https://zuvel.example.org/a/", ""},
        {"https://zuvel.example.org", ""},
        {"https://zuvel.example.org/a/.bashrc", ""},
        {"https://zuvel.example.org/a/..", ""},
        {"https://zuvel.example.org/a/x%0Ay.zip", ""},
        {"https://zuvel.example.org/a/x%5Cy.zip", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadFileHandler::fileNameFor(QUrl(c.url)).toStdString(), c.name) << c.url;
}

TEST(DownloadFileNames, FreeNameKeepsTheSuffix)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    EXPECT_EQ(DownloadFileHandler::freeFileName(folder, "Zuvel.zip"), "Zuvel.zip");
    // The files stay empty, since only their existence matters. They are created after the first
    // check, which needs a free Zuvel.zip.
    for (const char* name : {"Zuvel.zip", "Zuvel (1).zip", "README"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(DownloadFileHandler::freeFileName(folder, "Zuvel.zip"), "Zuvel (2).zip");
    // Without a suffix the number goes at the end of the name.
    EXPECT_EQ(DownloadFileHandler::freeFileName(folder, "README"), "README (1)");
}

}  // namespace
