// The help browser: compiled-in pages, links followed inside or handed to the desktop
// browser, Back and Home, zoom, and its place in the settings. The link pages of
// helpfixture.qrc lie under "qrc:///helptest/".
#include <QComboBox>
#include <QFontMetrics>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/screenFit.h"
#include "support/recordingAppl.h"
#include "support/urlRecorder.h"
#include "window/myWebBrowser.h"

namespace {

// Drives a real viewer through its setters and mouse clicks, then checks what its text view,
// buttons, zoom box and stored settings hold. The fixture builds a fresh viewer for each test
// after clearing the stored place and the static zoom index, since both outlive a viewer. Tests
// that click links call openHome first, because a click needs a laid-out, visible page, and then
// follow, which finds the link's text and clicks it. Addresses that leave the viewer are read back
// from m_desktop.
const char* const HOME = "qrc:///helptest/home.htm";

using Urls = std::vector<std::string>;

std::string pathOf(const MyWebBrowser& browser) { return browser.textBrowser()->source().path().toStdString(); }

// isVisibleTo tells whether the widget would show once the browser does, so this also works in
// tests that never show the window, where isVisible would be false throughout.
bool isShown(const QWidget* widget, const MyWebBrowser& browser) { return widget->isVisibleTo(&browser); }

// Clicks the link with this address as the user would, with the mouse on its text.
bool clickLink(MyWebBrowser& browser, const QString& href)
{
    QTextBrowser* text = browser.textBrowser();
    QTextDocument* document = text->document();
    // A fragment is a run of text with one character format, so a link's text never shares a
    // fragment with the plain words around it.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The address is compared as the page writes it, unresolved: "other.htm" matches, its
            // full qrc address would not.
            if (!fragment.isValid() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            // Aims at the middle of the link, away from its edges: a fragment at position 10 of
            // length 6 gives position 13.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            // cursorRect answers in viewport coordinates, so the click goes to the viewport and
            // not to the text browser. Nothing scrolls here, so the link must lie in the visible
            // part of the page.
            const QPoint point = text->cursorRect(cursor).center();
            QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            // Leaves at once, since the click may have loaded another page and the block and
            // iterator would then belong to replaced content.
            return true;
        }
    }
    return false;
}

class HelpBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_appl.prepareFolders();  // the dialogs keep their places in the data folder
        QSettings(mylb::dialogSettingsPath(), QSettings::IniFormat).remove(QStringLiteral("webbrowser"));
        // Must come before the viewer is built, as its constructor takes the starting zoom from
        // this static.
        MyWebBrowser::m_zoomValue = 0;
        m_browser = std::make_unique<MyWebBrowser>();
    }
    void TearDown() override
    {
        // The viewer writes its place when destroyed, so it has to go before the settings are
        // removed, or the next test would find that place.
        m_browser.reset();
        MyWebBrowser::m_zoomValue = 0;
        QSettings(mylb::dialogSettingsPath(), QSettings::IniFormat).remove(QStringLiteral("webbrowser"));
    }

    // Opens the link pages at home, shown so that links can be clicked.
    MyWebBrowser& openHome()
    {
        m_browser->setURL(HOME);
        m_browser->show();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_browser.get()));
        return *m_browser;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on with the page unchanged.
    void follow(const char* href) { ASSERT_TRUE(clickLink(*m_browser, QString::fromLatin1(href))) << href; }

    bool navigationShown() const
    {
        const bool back = isShown(m_browser->backButton(), *m_browser);
        // Back and Home must show or hide together, so the state of one can stand for both.
        EXPECT_EQ(back, isShown(m_browser->homeButton(), *m_browser));
        return back;
    }

    RecordingAppl m_appl;
    UrlRecorder m_desktop;
    std::unique_ptr<MyWebBrowser> m_browser;
};

