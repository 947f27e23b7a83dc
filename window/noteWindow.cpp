/*
 * Shows texts of the core in a timed note and in an explanation window. The note is driven by a
 * one-second timer started in its constructor: start() stores the text and the countdown, each
 * tick rebuilds the label or closes the note, and m_active tells the ticks and the event filter
 * whether there is a note to care for. The explanation window passes text and zoom factor to its
 * panel, which lays the text out anew at each paint. The zoom index is static, so a new window
 * opens with the last one chosen.
 */
#include "window/noteWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/myApplBase.h"
#include "view/boardColorScheme.h"
#include "view/myQTGraphics.h"
#include "view/myXText.h"

// ---------------------------------------------------------------------------------------
// The timed note

namespace {

// Room between a note and the lower edge of the board it is shown over.
constexpr int NOTE_MARGIN = 12;

// Only these six characters allow a break; tabs, line ends and other punctuation do not.
bool isBreakCharacter(QChar c) { return c == ' ' || c == '!' || c == ',' || c == '.' || c == ';' || c == '?'; }

QString applicationName()
{
    mylb::MyApplBase const* appl = mylb::MyApplBase::_current;
    return appl ? QString::fromStdString(appl->m_name) : QString();
}

}  // namespace

MyNote::MyNote(QWidget* parent) : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::RichText);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_label);
    // The timer runs on while no note is shown; onSecondTimer ignores those ticks.
    setWindowFlags(Qt::FramelessWindowHint);
    m_duration = DEFAULT_SECONDS;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &MyNote::onSecondTimer);
    m_timer->start(1000);
}

void MyNote::setDuration(int seconds) { m_duration = seconds > 0 ? seconds : DEFAULT_SECONDS; }

QString MyNote::styleSheetFor(int schemeId)
{
    // Any id outside 1 to 5 gets yellow, so an unknown scheme still has a background.
    switch (schemeId) {
    case 1:
        return "background-color: lightgreen;";
    case 2:
        return "background-color: lightgray;";
    case 3:
        return "background-color: orange;";
    case 4:
        // A light sea colour; "lightsea" names no colour, which left the note bare.
        return "background-color: lightseagreen;";
    case 5:
        return "background-color: brown;";
    default:
        return "background-color: yellow;";
    }
}

QString MyNote::labelText(QString const& appName, int seconds, std::string const& text)
{
    QString out = "<center><h1>" + appName.toHtmlEscaped() + " " + QString::number(seconds) + "</h1></center>";
    // The text comes from games and servers: every character is shown as itself.
    const QString body = QString::fromUtf8(text.c_str());
    // Counts the characters already on the current line, before escaping: "&" counts as one
    // although it adds five. The test for 79 lets the 80th character be the first to end a line.
    // If a word runs up to the 85th, the break follows the blank after it, at the 86th.
    int counter = 0;
    for (QChar c : body) {
        out += QString(c).toHtmlEscaped();
        if (counter >= LINE_CHARS - 1 && isBreakCharacter(c)) {
            out += "<br>";
            counter = 0;
        } else {
            ++counter;
        }
    }
    return out;
}

void MyNote::start(char const* text)
{
    if (!text || !*text) {
        if (m_active) {
            close();
            m_active = false;
        }
        return;
    }
    // Read at each start, so a changed colour scheme shows with the next text.
    setStyleSheet(styleSheetFor(getStyleIndex()));
    m_text = text;
    m_remaining = m_duration;
    // Each second shown is a whole one.
    m_timer->start(1000);
    refresh();
    // A note on show keeps its place.
    if (m_active)
        return;
    m_active = true;
    // The order matters: refresh() has set the text, adjustSize() fits the note to it, and place()
    // needs that size. Showing it last keeps the note from appearing at its former place.
    adjustSize();
    place();
    show();
    raise();
}

