// The timed note and the explanation window: the countdown, the line breaks and escaping
// of the note, the zoom of the explanation and the height its text is drawn at.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/myApplBase.h"
#include "support/recordingAppl.h"
#include "support/recordingGraphics.h"
#include "view/boardColorScheme.h"
#include "window/noteWindow.h"

namespace {

// The label's text as a reader sees it: the rich text rendered to plain text.
std::string shown(QLabel const* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().toStdString();
}

int breaks(QString const& html) { return html.count("<br>"); }

// The first line: the heading.
std::string heading(QLabel const* label)
{
    return QString::fromStdString(shown(label)).section('\n', 0, 0).toStdString();
}

// The program's name while a test needs it.
class NamedAppl {
public:
    NamedAppl()
    {
        if (!mylb::MyApplBase::_current)
            m_appl = std::make_unique<RecordingAppl>();
    }

private:
    std::unique_ptr<RecordingAppl> m_appl;
};

}  // namespace

TEST(MyNote, CountsDownFromFiveAndThenCloses)
{
    NamedAppl appl;
    MyNote note;
    EXPECT_FALSE(note.isVisible());
    EXPECT_EQ(note.windowFlags(), Qt::FramelessWindowHint | Qt::Window);
    note.start("Your move");
    EXPECT_TRUE(note.isActive());
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(note.pos(), QPoint(0, 0));
    std::vector<std::string> counted{heading(note.label())};
    while (note.isActive() && counted.size() < 20) {
        note.onSecondTimer();
        if (note.isActive())
            counted.push_back(heading(note.label()));
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"Zuvel 5", "Zuvel 4", "Zuvel 3", "Zuvel 2", "Zuvel 1"}))
        << "the heading shows the seconds left; it closes when none is left";
    EXPECT_FALSE(note.isActive());
    EXPECT_FALSE(note.isVisible());
    // No note on show: the timer changes nothing.
    note.onSecondTimer();
    EXPECT_FALSE(note.isVisible());
}

TEST(MyNote, ASecondStartReplacesTheTextInPlaceAndAnEmptyOneEndsIt)
{
    MyNote note;
    note.start("first");
    note.onSecondTimer();
    note.onSecondTimer();
    EXPECT_EQ(note.remaining(), 3);
    note.move(40, 50);
    note.start("second");
    EXPECT_EQ(note.remaining(), 5);
    EXPECT_EQ(note.pos(), QPoint(40, 50)) << "the note stays where it is";
    EXPECT_NE(shown(note.label()).find("second"), std::string::npos);

    // Another duration, set before the start, is the countdown's start.
    note.setDuration(2);
    note.start("short");
    EXPECT_EQ(note.remaining(), 2);

    note.start("");
    EXPECT_FALSE(note.isActive());
    EXPECT_FALSE(note.isVisible());
    note.start(nullptr);  // none on show: nothing happens
    EXPECT_FALSE(note.isVisible());
}

TEST(MyNote, TheHeadingNamesTheApplicationAndTheTextIsShownAsWritten)
{
    const std::string name = "Zu<vel>";
    // Markup in a note (a server's puzzle text, a game's message) stays text.
    const std::string text = "Mate in 2: <b>Qh7+</b> & <a href=\"x\">Kf8</a>";
    const QString html = MyNote::labelText(QString::fromStdString(name), 3, text);
    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_EQ(doc.toPlainText().toStdString(), name + " 3\n" + text) << "the name and the seconds left";
    EXPECT_EQ(html.count("<b>"), 0);
    EXPECT_EQ(html.count("<vel>"), 0);
    EXPECT_EQ(html.count("<a "), 0);
    EXPECT_TRUE(html.startsWith("<center><h1>"));
}

TEST(MyNote, LinesBreakAfterTheFirstBreakCharacterFromTheEightiethOn)
{
    // 200 characters with nothing to break at stay on one line.
    EXPECT_EQ(breaks(MyNote::labelText("Zuvel", 5, std::string(200, 'x'))), 0);

    // Words of nine letters and a blank: the blank after character 80 of each line breaks.
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += "abcdefghi ";
    const QString html = MyNote::labelText("Zuvel", 5, words);
    EXPECT_EQ(breaks(html), 2);
    const QString body = html.mid(html.indexOf("</center>") + 9);
    const QStringList lines = body.split("<br>");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 80) << "ends with the blank at column 80";
    EXPECT_EQ(lines[1].size(), 80);

    // A break character before column 80 does not break; the first one at or after it does.
    const std::string late = std::string(79, 'y') + "," + std::string(10, 'z') + "!" + "w";
    const QStringList parts = MyNote::labelText("Zuvel", 5, late).split("<br>");
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].endsWith(",")) << parts[0].toStdString();
    // Line ends in the text are not breaks.
    EXPECT_EQ(breaks(MyNote::labelText("Zuvel", 5, "one\ntwo")), 0);
}

