/*
 * Publishes the application object through a static pointer, which the free ask() and the loading
 * thread use to reach it. onStart() leaves a marker file and starts the thread; run() there builds
 * an interpreter, stores it in m_aiml, loads it and then marks it ready. onExit() and the
 * destructor share stopAimlThread(), which talks to that thread only through atomic flags and the
 * stored pointer. At shutdown onExit() comes first and endRun() last, since a marker still on disk
 * at the next start means that the run did not finish.
 */
#include "base/myQTAppl.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace mylb {

MyQTAppl* MyQTAppl::m_pMyQtAppl = nullptr;
std::vector<void (*)()> MyQTAppl::s_exitDuties;

namespace {
const double NO_SCREEN_DPI = 96.0;
const double LARGE_SCREEN_DPI = 192.0;
const int LARGE_SCREEN_FONT_EXTRA = 6;

QString fromText(const char* text) { return QString::fromUtf8(text ? text : ""); }

// False for an empty path or a failed stat. A directory counts as existing unless fileOnly is set.
bool exists(const std::string& path, bool fileOnly = false)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    return !fileOnly || S_ISREG(st.st_mode);
}

void showBox(QMessageBox::Icon icon, const char* text, const char* title)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setText(fromText(text));
    // An address or a path in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    if (title)
        box.setWindowTitle(fromText(title));
    box.exec();
}

bool askBox(const QString& text, const QString& title, const QString& first, const QString& second)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    QPushButton* accept = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    box.setWindowTitle(title);
    box.exec();
    // Escape or closing the window counts as the second button, so anything but a click on the
    // first gives false.
    return box.clickedButton() == accept;
}

// The longest prefix of at most `room` bytes that does not cut a UTF-8 sequence.
int utf8Prefix(const QByteArray& text, int room)
{
    if (text.size() <= room)
        return text.size();
    int n = room;
    // text[n] is the first byte left out; while it is a continuation byte (10xxxxxx) the cut would
    // fall inside a character, so it moves back. For "aé" (61 C3 A9) and room 2, A9 moves n to 1,
    // C3 is a lead byte, and only "a" is kept.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}
}  // namespace

bool ask(QString text, QString title, QString first, QString second)
{
    // Going through the virtual choose() lets a subclass answer; with no application object alive
    // the box is shown directly.
    if (MyQTAppl::m_pMyQtAppl)
        return MyQTAppl::m_pMyQtAppl->choose(text, title, first, second);
    return askBox(text, title, first, second);
}

MyQTAppl::MyQTAppl()
{
    m_name = "Zuvel";
    m_shortName = "Zuvel";
    m_author = "Pellworth";
    m_company = "Pellworth";
    m_pMyQtAppl = this;
    // A non-empty ZUVEL_HOME is taken as the folder itself, with no name appended; otherwise
    // m_name, which must be set by now, becomes a subfolder of the user's data location.
    const QByteArray home = qgetenv("ZUVEL_HOME");
    if (!home.isEmpty()) {
        m_defaultsFolder = home.toStdString();
    } else {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        m_defaultsFolder = (data + "/" + QString::fromStdString(m_name)).toUtf8().toStdString();
    }
}

MyQTAppl::~MyQTAppl()
{
    // Nothing may still load into the holder that is about to go. A load that has ended
    // is seen through its busy flag, which it clears last: that orders its reads of this
    // holder before the holder goes.
    MyAimlThread& thread = MyAimlThread::me();
    if (thread.isBusy() || thread.isRunning())
        stopAimlThread();
    // A newer application object may have taken the pointer over, and it must stay registered.
    if (m_pMyQtAppl == this)
        m_pMyQtAppl = nullptr;
}

void MyQTAppl::warning(const char* text, const char* title) { showBox(QMessageBox::Warning, text, title); }

void MyQTAppl::message(const char* text, const char* title) { showBox(QMessageBox::Information, text, title); }

bool MyQTAppl::ask(const char* text, const char* title)
{
    return choose(fromText(text), fromText(title), QStringLiteral("Yes"), QStringLiteral("No"));
}

bool MyQTAppl::choose(const QString& text, const QString& title, const QString& first, const QString& second)
{
    return askBox(text, title, first, second);
}

bool MyQTAppl::inputBox(char* buffer, int size, const char* title)
{
    if (!buffer || size < 1)
        return false;
    bool ok = false;
    // The buffer is input too: its text is offered for editing, so it must be terminated on entry.
    // It stays unchanged on cancel.
    const QString value = QInputDialog::getText(m_pDialogParent.data(), fromText(title), QStringLiteral("Value:"),
                                                QLineEdit::Normal, QString::fromUtf8(buffer), &ok);
    if (!ok || value.isEmpty())
        return false;
    const QByteArray utf8 = value.toUtf8();
    const int n = utf8Prefix(utf8, size - 1);
    std::memcpy(buffer, utf8.constData(), n);
    buffer[n] = '\0';
    return true;
}

AIMLParser* MyQTAppl::newAimlParser() { return m_aiml.m_newInterpreter ? m_aiml.m_newInterpreter() : nullptr; }

bool MyQTAppl::inputText(QWidget* parent, const QString& title, const QString& label, QString& text)
{
    bool ok = false;
    const QString value = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    // Unlike inputBox(), an empty answer is accepted here and replaces the text.
    if (!ok)
        return false;
    text = value;
    return true;
}

