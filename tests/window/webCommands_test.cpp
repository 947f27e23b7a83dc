// The window's help, web and update commands: which help page and title a game gets, the
// help browser made once and reused, the encyclopedia address, the search phrase, and the
// check for a newer version against a product description served on 127.0.0.1.
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/baseGame.h"
#include "engine/games/camelot/camelot.h"
#include "engine/games/checkers/checkers_engine.h"
#include "engine/games/checkers/checkers_engine_100.h"
#include "engine/games/checkers/checkers_engine_64.h"
#include "engine/games/checkers/checkers_engine_NxN.h"
#include "engine/games/checkers/straight_engine_64.h"
#include "engine/games/grayblue/grayBlue.h"
#include "engine/webLinks.h"
#include "remote/downloadFileHandler.h"
#include "remote/fileDownloader.h"
#include "remote/webAddresses.h"
#include "support/netTest.h"
#include "support/recordingAppl.h"
#include "support/testGame.h"
#include "support/testenv.h"
#include "support/urlRecorder.h"
#include "window/mainWindow.h"
#include "window/myWebBrowser.h"
#include "window/myabout.h"
#include "window/searchBox.h"
#include "window/webCommands.h"
#include "windowFixture.h"

namespace {

using Urls = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Sets a key of the section "application", as the settings file would.
void setAddress(const char* key, const char* value)
{
    auto& sections = mylb::g_serviceBase.m_sections;
    if (sections.empty() || sections.back().name != "application") {
        sections.emplace_back();
        sections.back().name = "application";
    }
    sections.back().pairs.push_back({key, value});
}

std::unique_ptr<TestGame> namedGame(const char* displayName)
{
    auto game = std::make_unique<TestGame>();
    game->m_displayName = displayName;
    return game;
}

TEST(HelpPages, AGameGetsItsOverrideElseItsPageElseItsWebPage)
{
    struct Case {
        const char* override;
        const char* page;
        const char* web;
        const char* expected;
    };
    const Case cases[] = {
        {"", "chess", "", "chess"},
        {"annexation", "annex", "annexweb", "annexation"},
        {"", "", "isola", "isola"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        TestGame game;
        game.m_helpOverride = c.override;
        game.m_helpPage = c.page;
        game.m_webPage = c.web;
        EXPECT_EQ(zu::helpPageName(game), c.expected) << c.page;
    }
    EXPECT_EQ(zu::helpPageUrl("annexation"), "qrc:///help/annexation.htm");
}

// Every compiled-in help page takes the style sheet, and every address in it that names a
// file of ours (no scheme) names one that is compiled in.
TEST(HelpPages, EveryPageLinksOnlyToPagesAndPicturesThatExist)
{
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_TRUE(pages.contains(QStringLiteral("prodinfo.htm")));
    const QRegularExpression address(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    for (const QString& page : pages) {
        QFile file(QStringLiteral(":/help/") + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"my.css\""))) << page.toStdString();
        for (auto it = address.globalMatch(html); it.hasNext();) {
            const QUrl url(it.next().captured(1));
            if (!url.scheme().isEmpty() || url.path().isEmpty())
                continue;
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + url.path()))
                << page.toStdString() << " names " << url.path().toStdString();
        }
    }
}

// Every game that can be played has its name, and the rules, history and goal texts it
// names are in the string table; its help page is compiled in.
TEST(HelpPages, EveryPlayableGameHasItsTextsAndItsPage)
{
    mylb::loadMessages();
    int games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        const BaseGame& game = *BaseGame::m_pGames[i];
        if (!game.m_hasRules)
            continue;
        SCOPED_TRACE(game.m_gameCode);
        ++games;
        ASSERT_GE(game.m_name, 0);
        EXPECT_STRNE(mylb::getMessage(game.m_name), "") << "name";
        EXPECT_FALSE(game.m_rulesKey.empty());
        EXPECT_FALSE(game.m_infoKey.empty());
        // Italian checkers names no goal text of its own.
        for (const std::string* key : {&game.m_rulesKey, &game.m_infoKey, &game.m_goalKey}) {
            if (!key->empty()) {
                EXPECT_STRNE(mylb::getText(*key), "") << *key;
            }
        }
        const std::string page = zu::helpPageName(game);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(":/help/" + page + ".htm"))) << page;
    }
    EXPECT_GT(games, 29);
}

