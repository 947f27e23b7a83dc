/*
 * Shows a chess server session in one window and, in LoginToServer, asks for the login that begins
 * one. Text arrives through setOutput(), which records it in m_buffer and gathers it in m_pending
 * until flushOutput() writes it to the console. Commands go the other way, from the command line,
 * the list of commands and the tool buttons to the MyFICSClient. The client is looked up again at
 * each use and may be missing, so the handlers test it first. setControls() fits the tabs and game
 * buttons to the state of the session, so it has to run again when that state changes.
 */
#include "remote/myFICSDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/myQTAppl.h"
#include "base/myUrl.h"
#include "base/screenFit.h"
#include "engine/xbase.h"
#include "remote/ficsTabs.h"
#include "remote/myFICSClient.h"

MyFICSDialog* MyFICSDialog::m_pMe = nullptr;

namespace {

MyFICSClient* client() { return MyFICSClient::toMe; }

// Without a core the answer is MODE_PLAY, so setControls() then finds no server game going on.
GAME_MODE coreMode()
{
    XBase* core = XBase::me();
    return core ? core->m_mode.load() : MODE_PLAY;
}

QToolButton* toolButton(QWidget* parent, QIcon const& icon, QString const& tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setToolTip(tip);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The console buffer and the command line

void MyBuffer::add(char const* text)
{
    if (!text)
        return;
    // Each text is an entry of its own, and m_total stays the sum of the entries' lengths in
    // bytes.
    m_texts.emplace_back(cut(text));
    m_total += m_texts.back().size();
    // Whole texts leave from the front: with 10000 bytes held, adding 8000 makes 18000, above
    // 16024, so the old text goes and 8000 remain. The newest text is kept in any case, as cut()
    // has bounded it already.
    while (m_total > static_cast<size_t>(MaxMyBufferSize) && m_texts.size() > 1) {
        m_total -= m_texts.front().size();
        m_texts.pop_front();
    }
}

std::string MyBuffer::cut(char const* text)
{
    std::string t(text);
    if (t.size() <= static_cast<size_t>(MaxMyBufferSize))
        return t;
    // Not inside a character of several bytes.
    size_t n = MaxMyBufferSize;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character fills bytes
    // 16023 to 16025, t[16024] is such a byte, so n steps back to 16023 and the whole character is
    // left out. The first t[n] exists, as t is longer than the bound here.
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
        --n;
    t.erase(n);
    return t;
}

// Puts a line end between the texts and none after the last. The result is appended to out, which
// is not emptied first.
void MyBuffer::toString(std::string& out) const
{
    bool first = true;
    for (std::string const& t : m_texts) {
        if (!first)
            out += '\n';
        out += t;
        first = false;
    }
}

// ---------------------------------------------------------------------------------------
// The dialog

MyFICSDialog::MyFICSDialog(QWidget* parent) : QDialog(parent)
{
    m_pMe = this;
    setWindowTitle("FICS");
    QStyle* st = style();
    m_close = toolButton(this, QIcon(":/images/exit.png"), tr("Close"));
    m_web = toolButton(this, QIcon(":/images/information.png"), tr("Server Web Home"));
    m_disconnect = toolButton(this, st->standardIcon(QStyle::SP_BrowserStop), tr("Disconnect"));
    m_clear = toolButton(this, QIcon(":/images/clear.png"), tr("Clear"));
    m_abort = toolButton(this, QIcon(":/images/cancel.png"), tr("Abort"));
    m_resign = toolButton(this, QIcon(":/images/giveup.png"), tr("Resign"));
    m_rematch = toolButton(this, QIcon(":/images/redo.png"), tr("Rematch"));
    m_rematch->setText(tr("Rematch"));
    m_talk = toolButton(this, QIcon(":/images/talk.png"), tr("Talk to partner"));
    m_seek = toolButton(this, QIcon(":/images/seek.png"), tr("Seek"));
    m_unseek = toolButton(this, QIcon(":/images/unseek.png"), tr("Unseek"));
    m_loginLabel = new QLabel(this);
    m_loginLabel->setTextFormat(Qt::PlainText);
    // The handle's length, and the game buttons shown during a game, do not widen the dialog.
    m_loginLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_fonts = new QComboBox(this);
    // The size is stored as item data too, where selectFontSize() reads it. The first entry, 8,
    // agrees with the size the console is given below.
    for (int size = 8; size <= 12; ++size)
        m_fonts->addItem(QString::number(size), size);

    auto* tools = new QHBoxLayout;
    for (QToolButton* b :
         {m_close, m_web, m_disconnect, m_clear, m_abort, m_resign, m_rematch, m_talk, m_seek, m_unseek})
        tools->addWidget(b);
    tools->addWidget(m_loginLabel, 2);
    tools->addWidget(new QLabel(tr("Font:"), this));
    tools->addWidget(m_fonts);
    // These four belong to a game; setControls() shows them when the session calls for it.
    for (QToolButton* b : {m_abort, m_resign, m_rematch, m_talk})
        b->hide();

    m_console = new QTextEdit(this);
    m_console->setReadOnly(true);
    m_console->setAcceptRichText(false);
    // Nothing to undo in a console: no history of every text that came and went.
    m_console->setUndoRedoEnabled(false);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(8);
    m_console->setFont(fixed);
    m_console->setMinimumHeight(350);
    m_tabs = new QTabWidget(this);
    m_playerTab = new PlayerTab(m_tabs);
    m_gamesTab = new GamesTab(m_tabs);
    m_searchTab = new GameSearchTab(m_tabs);
    m_optionsTab = new FICSOptionsTab(m_tabs);
    m_tabs->addTab(m_playerTab, tr("Players"));
    m_tabs->addTab(m_gamesTab, tr("Games"));
    m_tabs->addTab(m_searchTab, tr("Play"));
    m_tabs->addTab(m_optionsTab, tr("Options"));
    m_splitter = new QSplitter(this);
    m_splitter->addWidget(m_console);
    m_splitter->addWidget(m_tabs);

    m_command = new MyLineEdit(this);
    m_commands = new QComboBox(this);
    // The table ends at the row without a name. Only listed rows enter the box, so a box index
    // counts listed rows, and selectCommand() has to count in the same way.
    for (FICSCmd const* row = g_commands; row->name; ++row)
        if (row->listed)
            m_commands->addItem(QString::fromUtf8(row->name));
    m_enter = new QPushButton(st->standardIcon(QStyle::SP_CommandLink), QString(), this);
    m_enter->setToolTip(tr("Enter"));
    m_enter->setDefault(true);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(m_command, 1);
    commandRow->addWidget(m_commands);
    commandRow->addWidget(m_enter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(commandRow);

    connect(m_close, &QToolButton::clicked, this, &MyFICSDialog::closeMe);
    connect(m_web, &QToolButton::clicked, this, &MyFICSDialog::openWebPage);
    connect(m_disconnect, &QToolButton::clicked, this, &MyFICSDialog::disconnectMe);
    connect(m_clear, &QToolButton::clicked, this, &MyFICSDialog::clear);
    // The client is fetched at the click, not captured here, because it may come or go while the
    // dialog lives.
    connect(m_abort, &QToolButton::clicked, this, [] {
        if (client())
            client()->executeCommand(10);
    });
    connect(m_resign, &QToolButton::clicked, this, [] {
        if (client())
            client()->executeCommand(103, "resign", nullptr);
    });
    connect(m_rematch, &QToolButton::clicked, this, [] {
        if (client())
            client()->executeCommand(102, "rematch", nullptr);
    });
    connect(m_talk, &QToolButton::clicked, this, &MyFICSDialog::tellToPartner);
    connect(m_seek, &QToolButton::clicked, this, [] {
        if (client())
            client()->executeCommand(155);
    });
    connect(m_unseek, &QToolButton::clicked, this, [] {
        if (client())
            client()->executeCommand(156);
    });
    // activated() reports only choices of the user, so the setCurrentIndex(0) in selectCommand()
    // does not call that slot again.
    connect(m_fonts, QOverload<int>::of(&QComboBox::activated), this, &MyFICSDialog::selectFontSize);
    connect(m_commands, QOverload<int>::of(&QComboBox::activated), this, &MyFICSDialog::selectCommand);
    connect(m_enter, &QPushButton::clicked, this, &MyFICSDialog::input);
    connect(m_command, &QLineEdit::returnPressed, this, &MyFICSDialog::input);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &MyFICSDialog::onSecondTimer);
    m_timer->start(1000);
    // Both calls need the finished window: setControls() walks the tabs and the game buttons, and
    // readSettings() restores a splitter that must already hold its two parts.
    setControls();
    readSettings();
}

MyFICSDialog::~MyFICSDialog()
{
    // A newer dialog may have taken the pointer over and must not lose it.
    if (m_pMe == this)
        m_pMe = nullptr;
    // The splitter can still be read here, as child widgets are deleted later, in the base class
    // destructor.
    writeSettings();
}

void MyFICSDialog::hideEvent(QHideEvent* event)
{
    // Qt would centre the dialog on its parent again and give it its size hint.
    setAttribute(Qt::WA_Moved);
    setAttribute(Qt::WA_Resized);
    QDialog::hideEvent(event);
}

void MyFICSDialog::readSettings()
{
    QByteArray splitter;
    mylb::restoreDialogGeometry(*this, "fics", size(), "splitter", &splitter);
    // Without a stored state the splitter keeps the division Qt gives it.
    if (!splitter.isEmpty())
        mylb::restoreSplitterState(*m_splitter, splitter);
}

void MyFICSDialog::writeSettings() { mylb::saveDialogGeometry(*this, "fics", "splitter", m_splitter->saveState()); }

void MyFICSDialog::onConnect()
{
    MyFICSClient* c = client();
    // Only a known guest login gets three columns; with no client or no host the count is four.
    const int columns = c && c->m_host && c->m_host->m_guest ? 3 : 4;
    m_searchTab->m_gridModel->setColumns(columns);
}

void MyFICSDialog::onConnectFailed()
{
    // The session's data is cleared away first, as after a lost connection, and then the window is
    // hidden.
    onDisconnect();
    hide();
}

void MyFICSDialog::onDisconnect()
{
    // The console keeps the session's last words (why a login failed, a link dropped)
    // until the next connection; nothing else of the session stays: the handle, the
    // lists' rows and totals.
    m_command->clear();
    refresh();
    // Command 146 opens a reset of this model in beforeCommand() and closes it in afterCommand().
    // If the link drops between the two, the reset is closed here, before the tabs are refreshed.
    m_playerTab->m_gridModel->endReset();
    for (FICSListTab* tab : {static_cast<FICSListTab*>(m_playerTab), static_cast<FICSListTab*>(m_gamesTab),
                             static_cast<FICSListTab*>(m_searchTab)})
        tab->refresh();
    setControls();
}

void MyFICSDialog::setControls()
{
    MyFICSClient* c = client();
    // Ready needs both a client and its own word that it is ready; a client that exists but is
    // still logging in leaves the tabs disabled.
    const bool ready = c && c->isReady();
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setEnabled(ready);
    if (!ready) {
        // No game to leave or to play again without a session.
        for (QToolButton* b : {m_abort, m_resign, m_rematch, m_talk})
            b->hide();
        m_gamesTab->setObserveLabel();
        return;
    }
    // The core's mode decides between two sets of buttons: during a server game Abort, Resign and
    // Talk show and Rematch is hidden; otherwise those three are hidden and Rematch shows only if
    // the client's m_stopped is set.
    const bool playing = coreMode() == MODE_SERVER_PLAY;
    m_abort->setVisible(playing);
    m_resign->setVisible(playing);
    m_talk->setVisible(playing);
    m_rematch->setVisible(!playing && c->m_stopped);
    // Mail options are closed to a guest; without a host record the login does not count as a
    // guest's.
    m_optionsTab->m_mail->setEnabled(!(c->m_host && c->m_host->m_guest));
    m_gamesTab->setObserveLabel();
}

void MyFICSDialog::refresh()
{
    MyFICSClient* c = client();
    m_loginLabel->setText(tr("Login name: ") + QString::fromUtf8(c ? c->m_handle.c_str() : ""));
    // Without a host the title stays as it was, so the last server's name remains after a
    // disconnect.
    if (c && c->m_host)
        setWindowTitle(QString::fromStdString(c->m_host->m_name));
}

void MyFICSDialog::setOutput(char const* text)
{
    if (!text || !*text)
        return;
    // Cut once, before both uses, so that the buffer and the console receive the same piece.
    const std::string piece = MyBuffer::cut(text);
    m_buffer.add(piece.c_str());
    // Server text is shown as it is: never read as markup. A text begins a line of its own;
    // one that ends in a line end needs no other.
    if (!m_atLineStart)
        m_pending += '\n';
    m_pending += QString::fromUtf8(piece.c_str());
    // Remembered for the next text. After "a", "b\n" and "c" the console holds "a\nb\nc": the
    // second text gets a line end in front, the third does not, as the second brought its own.
    m_atLineStart = piece.back() == '\n';
    if (m_holdOutput == 0)
        flushOutput();
}

void MyFICSDialog::holdOutput(bool hold)
{
    // Holds may be nested: after two holds the first release only lowers the count to 1, and the
    // second shows the text. A release without a hold is ignored, so the count never falls below
    // 0.
    if (hold) {
        ++m_holdOutput;
    } else if (m_holdOutput > 0 && --m_holdOutput == 0) {
        flushOutput();
    }
}

void MyFICSDialog::flushOutput()
{
    if (m_pending.isEmpty())
        return;
    // Appended at the end; the console keeps a tail of between one and two buffers, so
    // that its front is cut seldom and a text costs about its own length.
    QScrollBar* bar = m_console->verticalScrollBar();
    // Must be read before the insertion, which raises the maximum and would make a bar at the
    // bottom look as if it had been scrolled up.
    const bool follow = bar->value() >= bar->maximum();
    QTextDocument* doc = m_console->document();
    // A cursor of its own writes the text, so the console's visible cursor and a selection made by
    // the person are not used for it.
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_pending);
    m_pending.clear();
    const int count = doc->characterCount();
    // With 16024 as the bound, cutting begins at 32049 characters. The tail then starts at
    // position 16025, moved back to the start of its line, so at least 16024 characters stay. The
    // document is measured in characters, whereas MyBuffer counts bytes.
    if (count > 2 * MyBuffer::MaxMyBufferSize) {
        // From the start of the line in which the kept tail begins.
        QTextBlock first = doc->findBlock(count - MyBuffer::MaxMyBufferSize);
        const int front = first.isValid() ? first.position() : 0;
        // Position 0 means that the tail begins in the very first line; nothing is cut then,
        // however long that line is.
        if (front > 0) {
            QTextCursor head(doc);
            head.setPosition(0);
            head.setPosition(front, QTextCursor::KeepAnchor);
            head.removeSelectedText();
        }
    }
    // The newest line stays in sight unless the person scrolled up to read.
    if (follow) {
        // Sought again after the text has gone in and the front may have been removed. Setting the
        // console's cursor drops a selection, which is why it happens only when following.
        cursor.movePosition(QTextCursor::End);
        m_console->setTextCursor(cursor);
        m_console->ensureCursorVisible();
        bar->setValue(bar->maximum());
    }
}

void MyFICSDialog::setPlayers() { m_playerTab->refresh(); }
void MyFICSDialog::setGames() { m_gamesTab->refresh(); }
void MyFICSDialog::setGamesToPlay() { m_searchTab->refresh(); }
void MyFICSDialog::setOptions() { m_optionsTab->refresh(); }

void MyFICSDialog::beforeCommand(int code)
{
    // From here to afterCommand(146) the player model stands in a reset, so the two calls belong
    // together; other codes leave the lists alone.
    if (code == 146)
        m_playerTab->m_gridModel->beginReset();
}

void MyFICSDialog::afterCommand(int code)
{
    if (code != 146)
        return;
    // The reset is closed before the tab refreshes itself from the model.
    m_playerTab->m_gridModel->endReset();
    m_playerTab->refresh();
}

void MyFICSDialog::input()
{
    MyFICSClient* c = client();
    const QString typed = m_command->text().trimmed();
    const std::string text = typed.toUtf8().toStdString();
    // Handled here and not sent, so it works without a connection as well.
    if (text == "clear") {
        clear();
        return;
    }
    // Refused are texts that begin with "style" and texts that contain both "iset" and "block"
    // anywhere. The command line is not emptied, so the refused text can still be edited.
    if (text.rfind("style", 0) == 0 ||
        (text.find("iset") != std::string::npos && text.find("block") != std::string::npos)) {
        if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
            appl->warning("This command may break the interface", nullptr);
        return;
    }
    // Without a client the typed text stays in the command line.
    if (text.empty() || !c)
        return;
    m_command->clear();
    // The bound of 100 bytes applies to the word and arguments taken apart here; a text sent as it
    // stands, further down, goes out whole.
    const std::string line = text.substr(0, 100);
    const size_t blank = line.find(' ');
    // Without a blank the position is npos, and substr() takes the whole line as the word.
    const std::string word = line.substr(0, blank);
    std::string args;
    if (blank != std::string::npos) {
        args = line.substr(blank + 1);
        // "tell  abc hi" gives the word "tell" and, with the second blank removed, the arguments
        // "abc hi". The input was trimmed before, but the cut at 100 bytes can leave a blank at
        // the end again.
        while (!args.empty() && args.front() == ' ')
            args.erase(0, 1);
        while (!args.empty() && args.back() == ' ')
            args.pop_back();
    }
    // The table is consulted only in block mode. A word that is not in it, or whose row has code
    // 0, goes to the server as typed, with a line end added.
    FICSCmd const* row = c->m_blockMode ? findFICSCommandByCommand(word.c_str()) : nullptr;
    if (row && row->code) {
        c->executeCommand(*row, blank == std::string::npos ? nullptr : args.c_str());
    } else {
        c->send(text.c_str());
        c->send("\n");
    }
}

void MyFICSDialog::selectCommand(int index)
{
    MyFICSClient* c = client();
    // The first entry is the box's resting place and runs nothing.
    if (index <= 0) {
        m_commands->setCurrentIndex(0);
        return;
    }
    int n = 0;
    for (FICSCmd const* row = g_commands; row->name; ++row) {
        if (!row->listed)
            continue;
        // n counts listed rows from 0, as the box does: index 2 passes over two listed rows and
        // runs the third.
        if (n++ == index) {
            if (c)
                c->executeCommand(row->code, row->text(), nullptr);
            break;
        }
    }
    m_commands->setCurrentIndex(0);
}

void MyFICSDialog::selectFontSize(int index)
{
    // Starts from the console's present font, so only the size changes and the fixed-width family
    // stays.
    QFont f = m_console->font();
    f.setPointSize(m_fonts->itemData(index).toInt());
    m_console->setFont(f);
}

void MyFICSDialog::tellToPartner()
{
    mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl;
    QString text;
    // The client is tested last, after the question was answered, because the session may have
    // ended while the input window stood open.
    if (!appl || !appl->inputText(this, tr("Tell"), tr("Say:"), text) || text.isEmpty() || !client())
        return;
    // The UTF-8 bytes are a temporary that lives until this statement ends; the pointer must not
    // be kept beyond the call.
    client()->executeCommand(107, "say", text.toUtf8().constData());
}

void MyFICSDialog::onSecondTimer()
{
    MyFICSClient* c = client();
    if (!c)
        return;
    // The client keeps the schedule and returns the code of the list that is due; the matching tab
    // then refreshes itself, and other values mean nothing to do in this second.
    switch (c->onTimerStep()) {
    case 157:
        m_searchTab->refreshMe();
        break;
    case 146:
        m_playerTab->refreshMe();
        break;
    case 43:
        m_gamesTab->refreshMe();
        break;
    default:
        break;
    }
}

void MyFICSDialog::clear()
{
    m_command->clear();
    clearConsole();
}

void MyFICSDialog::clearConsole()
{
    m_console->clear();
    m_buffer.clear();
    // Text collected under a hold goes too, or it would reappear when the hold ends. The hold
    // count itself stays, so the pending release still matches.
    m_pending.clear();
    // An empty console is at the start of a line, so the next text gets no line end in front.
    m_atLineStart = true;
}

void MyFICSDialog::openWebPage()
{
    MyFICSClient* c = client();
    if (c && c->m_host && !c->m_host->m_webPage.empty())
        mylb::openWebPage(QUrl(QString::fromStdString(c->m_host->m_webPage)));
}

void MyFICSDialog::disconnectMe()
{
    // Unlike closeMe(), which only closes the window, this ends the session first; the window
    // closes even when there is no client.
    if (client())
        client()->disconnect();
    close();
}

// ---------------------------------------------------------------------------------------
// The login dialog

LoginToServer::LoginToServer(QWidget* parent) : QDialog(parent)
{
    setObjectName("LoginToServer");
    setWindowTitle(tr("Login"));
    // Blocks the program's other windows while the login is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The controls are placed by fixed coordinates, not by a layout: the lowest one, the notice,
    // ends at 155 + 36 = 191 within the height of 195. A control that grows or moves needs its
    // neighbours and this size checked.
    resize(498, 195);
    auto* label = new QLabel(tr("Login Name:"), this);
    label->setObjectName("label");
    label->setGeometry(50, 0, 111, 30);
    auto* label2 = new QLabel(tr("Password:"), this);
    label2->setObjectName("label_2");
    label2->setGeometry(260, 0, 111, 30);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName("txtUserName");
    txtUserName->setGeometry(50, 30, 191, 31);
    txtUserPswd = new QLineEdit(this);
    txtUserPswd->setObjectName("txtUserPswd");
    txtUserPswd->setEchoMode(QLineEdit::Password);
    txtUserPswd->setGeometry(260, 30, 201, 31);
    chkSavePassword = new QCheckBox(tr("Save password"), this);
    chkSavePassword->setObjectName("chkSavePassword");
    chkSavePassword->setGeometry(200, 70, 211, 31);
    cmdGuest = new QPushButton(QIcon(":/images/guest.png"), tr("Login as Guest"), this);
    cmdGuest->setObjectName("cmdGuest");
    cmdGuest->setGeometry(10, 110, 170, 41);
    cmdLogin = new QPushButton(QIcon(":/images/man.png"), tr("Login"), this);
    cmdLogin->setObjectName("cmdLogin");
    cmdLogin->setGeometry(190, 110, 150, 41);
    cmdCancel = new QPushButton(QIcon(":/images/cancel.png"), tr("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(350, 110, 141, 41);
    // The protocol has no encryption: the user is told before typing a password.
    lblPlain = new QLabel(tr("The connection is not encrypted: the password travels as plain text. "
                             "Log in as a guest to send none."),
                          this);
    lblPlain->setObjectName("lblPlain");
    lblPlain->setWordWrap(true);
    lblPlain->setGeometry(10, 155, 481, 36);
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        if (const int extra = appl->getDialogFontSize())
            setFont(QFont("Arial", extra));
    // Ties slots to children by name: on_cmdLogin_clicked() belongs to the clicked signal of the
    // object named "cmdLogin". It must come after the children are made and named, and renaming
    // one side alone cuts the tie without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void LoginToServer::setUserName(QString const& name)
{
    m_name = name;
    txtUserName->setText(name);
}

void LoginToServer::setUserPswd(QString const& password)
{
    m_password = password;
    txtUserPswd->setText(password);
}

void LoginToServer::setSavePassword(bool save) { chkSavePassword->setChecked(save); }

bool LoginToServer::isSavePassword() const { return chkSavePassword->isChecked(); }

void LoginToServer::on_cmdLogin_clicked()
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    if (txtUserName->text().trimmed().isEmpty()) {
        if (appl)
            appl->message("Enter login name", nullptr);
        return;
    }
    if (txtUserPswd->text().isEmpty()) {
        if (appl)
            appl->message("Enter passwords", nullptr);
        return;
    }
    // The members are filled and m_choice is set before decided() goes out, as its receiver may
    // read them at once. The name loses its outer blanks; the password is taken exactly as typed.
    // The refusals above leave the dialog open and these members unchanged.
    m_name = txtUserName->text().trimmed();
    m_password = txtUserPswd->text();
    m_choice = LOGIN;
    close();
    emit decided();
}

void LoginToServer::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries KeypadModifier and counts as plain Enter. With Ctrl, Shift
    // or Alt held, the key goes to QDialog like any other.
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString name = txtUserName->text().trimmed();
    // " Guest " is trimmed and compared without case, so it logs in as a guest. Another name takes
    // the path of the Login button, with its check for a missing password.
    if (name.isEmpty() || name.compare(QLatin1String("guest"), Qt::CaseInsensitive) == 0)
        on_cmdGuest_clicked();
    else
        on_cmdLogin_clicked();
}

void LoginToServer::on_cmdGuest_clicked()
{
    // m_name and m_password keep what they held, so a reader has to look at m_choice before using
    // them.
    m_choice = GUEST;
    close();
    emit decided();
}

void LoginToServer::on_cmdCancel_clicked()
{
    // Set again because an earlier use of the same dialog may have left LOGIN or GUEST here.
    m_choice = CANCELLED;
    close();
}