QString MyQTAppl::getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString MyQTAppl::getSaveFileName(QWidget* parent, const QString& title, const QString& proposed, const QString& filter)
{
    if (filter.isEmpty())
        return QFileDialog::getSaveFileName(parent, title, proposed);
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // The dialog itself completes the name, so that it asks before replacing that file.
    const QRegularExpressionMatch ending = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(filter);
    // The first "(*.ext" in the filter supplies the suffix: "Text (*.txt);;All (*)" gives "txt". A
    // filter with only "(*)" matches nothing and leaves names as typed.
    if (ending.hasMatch())
        dialog.setDefaultSuffix(ending.captured(1));
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QAction* MyQTAppl::popupMenu(QMenu& menu, const QPoint& at) { return menu.exec(at); }

void MyQTAppl::onStart()
{
    const std::string marker = getLogFile("run.txt", nullptr);
    // A leftover marker alone is not taken as a crash; mv.txt must exist as well. The marker is
    // then left in place to serve this run.
    if (exists(marker)) {
        m_crashed = exists(getLogFile("mv.txt", nullptr));
    } else {
        m_crashed = false;
        if (!marker.empty()) {
            if (FILE* fp = std::fopen(marker.c_str(), "w"))
                std::fclose(fp);
        }
    }
    MyAimlThread& thread = MyAimlThread::me();
    if (!thread.isRunning()) {
        // Cleared before start() and not inside run(), where it could wipe out a stop requested
        // just after the start.
        thread.m_stopRequested = false;
        thread.m_busy = true;  // busy from here, so an early exit waits for it
        thread.start(QThread::InheritPriority);
    }
}

void MyQTAppl::endRun()
{
    const std::string marker = getLogFile("run.txt", nullptr);
    // Only a regular file is removed, because std::remove can also delete an empty directory.
    if (exists(marker, true))
        std::remove(marker.c_str());
}

void MyQTAppl::onExit()
{
    for (void (*duty)() : s_exitDuties)
        duty();

    MyAimlThread& thread = MyAimlThread::me();
    // A load still under way is stopped and nothing is saved, so variables of a partly loaded set
    // never reach the file.
    if (thread.isBusy() || thread.isRunning()) {
        stopAimlThread();
        return;
    }
    MyAimlInterpreter* parser = MyAIML::interpreter(m_aiml.m_parser.load());
    if (parser && parser->m_loaded)
        parser->saveVars(QString::fromStdString(parser->m_varsFile));
}

void MyQTAppl::stopAimlThread()
{
    MyAimlThread& thread = MyAimlThread::me();
    // The flag is set before the pointer is read, while run() stores the pointer before reading
    // the flag. Whichever side is first, m_stop gets set: here if the interpreter is already
    // stored, otherwise by run().
    thread.m_stopRequested = true;
    if (MyAimlInterpreter* parser = MyAIML::interpreter(m_aiml.m_parser.load())) {
        parser->m_stop = true;
        parser->setReady(false);
    }
    if (thread.wait(AIML_STOP_WAIT_MS))
        return;
    qWarning("Thread deadlock detected, bad things may happen !!!");
    // terminate() only requests the end, so the second wait() makes sure the thread is gone before
    // its interpreter is touched. run() then never reaches its last line, so the busy flag is
    // cleared here.
    thread.terminate();
    thread.wait();
    thread.m_busy = false;
    // A load cut off in the middle leaves the interpreter in an unknown state: abandon it.
    MyAimlInterpreter* abandoned = MyAIML::interpreter(m_aiml.m_parser.exchange(nullptr));
    if (abandoned) {
        abandoned->setReady(false);
#if defined(__SANITIZE_ADDRESS__)
        // The abandoned interpreter is deliberately not deleted, so the leak checker is told to
        // ignore it. The cast to void* yields the start of the complete object, whatever base the
        // pointer refers to.
        __lsan_ignore_object(dynamic_cast<void*>(abandoned));
#endif
    }
}

void MyQTAppl::addExitDuty(void (*duty)())
{
    if (duty && std::find(s_exitDuties.begin(), s_exitDuties.end(), duty) == s_exitDuties.end())
        s_exitDuties.push_back(duty);
}

void MyQTAppl::setDialogParent(QWidget* parent) { m_pDialogParent = parent; }

// 192 itself counts as large. Until calculateDotsPerInch() has run, m_dpi is 0 and the result is
// 0.
int MyQTAppl::getDialogFontSize() const { return m_dpi >= LARGE_SCREEN_DPI ? LARGE_SCREEN_FONT_EXTRA : 0; }

void MyQTAppl::calculateDotsPerInch()
{
    // The fallback is set first and stays when there is no GUI application or no screen. Otherwise
    // the first screen in the list decides.
    m_dpi = NO_SCREEN_DPI;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty() && screens.first())
        m_dpi = screens.first()->logicalDotsPerInch();
}

}  // namespace mylb

// One thread object serves the whole process, created on first use. Qt aborts when a running
// QThread is destroyed, so it has to be stopped before static objects go.
MyAimlThread& MyAimlThread::me()
{
    static MyAimlThread thread;
    return thread;
}

void MyAimlThread::run()
{
    m_busy = true;
    mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl;
    // An interpreter already in the holder is kept, so starting the thread again does not load a
    // second one.
    if (appl && !m_stopRequested && !appl->m_aiml.m_parser.load()) {
        AIMLParser* made = appl->newAimlParser();
        if (mylb::MyAimlInterpreter* parser = mylb::MyAIML::interpreter(made)) {
            appl->m_aiml.m_parser = made;  // stored before loading, so a stop can reach it
            if (m_stopRequested)
                parser->m_stop = true;
            parser->init(appl->m_aiml.m_folder, appl->m_aiml.m_listFile);
            // Ready is announced only after a complete load that nobody stopped.
            if (parser->m_loaded && !parser->m_stop)
                parser->setReady(true);
        }
    }
    m_busy = false;
}
