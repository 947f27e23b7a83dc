// Two small windows for texts of the core: the timed note over the lower part of the board
// (the top left corner of the screen without a board), and the explanation window that
// draws a text in the board's rich-text markup.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QTimer;

namespace mylb {
class MyGraphics;
}

// A frameless note with the application's name over a short text; it closes by itself
// when its countdown has run out.
class MyNote : public QWidget {
    Q_OBJECT
public:
    static constexpr int DEFAULT_SECONDS = 5;
    // A line is broken after the first blank or punctuation mark from this column on.
    static constexpr int LINE_CHARS = 80;

    explicit MyNote(QWidget* parent = nullptr);

    // Shows the text, replacing a note on show in place; a null or empty text ends it.
    void start(char const* text);
    // Rebuilds the label from the remaining seconds and the text.
    void refresh();
    // The countdown's start value for the next start; none given is the default.
    void setDuration(int seconds);
    // The widget a new note is shown over: centred on it, near its bottom edge, so that it
    // covers neither the menus nor a page's heading. Without one, the screen's corner. A
    // note on show follows the widget when it, or its window, is moved or resized.
    void setAnchor(QWidget* anchor);

    bool isActive() const { return m_active; }
    int remaining() const { return m_remaining; }
    int duration() const { return m_duration; }
    std::string const& text() const { return m_text; }
    QLabel* label() const { return m_label; }

    // The note's style sheet for a colour scheme id.
    static QString styleSheetFor(int schemeId);
    // The label text: the heading (the name and the seconds left), then the text escaped
    // for rich text with its breaks.
    static QString labelText(QString const& appName, int seconds, std::string const& text);

public slots:
    void onSecondTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the note to its place over the anchor.
    void place();

    QLabel* m_label = nullptr;
    bool m_active = false;
    int m_remaining = 0;
    int m_duration = DEFAULT_SECONDS;
    std::string m_text;
    QPointer<QWidget> m_anchor;
    QTimer* m_timer = nullptr;
};

// Draws a text in the parenthesised markup with the board view's rich-text layout.
class TextPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int BASE_TEXT_HEIGHT = 16;

    explicit TextPanel(QWidget* parent = nullptr);

    void setText(std::string const& text) { m_text = text; }
    std::string const& text() const { return m_text; }
    void setZoom(float zoom) { m_zoom = zoom; }
    float zoom() const { return m_zoom; }
    // 16 at 100 %, truncated toward zero.
    int textHeight() const { return static_cast<int>(BASE_TEXT_HEIGHT * m_zoom); }

    // What paintEvent draws, on any drawing surface of the given size.
    void draw(mylb::MyGraphics& graphics, int width, int height) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_text;
    float m_zoom = 1.0f;
};

// The "Computer action explanation" window: a close button, a zoom box and the panel.
class MyTextWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int ZOOM_ENTRIES = 11;
    static constexpr int DEFAULT_ZOOM = 2;  // 100 %
    static char const* const s_zoomLabels[ZOOM_ENTRIES];
    static float const s_zoomFactors[ZOOM_ENTRIES];

    // The chosen zoom entry; the window settings keep it ("WhyZoom").
    static int m_zoomValue;

    MyTextWindow();

    // Puts a text into the panel and repaints it.
    void setText(std::string const& text);
    // Takes m_zoomValue over (after the settings were read); an index outside the table
    // becomes 100 %.
    void restoreZoom();

    TextPanel* panel() const { return m_panel; }
    QComboBox* zoomBox() const { return m_zoomBox; }

public slots:
    void closeMe();
    void zoom(int index);

private:
    TextPanel* m_panel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};
