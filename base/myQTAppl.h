// The application base bound to Qt: message boxes, the yes/no question and the text input,
// the names and standard folders, the log writer and the AIML holder, the screen density,
// the run marker and the background loading of the AIML set with its stop at exit.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

#include "base/Logger.h"
#include "base/myAIML.h"
#include "base/myApplBase.h"

class QAction;
class QMenu;
class QWidget;

namespace mylb {

class MyQTAppl : public MyApplBase {
public:
    // How long the exit waits for a running AIML load.
    static constexpr unsigned long AIML_STOP_WAIT_MS = 5000;

    MyQTAppl();
    ~MyQTAppl() override;

    void warning(const char* text, const char* title) override;
    void message(const char* text, const char* title) override;
    // choose() with the buttons "Yes" and "No".
    bool ask(const char* text, const char* title) override;
    // One-line text input; the buffer holds `size` bytes. False when cancelled or empty.
    bool inputBox(char* buffer, int size, const char* title) override;
    // A question with two buttons; true when the first was clicked. Every question of the
    // program comes here (mylb::ask too), so a subclass can answer them.
    virtual bool choose(const QString& text, const QString& title, const QString& first, const QString& second);
    // The interpreter that the loading thread builds and loads: the holder's factory's
    // (null without one).
    virtual AIMLParser* newAimlParser();
    // A one-line text input over `parent` with its title, label and the text offered for
    // editing, which receives the answer. False when cancelled (the text is then kept).
    virtual bool inputText(QWidget* parent, const QString& title, const QString& label, QString& text);
    // A file name from the open-file or save-file dialog; empty when cancelled. The open
    // dialog starts in `folder`; the save dialog offers `proposed` as the file name (a
    // path starts it in that folder). `filter` lists the kinds of file offered ("Name
    // (*.ext);;..."); the save dialog completes a name without an ending by the first one.
    virtual QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder = QString(),
                                    const QString& filter = QString());
    virtual QString getSaveFileName(QWidget* parent, const QString& title, const QString& proposed = QString(),
                                    const QString& filter = QString());
    // Runs a pop-up menu modally at a screen point; the chosen action, null when none.
    virtual QAction* popupMenu(QMenu& menu, const QPoint& at);

    // Run marker, crash flag and the start of the AIML loading thread.
    void onStart();
    // Runs the exit duties (the chess-server client releases its socket there), stops a
    // running AIML load or saves the AIML user variables. The run marker stays: the saves
    // of the window and the store come after this.
    void onExit();
    // The run has ended cleanly and everything it keeps is on disk: removes the run marker,
    // the last thing the program does, so that a run killed while it saved is offered for
    // restore at the next start.
    void endRun();
    // A duty of a layer above that onExit runs, in the order added; a duty is added once.
    static void addExitDuty(void (*duty)());

    // The parent of the input box: the main window, bound by whoever builds it (null unbinds).
    void setDialogParent(QWidget* parent);
    int getDialogFontSize() const;
    void calculateDotsPerInch();

    static MyQTAppl* m_pMyQtAppl;

    MyAIML m_aiml;
    Logger m_logger;
    bool m_crashed = false;
    double m_dpi = 0.0;

private:
    void stopAimlThread();

    QPointer<QWidget> m_pDialogParent;
    static std::vector<void (*)()> s_exitDuties;
};

// A modal question with the buttons `first` (accept, default) and `second` (reject);
// true when `first` was clicked.
bool ask(QString text, QString title, QString first, QString second);

}  // namespace mylb

// The thread that loads the AIML set once at start-up.
class MyAimlThread : public QThread {
public:
    static MyAimlThread& me();

    bool isBusy() const { return m_busy; }

    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_stopRequested{false};

protected:
    void run() override;
};
