/*
 * Turns typed lines into transcript entries and rebuilds the whole view as HTML from them after
 * each change. A line that is not one of the window's own commands goes to the chat interpreter,
 * and its answer passes through append() to setControls(), the path addText() takes too. The
 * sign-on greeting bypasses the transcript. The engine and the AIML holder are shared with the
 * rest of the program, so the destructor detaches the window from the one, and a refresh waits for
 * the loading thread before it replaces the other's interpreter.
 */
#include "chat/myTalk.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <sstream>
#include <utility>

#include "base/myApplBase.h"
#include "base/myLineEdit.h"
#include "base/myQTAppl.h"
#include "base/screenFit.h"
#include "chat/aimlParser.h"
#include "chat/talkCommands.h"
#include "chat/talkHost.h"

namespace {

constexpr int VIEW_MIN_HEIGHT = 350;
// The group of the window's place and size in the dialogs' settings.
constexpr char const* SETTINGS_GROUP = "talk";
constexpr int VIEW_MIN_WIDTH = 400;

// The parent owns the button and deletes it, so the window's members are plain pointers.
QToolButton* toolButton(QWidget* parent, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    return button;
}

// The label for answers: the short name, or the full name when that is empty. Without an
// application object it is empty and the view shows just ">".
std::string speaker()
{
    const mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    if (!appl)
        return std::string();
    return appl->m_shortName.empty() ? appl->m_name : appl->m_shortName;
}

// A new interpreter, made as the start-up thread makes it.
AIMLParser* newInterpreter(mylb::MyAIML& holder)
{
    // The application's factory serves only the application's own holder; another holder uses its
    // own factory, or a plain parser when it has none.
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        if (&appl->m_aiml == &holder)
            return appl->newAimlParser();
    return holder.m_newInterpreter ? holder.m_newInterpreter() : new AIMLParser(false);
}

}  // namespace

MyTalk::MyTalk(QWidget* parent) : QDialog(parent)
{
    m_closeButton = toolButton(this, ":/images/exit.png", tr("Close"));
    m_clearButton = toolButton(this, ":/images/clear.png", tr("Clear"));
    m_helpButton = toolButton(this, ":/images/information.png", tr("Help"));
    connect(m_closeButton, &QToolButton::clicked, this, &MyTalk::closeMe);
    connect(m_clearButton, &QToolButton::clicked, this, &MyTalk::clear);
    connect(m_helpButton, &QToolButton::clicked, this, &MyTalk::help);

    m_view = new QTextEdit(this);
    m_view->setReadOnly(true);
    m_view->setMinimumHeight(VIEW_MIN_HEIGHT);
    m_view->setMinimumWidth(VIEW_MIN_WIDTH);

    m_input = new MyLineEdit(this);
    auto* enter = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    enter->setToolTip(tr("Enter"));
    // As the dialog's default button it is also pressed by the Enter key, unless the input line
    // consumes that key itself.
    enter->setDefault(true);
    connect(enter, &QPushButton::clicked, this, &MyTalk::input);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_closeButton);
    tools->addWidget(m_clearButton);
    tools->addWidget(m_helpButton);
    tools->addStretch();
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_input);
    entry->addWidget(enter);
    // Created on the dialog, this becomes its layout, and addLayout() hands it the ownership of
    // both rows.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_view);
    layout->addLayout(entry);

    setWindowTitle(QStringLiteral("Talk"));
    setWindowFlags(Qt::WindowStaysOnTopHint);
    readSettings();
}

MyTalk::~MyTalk()
{
    writeSettings();
    // The chat engine outlives the window: it must not keep a pointer to it.
    mylb::MyTalkEngineWindow* self = this;
    if (mylb::MyTalkEngine::me.m_window == self)
        mylb::MyTalkEngine::me.m_window = nullptr;
}

bool MyTalk::isShown() const { return isVisible(); }

void MyTalk::readSettings() { mylb::restoreDialogGeometry(*this, SETTINGS_GROUP, size()); }

void MyTalk::writeSettings() { mylb::saveDialogGeometry(*this, SETTINGS_GROUP); }