// The board chooses a target on the first click and plays it on a second click on the same
// target (or at once when the piece is dragged there): every playable game's page says so
// where it tells how to play here.
TEST(HelpPages, EveryPlayableGamesPageTellsThatASecondClickPlaysTheMove)
{
    const QRegularExpression playing(QStringLiteral("<h2>Playing[^<]*Zuvel</h2>(.*?)(<h2>|</body>)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    constexpr int puzzles = 7;  // the puzzles' category: a puzzle of placed digits or mines tells its own way
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        const BaseGame& game = *BaseGame::m_pGames[i];
        if (!game.m_hasRules || (game.m_gameGroup == puzzles && game.m_moveKind != 1))
            continue;
        const std::string page = zu::helpPageName(game);
        QFile file(QString::fromStdString(":/help/" + page + ".htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QRegularExpressionMatch how = playing.match(QString::fromUtf8(file.readAll()));
        ASSERT_TRUE(how.hasMatch()) << page << ": no part on playing in Zuvel";
        const QString text = how.captured(1).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("again")) || text.contains(QStringLiteral("twice")))
            << page << ": " << text.toStdString();
        if (game.m_moveKind == 1) {
            EXPECT_TRUE(text.contains(QStringLiteral("drag"))) << page << ": " << text.toStdString();
        }
    }
}

// The in-board Rules page says the same: the target is clicked twice (or the piece dragged),
// and no sentence of a help or Rules page has a marked target clicked only once.
TEST(HelpPages, EveryRulesPageTellsThatASecondClickPlaysTheMove)
{
    mylb::loadMessages();
    const QRegularExpression oneClick(QStringLiteral("click (one of them|one of the marked|one of its marked)"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.;:!?])\\s+|\\(p\\)|<p>|</p>"));
    const QString click = QStringLiteral("click"), again = QStringLiteral("again"), twice = QStringLiteral("twice"),
                  drag = QStringLiteral("drag");
    auto expectNoOneClickTarget = [&](std::string const& where, QString const& text) {
        for (QString const& sentence : text.split(sentenceEnd)) {
            if (sentence.contains(oneClick)) {
                EXPECT_TRUE(sentence.contains(again) || sentence.contains(twice))
                    << where << ": " << sentence.toStdString();
            }
        }
    };
    constexpr int puzzles = 7;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        const BaseGame& game = *BaseGame::m_pGames[i];
        if (!game.m_hasRules)
            continue;
        const QString rules = QString::fromUtf8(mylb::getText(game.m_rulesKey));
        expectNoOneClickTarget(game.m_rulesKey, rules);
        QFile file(QString::fromStdString(":/help/" + zu::helpPageName(game) + ".htm"));
        if (file.open(QIODevice::ReadOnly))
            expectNoOneClickTarget(zu::helpPageName(game), QString::fromUtf8(file.readAll()).simplified());
        // A page that tells how to move here says it whole.
        if ((game.m_gameGroup == puzzles && game.m_moveKind != 1) || !rules.contains(click, Qt::CaseInsensitive))
            continue;
        EXPECT_TRUE(rules.contains(again) || rules.contains(twice)) << game.m_rulesKey;
        if (game.m_moveKind == 1) {
            EXPECT_TRUE(rules.contains(drag)) << game.m_rulesKey;
        }
    }
}

namespace {

// The games whose captures go on over several jumps, one step at a time: the checkers
// engines, the Camelot family and Gray and Blue.
bool capturesGoOn(BaseGame const& g)
{
    return dynamic_cast<CheckersBase const*>(&g) || dynamic_cast<CheckersBase64 const*>(&g) ||
           dynamic_cast<StraightCheckersBase64 const*>(&g) || dynamic_cast<CheckersBase100 const*>(&g) ||
           dynamic_cast<CheckersBaseNxN<3> const*>(&g) || dynamic_cast<CamelotBase<1> const*>(&g) ||
           dynamic_cast<CamelotBase<2> const*>(&g) || dynamic_cast<CamelotBase<3> const*>(&g) ||
           dynamic_cast<CamelotBase<4> const*>(&g) || dynamic_cast<GrayBlue const*>(&g);
}

}  // namespace

