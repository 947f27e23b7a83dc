// The about box: its form, the application's texts, and the maker's button.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/webLinks.h"
#include "support/recordingAppl.h"
#include "support/urlRecorder.h"
#include "window/myabout.h"

namespace {

// Builds the about dialog from a recording application object and checks its texts, form, buttons
// and font. The fixture sets the name, version and dates first, and a test that needs other values
// changes the application before constructing another box. Web pages requested by a click end up
// in the URL recorder, where the test reads them back.
std::string textOf(const QLabel* label) { return label->text().toStdString(); }

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_appl.m_name = "Zuvel";
        m_appl.setVersion("3.0.0");
        m_appl.m_releaseDate = "June 12, 2024";
        // Month 2 is therefore March, which the box must show as "March 5, 2017".
        m_appl.setIntsallDate(2017, 2, 5);  // months count from 0
    }

    RecordingAppl m_appl;
    UrlRecorder m_desktop;
};

TEST_F(AboutBoxTest, ShowsTheApplicationsNameVersionAndDates)
{
    myabout box(nullptr);
    const Ui_myabout& ui = box.form();
    EXPECT_EQ(textOf(ui.lblApplName), "Zuvel");
    EXPECT_EQ(textOf(ui.lblVersion), "3.0.0");
    EXPECT_EQ(textOf(ui.lblReleaseDate), "June 12, 2024");
    EXPECT_EQ(textOf(ui.lblInstallDate), "March 5, 2017");

    m_appl.m_name = "Zuvel Test";
    m_appl.setVersion("12.4.31");
    // A new box is built after the change; nothing is expected of the one already open. The
    // version now has two-digit parts, so the text must be passed on whole.
    myabout other(nullptr);
    EXPECT_EQ(textOf(other.form().lblApplName), "Zuvel Test");
    EXPECT_EQ(textOf(other.form().lblVersion), "12.4.31");
}

TEST_F(AboutBoxTest, TheFormHasItsFixedTextsSizeAndModality)
{
    myabout box(nullptr);
    const Ui_myabout& ui = box.form();
    EXPECT_EQ(box.objectName().toStdString(), "myabout");
    EXPECT_EQ(box.windowTitle().toStdString(), "About");
    EXPECT_EQ(box.size(), QSize(456, 226));
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowContextHelpButtonHint);

    EXPECT_EQ(textOf(ui.label_5), "Version:");
    EXPECT_EQ(textOf(ui.label_6), "Released:");
    EXPECT_EQ(textOf(ui.label_7), "Installed:");
    EXPECT_EQ(textOf(ui.label_2), "Made by");
    // Only the presence of a text is checked here, not its wording.
    EXPECT_FALSE(ui.label_3->text().isEmpty());
    EXPECT_EQ(ui.cmdWeb->text().toStdString(), "Pellworth, Inc");
    EXPECT_EQ(ui.cmdCancel->text().toStdString(), "OK");
    EXPECT_FALSE(ui.cmdCancel->icon().isNull());
    EXPECT_TRUE(ui.cmdCancel->styleSheet().contains("stop: 0.5 #66b"));
    // The label carries a picture and no text. ReturnByValue selects the QLabel overload that
    // returns a pixmap instead of a pointer.
    EXPECT_FALSE(ui.label->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(ui.label->text().isEmpty());

    // The widgets sit in the panels the form gives them.
    for (QWidget* w :
         std::vector<QWidget*>{ui.label_5, ui.label_6, ui.label_7, ui.lblVersion, ui.lblReleaseDate, ui.lblInstallDate})
        EXPECT_EQ(w->parentWidget(), ui.frame) << w->objectName().toStdString();
    for (QWidget* w : std::vector<QWidget*>{ui.label_2, ui.label_3, ui.cmdWeb, ui.label})
        EXPECT_EQ(w->parentWidget(), ui.frame_2) << w->objectName().toStdString();
    EXPECT_EQ(ui.frame->lineWidth(), 5);
    EXPECT_EQ(ui.frame->frameShadow(), QFrame::Raised);
}

TEST_F(AboutBoxTest, TheMakersButtonOpensTheProductPageAndOkCloses)
{
    myabout box(nullptr);
    // show() returns at once, unlike exec(), so the test can click the buttons itself. The box
    // must be visible for the later checks to tell open from closed.
    box.show();
    QTest::mouseClick(box.form().cmdWeb, Qt::LeftButton);
    // Comparing the whole list also proves that one click opens exactly one page.
    EXPECT_EQ(m_desktop.urls(), std::vector<std::string>({zu::urlForMac()}));
    EXPECT_TRUE(box.isVisible());

    // Closing is left to the OK button; the click on the maker's button had to leave the box open.
    QTest::mouseClick(box.form().cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutBoxTest, DenseScreensGetTheDialogFont)
{
    // The density is set before each box is constructed, and a separate box is built for each
    // value.
    m_appl.m_dpi = 96;
    myabout plain(nullptr);
    EXPECT_NE(plain.font().family().toStdString(), "Arial");

    m_appl.m_dpi = 192;
    // A size of 0 would leave no dialog font to compare, so the test stops here in that case.
    ASSERT_NE(m_appl.getDialogFontSize(), 0);
    myabout dense(nullptr);
    EXPECT_EQ(dense.font().family().toStdString(), "Arial");
    EXPECT_EQ(dense.font().pointSize(), m_appl.getDialogFontSize());
}

}  // namespace