TEST(MyNote, TheBackgroundFollowsTheColourScheme)
{
    char const* const expected[] = {"yellow", "lightgreen", "lightgray", "orange", "lightseagreen", "brown"};
    for (int id = 0; id < 6; ++id) {
        const QString sheet = MyNote::styleSheetFor(id);
        EXPECT_EQ(sheet.toStdString(), std::string("background-color: ") + expected[id] + ";");
        const QString colour = sheet.section(':', 1).remove(';').trimmed();
        EXPECT_TRUE(QColor::isValidColor(colour)) << colour.toStdString();
    }
    EXPECT_EQ(MyNote::styleSheetFor(17), "background-color: yellow;");

    const int previous = getStyleIndex();
    selectStyle(1);
    MyNote note;
    note.start("green");
    EXPECT_EQ(note.styleSheet(), "background-color: lightgreen;");
    selectStyle(previous);
}

TEST(MyTextWindow, ZoomComesFromTheKeptIndexAndRepaintsThePanel)
{
    MyTextWindow::m_zoomValue = 4;
    {
        MyTextWindow w;
        EXPECT_EQ(w.windowTitle(), "Computer action explanation");
        EXPECT_EQ(w.windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowStaysOnTopHint);
        ASSERT_EQ(w.zoomBox()->count(), 11);
        EXPECT_EQ(w.zoomBox()->itemText(0), "50%");
        EXPECT_EQ(w.zoomBox()->itemText(10), "300%");
        EXPECT_EQ(w.zoomBox()->currentText(), "150%");
        EXPECT_FLOAT_EQ(w.panel()->zoom(), 1.5f);
        EXPECT_EQ(w.panel()->minimumSize(), QSize(400, 350));

        w.zoomBox()->setCurrentIndex(0);
        EXPECT_EQ(MyTextWindow::m_zoomValue, 0);
        EXPECT_EQ(w.panel()->textHeight(), 8);
        w.zoom(10);
        EXPECT_EQ(w.panel()->textHeight(), 48);

        // Settings read after the window was built are taken over.
        MyTextWindow::m_zoomValue = 3;
        w.restoreZoom();
        EXPECT_EQ(w.zoomBox()->currentText(), "125%");
        EXPECT_EQ(w.panel()->textHeight(), 20);
    }
    for (int bad : {-1, 11}) {
        MyTextWindow::m_zoomValue = bad;
        MyTextWindow w;
        EXPECT_EQ(w.zoomBox()->currentText(), "100%");
        EXPECT_EQ(MyTextWindow::m_zoomValue, 2);
    }
}

TEST(MyTextWindow, ThePanelDrawsItsTextAtSixteenTimesTheZoom)
{
    TextPanel panel;
    panel.setText("Hello(br)world");
    for (float zoom : {1.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(zoom);
        panel.setZoom(zoom);
        zutest::RecordingGraphics g(400, 350);
        panel.draw(g, 400, 350);
        const int height = static_cast<int>(16 * zoom);
        std::vector<zutest::GCall> texts;
        for (zutest::GCall const& c : g.calls)
            if (c.op == "text")
                texts.push_back(c);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Hello");
        EXPECT_EQ(texts[0].textHeight, height);
        EXPECT_EQ(texts[0].args[1], height) << "the first line starts at the top margin";
        EXPECT_GT(texts[1].args[1], texts[0].args[1]);
    }
    // Painting on a real surface draws without a fault.
    panel.resize(400, 350);
    EXPECT_FALSE(panel.grab().isNull());
}

TEST(MyNote, ANoteOnShowFollowsItsWidgetWhenTheWindowIsMovedOrResized)
{
    NamedAppl named;
    QWidget window;
    auto* anchor = new QWidget(&window);
    window.setGeometry(100, 100, 600, 500);
    window.show();
    anchor->setGeometry(0, 0, 600, 500);
    MyNote note;
    note.setAnchor(anchor);
    note.start("You lost connection to FICS");
    auto onAnchor = [&] {
        const QRect area(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
        return area.contains(note.geometry()) && std::abs(note.geometry().center().x() - area.center().x()) <= 1;
    };
    ASSERT_TRUE(onAnchor());
    // Taller, then shorter (as a window that grows and goes back), then moved.
    anchor->resize(600, 900);
    EXPECT_TRUE(onAnchor());
    anchor->resize(600, 300);
    EXPECT_TRUE(onAnchor()) << note.geometry().y();
    window.move(300, 50);
    EXPECT_TRUE(onAnchor());
    note.start(nullptr);
}