// A further jump of a capture starts with a click on the piece that jumps on (the board keeps
// no piece chosen between the steps): the help page and the Rules page of every game whose
// captures go on say so.
TEST(HelpPages, EveryPageOfAGameWithLongCapturesSaysAFurtherJumpStartsFromTheSamePiece)
{
    mylb::loadMessages();
    const QString further = QStringLiteral("each further jump starts with a click on the same piece");
    int games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame const& game = *BaseGame::m_pGames[i];
        if (!game.m_hasRules || !capturesGoOn(game))
            continue;
        ++games;
        EXPECT_TRUE(QString::fromUtf8(mylb::getText(game.m_rulesKey)).contains(further, Qt::CaseInsensitive))
            << game.m_rulesKey;
        QFile file(QString::fromStdString(":/help/" + zu::helpPageName(game) + ".htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << zu::helpPageName(game);
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).simplified().contains(further, Qt::CaseInsensitive))
            << zu::helpPageName(game);
    }
    EXPECT_GT(games, 40) << "the checkers games, the Camelot family, Gray and Blue";
}

// Pages that said what the program does not do say what it does: choosing a game brings
// back the game left in it and keeps the players; no Cats and Dogs cell starts closed; Isola's
// piece is a stone; Blue's xiangqi pieces are drawn black; a puzzle's end page names it once.
TEST(HelpPages, PagesSayWhatTheProgramDoes)
{
    mylb::loadMessages();
    auto page = [](std::string const& name) {
        QFile file(QString::fromStdString(":/help/" + name + ".htm"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).simplified().toStdString()
                                              : std::string();
    };
    auto text = [](char const* key) { return std::string(mylb::getText(key)); };
    struct Case {
        std::string where, text;
        char const* says;
        char const* saysNot;
    } cases[] = {
        {"prodinfo", page("prodinfo"), "brings back the game you left unfinished", "starts a new game at once"},
        {"prodinfo", page("prodinfo"), "who plays each side, a person or the computer, stays as it is",
         "keeps its own level, players"},
        {"prodinfo", page("prodinfo"), "while a game is in progress it asks first", nullptr},
        {"catsdogs", page("catsdogs"), "all open at the start", "may be closed"},
        {"catsdogs_move", text("catsdogs_move"), "all open at the start", "may be closed"},
        {"isola", page("isola"), "one stone", "king"},
        {"isola_move", text("isola_move"), "one stone", "king"},
        {"isola_goal", text("isola_goal"), "stone", "king"},
        {"xiangqi", page("xiangqi"), "drawn black", nullptr},
        {"xiangqi_move", text("xiangqi_move"), "drawn black", nullptr},
        {"end_solitaire_text", text("end_solitaire_text"), "on [game].", "[game] puzzle"},
    };
    for (Case const& c : cases) {
        ASSERT_FALSE(c.text.empty()) << c.where;
        EXPECT_NE(c.text.find(c.says), std::string::npos) << c.where << ": " << c.says;
        if (c.saysNot) {
            EXPECT_EQ(c.text.find(c.saysNot), std::string::npos) << c.where << ": " << c.saysNot;
        }
    }
}

// A page that sends the player to Game > Properties is the page of a game whose options are
// there (the action is shown for it), and the window shows the menus the pages name.
TEST(HelpPages, APageNamesOnlyMenusTheWindowHas)
{
    int pointed = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        const BaseGame& game = *BaseGame::m_pGames[i];
        if (!game.m_hasRules)
            continue;
        const std::string page = zu::helpPageName(game);
        QFile file(QString::fromStdString(":/help/" + page + ".htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains("game menu") || text.contains("board menu") || text.contains("options menu"))
            << page << ": a menu the window does not have";
        if (text.contains(QString::fromUtf8("Game › Properties"))) {
            ++pointed;
            EXPECT_TRUE(game.m_optionsMenu && const_cast<BaseGame&>(game).getGameMenu()) << page;
        }
    }
    EXPECT_GT(pointed, 10);
}

TEST(HelpPages, TheBrowserIsMadeOnceAndOnlyTheHelpCommandsSetItsTitle)
{
    RecordingAppl appl;
    MyWebBrowser* browser = nullptr;
    auto chess = namedGame("Chess");
    chess->m_helpPage = "chess";

    zu::showGameHelp(browser, chess.get());
    ASSERT_NE(browser, nullptr);
    MyWebBrowser* first = browser;
    EXPECT_EQ(browser->windowTitle().toStdString(), "Chess");
    EXPECT_EQ(browser->homeAddress(), "qrc:///help/chess.htm");
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->textBrowser()->toPlainText().contains("checkmate"));

    zu::showHelp(browser, "qrc:///help/prodinfo.htm");
    EXPECT_EQ(browser, first);
    EXPECT_EQ(browser->windowTitle().toStdString(), "Chess");
    EXPECT_EQ(browser->homeAddress(), "qrc:///help/prodinfo.htm");

    zu::showProductInfo(browser);
    EXPECT_EQ(browser, first);
    EXPECT_EQ(browser->windowTitle().toStdString(), "Product Information");
    EXPECT_EQ(browser->homeAddress(), "qrc:///help/prodinfo.htm");

    zu::showGameHelp(browser, nullptr);  // no game: nothing changes
    EXPECT_EQ(browser->windowTitle().toStdString(), "Product Information");
    delete browser;
}

TEST(HelpPages, TheAboutBoxIsMadeOnceAndShownAgain)
{
    RecordingAppl appl;
    myabout* box = nullptr;
    zu::showAbout(box);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    myabout* first = box;
    box->hide();
    zu::showAbout(box);
    EXPECT_EQ(box, first);
    EXPECT_TRUE(box->isVisible());
    delete box;
}

class WebPagesTest : public ::testing::Test {
protected:
    void SetUp() override { mylb::g_serviceBase.clear(); }
    void TearDown() override { mylb::g_serviceBase.clear(); }
    UrlRecorder m_desktop;
};

TEST_F(WebPagesTest, TheEncyclopediaArticleIsTheGamesTitleUnderWiki)
{
    auto game = namedGame("Russian Checkers");
    EXPECT_EQ(zu::encyclopediaUrl(*game).toEncoded().toStdString(), "https://en.wikipedia.org/wiki/Russian%20Checkers");
    game->m_wikiPage = "Russian draughts";
    EXPECT_EQ(zu::encyclopediaUrl(*game).toEncoded().toStdString(), "https://en.wikipedia.org/wiki/Russian%20draughts");
    // Characters that would end the path stay in it.
    game->m_wikiPage = "Go (game)#Rules?";
    EXPECT_EQ(zu::encyclopediaUrl(*game).path().toStdString(), "/wiki/Go (game)#Rules?");
    EXPECT_FALSE(zu::encyclopediaUrl(*game).hasFragment());

    EXPECT_TRUE(zu::openEncyclopedia(game.get()));
    EXPECT_EQ(m_desktop.urls().size(), 1u);
    EXPECT_FALSE(zu::openEncyclopedia(nullptr));
    auto nameless = namedGame("");
    EXPECT_TRUE(zu::encyclopediaUrl(*nameless).isEmpty());
    EXPECT_FALSE(zu::openEncyclopedia(nameless.get()));
    EXPECT_EQ(m_desktop.urls().size(), 1u);
}

TEST_F(WebPagesTest, EveryAddressIsASetting)
{
    setAddress(zu::KEY_ENCYCLOPEDIA_URL, "https://encyclopedia.example/en");
    setAddress(zu::KEY_SEARCH_URL, "https://search.example/");
    setAddress(zu::KEY_APPL_URL, "https://maker.example/zuvel/");
    setAddress(zu::KEY_ANDROID_URL, "https://store.example/zuvel");
    auto game = namedGame("Isola");
    EXPECT_EQ(zu::encyclopediaUrl(*game).toString().toStdString(), "https://encyclopedia.example/en/wiki/Isola");
    EXPECT_STREQ(zu::urlForWebSearch(), "https://search.example/");
    EXPECT_STREQ(zu::urlForAppl(), "https://maker.example/zuvel/");
    EXPECT_STREQ(zu::urlForMac(), "https://maker.example/zuvel/");
    EXPECT_STREQ(zu::urlForAndroid(), "https://store.example/zuvel");

    mylb::g_serviceBase.clear();
    EXPECT_STREQ(zu::urlForEncyclopedia(), "https://en.wikipedia.org/");
    EXPECT_STREQ(zu::urlForWebSearch(), "https://www.google.com/");
}

TEST_F(WebPagesTest, TheSearchPhraseIsTheGamesOwnElseItsTitle)
{
    auto game = namedGame("Isola");
    EXPECT_EQ(zu::webSearchPhrase(*game).toStdString(), "Isola");
    game->m_webSearch = "isola board game Bernd Kienitz";
    EXPECT_EQ(zu::webSearchPhrase(*game).toStdString(), "isola board game Bernd Kienitz");
}

// "Check for Updates" from the start of the program to the kept installer.
class CheckVersionTest : public NetTest {
protected:
    static constexpr const char* PAD_PATH = "/zuvel/zuvel_pad.xml";
    static constexpr const char* INSTALLER_PATH = "/zuvel/download/Zuvel.zip";

    void SetUp() override
    {
        NetTest::SetUp();
        m_pad = testData("remote/zuvel_pad.xml");
        m_payload = testData("remote/installer.bin");
        ASSERT_FALSE(m_pad.isEmpty());
        ASSERT_FALSE(m_payload.isEmpty());
        m_server.serve(PAD_PATH, m_pad);
        m_server.serve(INSTALLER_PATH, m_payload);
        setSetting(zu::KEY_PAD_URL, m_server.url(PAD_PATH).toString());
        setSetting(zu::KEY_INSTALLER_URL, m_server.url(INSTALLER_PATH).toString());
        ASSERT_TRUE(isLoopback(zu::padFileUrl()));
        ASSERT_TRUE(isLoopback(zu::installerUrl()));
        m_appl.setVersion("1.0.0");

        // The downloads folder of this test process, emptied.
        m_downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        ASSERT_TRUE(m_downloads.startsWith(zuvelTestHome() + "/")) << m_downloads.toStdString();
        QDir(m_downloads).removeRecursively();
    }
    void TearDown() override
    {
        delete m_download;
        m_download = nullptr;
        NetTest::TearDown();
    }

    // The downloader the window makes at start-up, after its fetch has ended.
    std::unique_ptr<FileDownloader> startUp()
    {
        auto downloader = std::make_unique<FileDownloader>(zu::padFileUrl(), nullptr);
        EXPECT_TRUE(waitFor([&]() { return downloader->status() != FileDownloader::Status::Running; }));
        return downloader;
    }
    zu::UpdateCheck check(FileDownloader& downloader)
    {
        const zu::UpdateCheck result = zu::checkVersion(downloader, m_download, nullptr);
        if (m_download) {
            EXPECT_TRUE(waitFor([&]() { return !m_download->isRunning(); }));
        }
        return result;
    }
    Texts downloaded() const
    {
        Texts names;
        for (const QString& name : QDir(m_downloads).entryList(QDir::Files | QDir::Hidden))
            names.push_back(name.toStdString());
        std::sort(names.begin(), names.end());
        return names;
    }
    QByteArray fileBytes(const QString& name) const
    {
        QFile file(QDir(m_downloads).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray m_pad;
    QByteArray m_payload;
    QString m_downloads;
    DownloadFileHandler* m_download = nullptr;
};

TEST_F(CheckVersionTest, ANewerVersionIsDownloadedAndCheckedIntoTheDownloadsFolder)
{
    auto downloader = startUp();
    EXPECT_EQ(check(*downloader).status, zu::UpdateStatus::UpdateNeeded);
    ASSERT_NE(m_download, nullptr);
    EXPECT_EQ(m_download->result(), DownloadFileHandler::Result::Downloaded);
    EXPECT_EQ(boxTexts("message"), Texts({"Update needed", "File downloaded"}));
    EXPECT_EQ(downloaded(), Texts({"Zuvel.zip"}));
    EXPECT_EQ(fileBytes("Zuvel.zip"), m_payload);

    // A second check uses the description fetched at start and downloads again, beside the
    // first file.
    check(*downloader);
    EXPECT_EQ(m_server.count(PAD_PATH), 1);
    EXPECT_EQ(m_server.count(INSTALLER_PATH), 2);
    EXPECT_EQ(boxTexts("message"), Texts({"Update needed", "File downloaded", "Update needed", "File downloaded"}));
    EXPECT_EQ(downloaded(), Texts({"Zuvel (1).zip", "Zuvel.zip"}));
    EXPECT_EQ(fileBytes("Zuvel (1).zip"), m_payload);
    EXPECT_TRUE(boxTexts("warning").empty());
}

TEST_F(CheckVersionTest, AnInstallerThatDoesNotMatchItsChecksumIsNotKept)
{
    QByteArray tampered = m_payload;
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
    m_server.serve(INSTALLER_PATH, tampered);
    auto downloader = startUp();
    EXPECT_EQ(check(*downloader).status, zu::UpdateStatus::UpdateNeeded);
    ASSERT_NE(m_download, nullptr);
    EXPECT_EQ(m_download->result(), DownloadFileHandler::Result::ChecksumMismatch);
    EXPECT_EQ(boxTexts("message"), Texts({"Update needed"}));
    EXPECT_EQ(boxTexts("warning").size(), 1u);
    EXPECT_TRUE(downloaded().empty());
}

TEST_F(CheckVersionTest, TheSameOrAnOlderVersionNeedsNoUpdate)
{
    auto downloader = startUp();
    for (const char* own : {"9.9.9", "10.0.0"}) {
        m_appl.setVersion(own);
        EXPECT_EQ(check(*downloader).status, zu::UpdateStatus::NoUpdateNeeded) << own;
    }
    EXPECT_EQ(boxTexts("message"), Texts({"No update needed", "No update needed"}));
    EXPECT_EQ(m_download, nullptr);
    EXPECT_EQ(m_server.count(INSTALLER_PATH), 0);
    EXPECT_FALSE(QDir(m_downloads).exists());
}

TEST_F(CheckVersionTest, ACheckBeforeTheDescriptionArrivedReportsNoConnection)
{
    FileDownloader downloader(zu::padFileUrl(), nullptr);
    ASSERT_EQ(downloader.status(), FileDownloader::Status::Running);
    EXPECT_EQ(check(downloader).status, zu::UpdateStatus::NoDescription);
    EXPECT_EQ(boxTexts("message"), Texts({"Check your internet connection"}));

    // Once the reply is in, the same run's next check succeeds.
    ASSERT_TRUE(waitFor([&]() { return downloader.status() != FileDownloader::Status::Running; }));
    m_appl.setVersion("9.9.9");
    EXPECT_EQ(check(downloader).status, zu::UpdateStatus::NoUpdateNeeded);
    EXPECT_EQ(m_server.count(PAD_PATH), 1);
}

TEST_F(CheckVersionTest, AFailedFetchIsReportedAndTriedAgainForTheNextCheck)
{
    m_server.serve(PAD_PATH, HttpTestServer::Answer{503, "Service Unavailable", m_pad, {}, -1});
    auto downloader = startUp();
    ASSERT_EQ(downloader->status(), FileDownloader::Status::Failed);
    EXPECT_EQ(check(*downloader).status, zu::UpdateStatus::NoDescription);
    EXPECT_EQ(boxTexts("message"), Texts({"Check your internet connection"}));
    EXPECT_EQ(m_download, nullptr);

    // The server is back; the failed fetch was sent again by the check.
    m_server.serve(PAD_PATH, m_pad);
    ASSERT_TRUE(waitFor([&]() { return downloader->status() != FileDownloader::Status::Running; }));
    EXPECT_EQ(m_server.count(PAD_PATH), 2);
    EXPECT_EQ(check(*downloader).status, zu::UpdateStatus::UpdateNeeded);
    ASSERT_NE(m_download, nullptr);
    EXPECT_EQ(m_download->result(), DownloadFileHandler::Result::Downloaded);
}

TEST_F(CheckVersionTest, ADescriptionWithoutAVersionIsNoAnswer)
{
    m_server.serve(PAD_PATH, QByteArray("<XML_DIZ_INFO><Program_Info><Program_Name>Zuvel</Program_Name>"
                                        "</Program_Info></XML_DIZ_INFO>"));
    auto downloader = startUp();
    EXPECT_EQ(check(*downloader).status, zu::UpdateStatus::BadDescription);
    const Texts texts = boxTexts("message");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0], "No update needed");
    EXPECT_EQ(m_download, nullptr);
}

// The window asks for the product description at start only when the user chose so;
// otherwise "Check for Updates" fetches it and answers once it has arrived.
class UpdateCheckStartTest : public NetTest {
protected:
    static constexpr const char* PAD_PATH = "/zuvel/zuvel_pad.xml";

    void SetUp() override
    {
        NetTest::SetUp();
        mylb::loadMessages();
        m_server.serve(PAD_PATH, testData("remote/zuvel_pad.xml"));
        setSetting(zu::KEY_PAD_URL, m_server.url(PAD_PATH).toString());
        setSetting(zu::KEY_INSTALLER_URL, m_server.url("/zuvel/download/Zuvel.zip").toString());
        m_appl.setVersion("9.9.9");
    }
    void TearDown() override
    {
        g_pWindow = nullptr;
        m_window.reset();
        NetTest::TearDown();
    }
    MainWindow& open()
    {
        m_window = std::make_unique<MainWindow>();
        g_pWindow = m_window.get();
        return *m_window;
    }

    std::unique_ptr<MainWindow> m_window;
};

TEST_F(UpdateCheckStartTest, NothingIsFetchedAtStartUnlessChosen)
{
    MainWindow& w = open();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.m_pDownloader, nullptr) << "no request at start";
    EXPECT_EQ(m_server.count(PAD_PATH), 0);

    // Asked for: the description is fetched and the answer follows it.
    w.m_pCheckUpdatesAction->trigger();
    ASSERT_TRUE(waitFor([&]() { return !boxTexts("message").empty(); }));
    EXPECT_EQ(boxTexts("message"), Texts({"No update needed"}));
    EXPECT_EQ(m_server.count(PAD_PATH), 1);
    // A second check reads the same description.
    w.m_pCheckUpdatesAction->trigger();
    EXPECT_EQ(boxTexts("message"), Texts({"No update needed", "No update needed"}));
    EXPECT_EQ(m_server.count(PAD_PATH), 1);
}