void MyTalk::signon()
{
    mylb::MyTalkEngine& engine = mylb::MyTalkEngine::me;
    if (engine.signon())
        m_view->setHtml(QString::fromStdString(engine.m_answer));
}

// Each redraw trims to SHOWN, so with nine entries held a tenth pushes out the oldest.
void MyTalk::append(Entry entry)
{
    m_transcript.push_back(std::move(entry));
    if (m_transcript.size() >= HELD)
        m_transcript.pop_front();
    setControls();
}

void MyTalk::addText(const char* text) { append({std::string(), mylb::toRichText(text ? text : "")}); }

void MyTalk::setControls()
{
    while (m_transcript.size() > SHOWN)
        m_transcript.pop_front();
    const std::string label = mylb::toRichText(speaker());
    std::string html;
    for (const Entry& e : m_transcript) {
        // The typed line is stored raw and escaped here, while the answer is inserted as it is:
        // whoever fills an Entry must supply rich text, as addText() does by converting first.
        if (!e.line.empty())
            html += "<b>you></b>" + mylb::toRichText(e.line) + "<br>";
        html += "<b>" + label + "></b>" + e.answer;
    }
    // Replacing the document puts the cursor back at its start, so the scrolling has to come after
    // this.
    m_view->setHtml(QString::fromStdString(html));
    // The newest answer stays in view once the transcript fills the view.
    m_view->moveCursor(QTextCursor::End);
    m_view->ensureCursorVisible();
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
}

// Empties only the window's transcript; the engine keeps its rules and variables.
void MyTalk::clear()
{
    m_transcript.clear();
    setControls();
}

void MyTalk::closeMe() { close(); }

void MyTalk::help() { zu::talkHost().showPage(HELP_PAGE); }

void MyTalk::refreshAiml()
{
    mylb::MyAIML* holder = mylb::MyAIML::me();
    if (!holder)
        return;
    // The start-up thread may still be building the interpreter: its load is waited for,
    // and only then is its interpreter replaced.
    MyAimlThread& loader = MyAimlThread::me();
    // This blocks the calling thread until the load has ended.
    if (loader.isRunning() || loader.isBusy())
        loader.wait();

    mylb::MyTalkEngine& engine = mylb::MyTalkEngine::me;
    // The exchange empties the holder in one step, so a later reader finds null and not the
    // interpreter about to be deleted.
    if (AIMLParser* old = holder->m_parser.exchange(nullptr)) {
        // What the person told this session is kept for the new set.
        mylb::MyAimlInterpreter* kept = mylb::MyAIML::interpreter(old);
        // Must come before the delete, since kept is the old interpreter itself. Nothing is saved
        // when its set was not loaded or it has no variables file.
        if (kept && kept->m_loaded && !kept->m_varsFile.empty())
            kept->saveVars(QString::fromStdString(kept->m_varsFile));
        // Lowered before the old interpreter goes, and raised again only after init() of the new
        // one has returned.
        engine.m_ready = false;
        delete old;
    }
    AIMLParser* made = newInterpreter(*holder);
    mylb::MyAimlInterpreter* parser = mylb::MyAIML::interpreter(made);
    if (!parser)
        return;
    holder->m_parser = made;
    parser->init(holder->m_folder, holder->m_listFile);
    engine.m_ready = true;
}

// Commands are compared trimmed and without regard to case, and must be the whole line: " CLEAR "
// empties the transcript, "clear it" is talked about. The chat gets the line untrimmed.
void MyTalk::input()
{
    const QString typed = m_input->text();
    const QString word = typed.trimmed();
    if (word.compare(QLatin1String("clear"), Qt::CaseInsensitive) == 0) {
        clear();
    } else if (word.compare(QLatin1String("history"), Qt::CaseInsensitive) == 0) {
        m_input->showHistory();
    } else if (word.compare(QLatin1String(".refresh"), Qt::CaseInsensitive) == 0) {
        refreshAiml();
        clear();
    } else {
        const std::string line = typed.toUtf8().toStdString();
        std::stringstream answer;
        zu::talk(answer, line.c_str());
        append({line, answer.str()});
    }
    m_input->clear();
    m_input->setFocus(Qt::OtherFocusReason);
}