TEST_F(HelpBrowserTest, ShowsACompiledInPageWithItsStyleSheetAndOnlyCloseAndZoom)
{
    m_browser->setURL("qrc:///help/prodinfo.htm");
    EXPECT_EQ(m_browser->homeAddress(), "qrc:///help/prodinfo.htm");
    EXPECT_TRUE(m_browser->textBrowser()->toPlainText().contains("Zuvel plays more than eighty board games"));

    // The heading takes its colour from my.css beside the page.
    QTextCursor heading(m_browser->textBrowser()->document());
    // A cursor reports the format of the character before it, hence the step of one past the "Z".
    heading.setPosition(m_browser->textBrowser()->toPlainText().indexOf(QStringLiteral("Zuvel")) + 1);
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor("#5a3a12"));

    std::vector<std::string> shown;
    for (QToolButton* button : m_browser->findChildren<QToolButton*>())
        if (isShown(button, *m_browser))
            shown.push_back(button->toolTip().toStdString());
    EXPECT_EQ(shown, std::vector<std::string>({"Close"}));
    EXPECT_TRUE(isShown(m_browser->zoomBox(), *m_browser));
    EXPECT_EQ(m_browser->backButton()->toolTip().toStdString(), "Back");
    EXPECT_EQ(m_browser->homeButton()->toolTip().toStdString(), "Home");
}

TEST_F(HelpBrowserTest, AMissingPageLeavesTheBrowserEmpty)
{
    m_browser->setURL("qrc:///help/prodinfo.htm");
    // Loaded over a page with text, so an empty view proves that the old text was dropped.
    m_browser->setURL("qrc:///help/no_such_page.htm");
    EXPECT_TRUE(m_browser->textBrowser()->toPlainText().trimmed().isEmpty());
}

TEST_F(HelpBrowserTest, LinksBetweenPagesShowBackAndHomeUntilALinkLeadsHome)
{
    openHome();
    EXPECT_FALSE(navigationShown());

    follow("other.htm");
    EXPECT_EQ(pathOf(*m_browser), "/helptest/other.htm");
    EXPECT_TRUE(m_browser->textBrowser()->toPlainText().contains("Other page"));
    EXPECT_TRUE(navigationShown());

    follow("home.htm");
    EXPECT_EQ(pathOf(*m_browser), "/helptest/home.htm");
    EXPECT_FALSE(navigationShown());
    EXPECT_TRUE(m_desktop.urls().empty());
}

TEST_F(HelpBrowserTest, BackAndHomeButtonsReturnAndLeaveTheButtonsShown)
{
    openHome();
    follow("other.htm");
    QTest::mouseClick(m_browser->backButton(), Qt::LeftButton);
    EXPECT_EQ(pathOf(*m_browser), "/helptest/home.htm");
    // Unlike a link that leads home, the Back button keeps both buttons shown although the viewer
    // is at home again.
    EXPECT_TRUE(navigationShown());

    follow("httpnotes.htm");
    EXPECT_EQ(pathOf(*m_browser), "/helptest/httpnotes.htm");
    QTest::mouseClick(m_browser->homeButton(), Qt::LeftButton);
    EXPECT_EQ(pathOf(*m_browser), "/helptest/home.htm");
    EXPECT_TRUE(m_browser->textBrowser()->toPlainText().contains("Home page"));
    EXPECT_TRUE(navigationShown());
}

TEST_F(HelpBrowserTest, OnlyHttpAndHttpsLinksGoToTheDesktopBrowser)
{
    openHome();
    follow("https://example.org/rules");
    // Found only because the first web link left the home page in place.
    follow("http://example.org/plain");
    EXPECT_EQ(m_desktop.urls(), Urls({"https://example.org/rules", "http://example.org/plain"}));
    EXPECT_EQ(pathOf(*m_browser), "/helptest/home.htm");
    EXPECT_TRUE(m_browser->textBrowser()->toPlainText().contains("Home page"));

    // A page whose name holds "http" is one of ours and opens here.
    m_desktop.clear();
    follow("httpnotes.htm");
    EXPECT_TRUE(m_desktop.urls().empty());
    EXPECT_EQ(pathOf(*m_browser), "/helptest/httpnotes.htm");

    // From a later page the viewer falls back to the first page of its history.
    follow("https://example.org/notes");
    EXPECT_EQ(m_desktop.urls(), Urls({"https://example.org/notes"}));
    EXPECT_EQ(pathOf(*m_browser), "/helptest/home.htm");
}