TEST_F(UpdateCheckStartTest, TheStartUpCheckIsASetting)
{
    setSetting(zu::KEY_UPDATE_CHECK_AT_START, "yes");
    MainWindow& w = open();
    ASSERT_NE(w.m_pDownloader, nullptr);
    ASSERT_TRUE(waitFor([&]() { return w.m_pDownloader->status() != FileDownloader::Status::Running; }));
    EXPECT_EQ(m_server.count(PAD_PATH), 1);
    EXPECT_TRUE(boxTexts("message").empty()) << "the start says nothing";
    w.m_pCheckUpdatesAction->trigger();
    EXPECT_EQ(boxTexts("message"), Texts({"No update needed"}));
    EXPECT_EQ(m_server.count(PAD_PATH), 1);
}

}  // namespace

// Without a browser that opens, each web command tells the person so, with the address.
class WebLinksWithoutBrowser : public WindowTest {};

TEST_F(WebLinksWithoutBrowser, EachWebCommandSaysItCouldNotOpenTheAddress)
{
    std::vector<std::string> asked;
    const mylb::UrlHandler previous = mylb::setOpenUrlHandler([&asked](const QUrl& url) {
        asked.push_back(url.toDisplayString().toStdString());
        return false;
    });
    auto said = [&](char const* what) {
        ASSERT_FALSE(asked.empty()) << what;
        ASSERT_FALSE(appl().boxes.empty()) << what << " says nothing";
        EXPECT_NE(appl().boxes.back().text.find(asked.back()), std::string::npos)
            << what << ": " << appl().boxes.back().text;
        appl().boxes.clear();
        asked.clear();
    };
    appl().m_webSite = "https://maker.example";
    CurrentGame game(CurrentGame::make());
    game.game().m_webPage = "testgame";
    appl().boxes.clear();
    window().m_pGameWebAction->trigger();
    said("the game's web page");
    window().m_pApplWebAction->trigger();
    said("the application's web site");
    SearchBox* box = window().googleSearch();
    ASSERT_NE(box, nullptr);
    box->editor()->setText("isola board game");
    for (QToolButton* button : box->findChildren<QToolButton*>())
        if (button->toolTip() == "Search")
            QTest::mouseClick(button, Qt::LeftButton);
    said("the web search");
    delete box;
    mylb::setOpenUrlHandler(previous);
}