void MyNote::place()
{
    QPoint at(0, 0);
    if (m_anchor && m_anchor->isVisible()) {
        const QRect area(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
        // For an anchor of 800 by 600 at 100,50 and a note of 300 by 80, the centre is 499 and the
        // bottom 649, which puts the note at 349,557.
        at = QPoint(area.center().x() - width() / 2, area.bottom() - height() - NOTE_MARGIN);
        // Over an anchor too low for the note, the note starts at the anchor's top edge instead of
        // above it.
        at.setY(std::max(at.y(), area.top()));
    }
    move(at);
}

void MyNote::setAnchor(QWidget* anchor)
{
    // The window is watched as well because moving it sends no move event to the widgets inside.
    // An anchor that is itself a window comes up twice, which does no harm, and a null one is
    // skipped.
    auto watch = [this](QWidget* w, bool on) {
        for (QWidget* watched : {w, w ? w->window() : nullptr})
            if (watched && on)
                watched->installEventFilter(this);
            else if (watched)
                watched->removeEventFilter(this);
    };
    watch(m_anchor, false);
    m_anchor = anchor;
    watch(m_anchor, true);
}

bool MyNote::eventFilter(QObject* watched, QEvent* event)
{
    if (m_active && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QWidget::eventFilter(watched, event);
}

void MyNote::onSecondTimer()
{
    if (!m_active)
        return;
    // A start value of 5 shows 5, 4, 3, 2, 1; the fifth tick reaches 0 and closes the note.
    if (--m_remaining < 1) {
        m_active = false;
        close();
        return;
    }
    refresh();
    raise();
}

void MyNote::refresh() { m_label->setText(labelText(applicationName(), m_remaining, m_text)); }

// ---------------------------------------------------------------------------------------
// The explanation panel and window

TextPanel::TextPanel(QWidget* parent) : QWidget(parent) { setMinimumSize(400, 350); }

void TextPanel::draw(mylb::MyGraphics& graphics, int width, int height) const
{
    mylb::MyXText layout;
    layout.m_graphics = &graphics;
    layout.setSize(width, height);
    // One height serves all three fields: 16 at 100 %, 24 at 150 %.
    const int h = textHeight();
    layout.m_textHeight = h;
    layout.m_defaultTextHeight = h;
    layout.m_top = h;
    layout.drawText(m_text.c_str());
}

void TextPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Holds only a pointer to the painter, which therefore has to be declared first and live
    // longer.
    MyQTGraphics graphics;
    graphics.m_pPainter = &painter;
    graphics.m_width = width();
    graphics.m_height = height();
    draw(graphics, width(), height());
    painter.end();
}

// The labels and the factors below share their index, as does DEFAULT_ZOOM; a new entry has to go
// into both tables at the same position.
char const* const MyTextWindow::s_zoomLabels[ZOOM_ENTRIES] = {"50%",  "75%",  "100%", "125%", "150%", "175%",
                                                              "200%", "225%", "250%", "275%", "300%"};
float const MyTextWindow::s_zoomFactors[ZOOM_ENTRIES] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f,
                                                         2.0f, 2.25f, 2.5f, 2.75f, 3.0f};
int MyTextWindow::m_zoomValue = MyTextWindow::DEFAULT_ZOOM;

MyTextWindow::MyTextWindow() : QDialog(nullptr)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    auto* close = new QToolButton(this);
    close->setIcon(QIcon(":/images/exit.png"));
    close->setToolTip(tr("Close"));
    connect(close, &QToolButton::clicked, this, &MyTextWindow::closeMe);
    row->addWidget(close);

    m_zoomBox = new QComboBox(this);
    m_zoomBox->setMaximumWidth(m_zoomBox->fontMetrics().horizontalAdvance("100000%") +
                               style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    for (char const* label : s_zoomLabels)
        m_zoomBox->addItem(label);
    row->addWidget(m_zoomBox);
    row->addStretch(1);
    layout->addLayout(row);

    m_panel = new TextPanel(this);
    layout->addWidget(m_panel, 1);
    // Done before the connection is made, so filling the box and choosing the entry do not call
    // zoom().
    restoreZoom();
    connect(m_zoomBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &MyTextWindow::zoom);

    setWindowTitle(tr("Computer action explanation"));
    setWindowFlags(Qt::WindowStaysOnTopHint);
}

void MyTextWindow::restoreZoom()
{
    if (m_zoomValue < 0 || m_zoomValue >= ZOOM_ENTRIES)
        m_zoomValue = DEFAULT_ZOOM;
    const int index = m_zoomValue;
    // Without the blocker a later call would run zoom() through the box's signal; the panel is set
    // directly below instead.
    const QSignalBlocker quiet(m_zoomBox);
    m_zoomBox->setCurrentIndex(index);
    m_panel->setZoom(s_zoomFactors[index]);
    m_panel->update();
}

void MyTextWindow::setText(std::string const& text)
{
    m_panel->setText(text);
    m_panel->update();
}

void MyTextWindow::zoom(int index)
{
    // A combo box reports -1 when it has no current entry, and that must not reach the factor
    // table.
    if (index < 0 || index >= ZOOM_ENTRIES)
        return;
    m_zoomValue = index;
    m_panel->setZoom(s_zoomFactors[index]);
    m_panel->repaint();
}

void MyTextWindow::closeMe() { close(); }