TEST_F(HelpBrowserTest, EachAddressStartsANewHistory)
{
    openHome();
    follow("other.htm");
    m_browser->setURL("qrc:///helptest/httpnotes.htm");
    EXPECT_FALSE(navigationShown());
    EXPECT_FALSE(m_browser->textBrowser()->isBackwardAvailable());

    // The first page is now the notes page, not a page of the earlier history.
    follow("https://example.org/notes");
    EXPECT_EQ(pathOf(*m_browser), "/helptest/httpnotes.htm");
}

TEST_F(HelpBrowserTest, ZoomEntriesSetThePointSize)
{
    QComboBox* box = m_browser->zoomBox();
    const char* labels[] = {"100%", "125%", "150%", "175%", "200%", "225%", "250%", "275%", "300%"};
    // Each step of 25% adds 2 points to the base of 8: index 3 is 175%, 8 * 1.75 = 14.
    const int sizes[] = {8, 10, 12, 14, 16, 18, 20, 22, 24};
    ASSERT_EQ(box->count(), 9);
    EXPECT_EQ(m_browser->textBrowser()->font().pointSize(), 8);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(box->itemText(i).toStdString(), labels[i]);
        box->setCurrentIndex(i);
        EXPECT_EQ(MyWebBrowser::m_zoomValue, i);
        EXPECT_EQ(m_browser->textBrowser()->font().pointSize(), sizes[i]) << labels[i];
    }
    EXPECT_EQ(box->maximumWidth(), box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                       QFontMetrics(box->font()).horizontalAdvance("100000%"));

    // The index outlives the viewer.
    m_browser.reset();
    m_browser = std::make_unique<MyWebBrowser>();
    EXPECT_EQ(m_browser->zoomBox()->currentText().toStdString(), "300%");
    EXPECT_EQ(m_browser->textBrowser()->font().pointSize(), 24);
}

TEST_F(HelpBrowserTest, AZoomIndexOutsideTheTableFallsBackTo100Percent)
{
    // The table has indexes 0 to 8, so 9 is the first one past its end and -1 lies just below it.
    for (int bad : {9, 42, -1}) {
        m_browser.reset();
        MyWebBrowser::m_zoomValue = bad;
        m_browser = std::make_unique<MyWebBrowser>();
        EXPECT_EQ(m_browser->zoomBox()->currentText().toStdString(), "100%") << bad;
        EXPECT_EQ(m_browser->textBrowser()->font().pointSize(), 8) << bad;
        // The static itself is corrected, not just the viewer's display.
        EXPECT_EQ(MyWebBrowser::m_zoomValue, 0) << bad;
    }
}

TEST_F(HelpBrowserTest, ThePlaceIsStoredAndRestored)
{
    // Nothing stored: the viewer's own default size.
    EXPECT_EQ(m_browser->size(), QSize(MyWebBrowser::DEFAULT_WIDTH, MyWebBrowser::DEFAULT_HEIGHT));
    m_browser->move(40, 50);
    m_browser->resize(500, 400);
    m_browser.reset();
    {
        QSettings settings(mylb::dialogSettingsPath(), QSettings::IniFormat);
        EXPECT_EQ(settings.value("webbrowser/pos").toPoint(), QPoint(40, 50));
        EXPECT_EQ(settings.value("webbrowser/size").toSize(), QSize(500, 400));
        // Values that differ from the ones just saved show that the next viewer reads the
        // settings.
        settings.setValue("webbrowser/pos", QPoint(70, 80));
        settings.setValue("webbrowser/size", QSize(610, 420));
    }
    m_browser = std::make_unique<MyWebBrowser>();
    EXPECT_EQ(m_browser->pos(), QPoint(70, 80));
    EXPECT_EQ(m_browser->size(), QSize(610, 420));
}

}  // namespace
