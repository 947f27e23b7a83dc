/*
 * Asks for two player names and a comment and stores the game on the board in the archive. The
 * form sits at fixed coordinates and is filled by proposeNames, which runs in the constructor and
 * can be called again before the dialog is shown. OK fetches the current game afresh, since it may
 * have changed or become busy while the dialog was open, and closes after a successful save. A
 * name typed for the computer's opponent goes to the settings file and comes back as a later
 * proposal.
 */
#include "window/myDatabaseGame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>

#include <string>

#include "base/mySaveFile.h"
#include "base/screenFit.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "store/gameArchive.h"
#include "window/applBoxes.h"

void Ui_MyDatabaseGame::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MyDatabaseGame"));
    dialog->resize(502, 374);
    lblFirst = new QLabel(dialog);
    lblFirst->setObjectName(QStringLiteral("lblFirst"));
    lblFirst->setGeometry(QRect(20, 20, 101, 21));
    txtFirst = new QLineEdit(dialog);
    txtFirst->setObjectName(QStringLiteral("txtFirst"));
    txtFirst->setGeometry(QRect(130, 20, 351, 21));
    lblSecond = new QLabel(dialog);
    lblSecond->setObjectName(QStringLiteral("lblSecond"));
    lblSecond->setGeometry(QRect(20, 55, 101, 21));
    txtSecond = new QLineEdit(dialog);
    txtSecond->setObjectName(QStringLiteral("txtSecond"));
    txtSecond->setGeometry(QRect(130, 55, 351, 21));
    txtComment = new QTextEdit(dialog);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setGeometry(QRect(20, 95, 461, 211));
    cmdCancel = new QPushButton(dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(QRect(20, 325, 111, 32));
    cmdCancel->setIcon(QIcon(QStringLiteral(":/images/cancel.png")));
    cmdOK = new QPushButton(dialog);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(QRect(370, 325, 111, 32));
    cmdOK->setIcon(QIcon(QStringLiteral(":/images/yes.png")));
    retranslateUi(dialog);
}

void Ui_MyDatabaseGame::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MyDatabaseGame", "Save in database"));
    lblFirst->setText(QCoreApplication::translate("MyDatabaseGame", "1st player:"));
    lblSecond->setText(QCoreApplication::translate("MyDatabaseGame", "2nd player:"));
    cmdCancel->setText(QCoreApplication::translate("MyDatabaseGame", "Cancel"));
    cmdOK->setText(QCoreApplication::translate("MyDatabaseGame", "OK"));
}

namespace {

// The current game with its move text brought up to the moves on the board; null when
// there is none, or while a computer move runs (the history is the worker's then).
BaseGame* currentGameWithMoves()
{
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame() : nullptr;
    if (!game || core->m_engine.isBusy())
        return nullptr;
    game->saveGame();
    return game;
}

// The settings key of the name last typed for the person who played the computer.
constexpr char const* PERSON_KEY = "archive/person";

// The person's name is kept with the dialogs' places in the data folder.
QString storedPerson()
{
    const QString path = mylb::dialogSettingsPath();
    // An empty answer counts as a proposal, so proposeNames falls back to "You".
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    return QSettings(path, QSettings::IniFormat).value(PERSON_KEY).toString();
}

void storePerson(QString const& name)
{
    const QString path = mylb::dialogSettingsPath();
    // The result is dropped: the game is in the archive by now, and a name that could not be kept
    // matters only for later proposals.
    if (!path.isEmpty())
        (void)mylb::saveSettingsFile(path, [&name](QSettings& settings) { settings.setValue(PERSON_KEY, name); });
}

// True for an empty name and for the words proposeNames puts in itself, so that a default left
// untouched is not remembered as a person. The match is exact and case counts.
bool isProposal(QString const& name)
{
    return name.isEmpty() || name == QLatin1String("You") || name == QLatin1String("Man") ||
           name == QLatin1String("Computer");
}

}  // namespace

MyDatabaseGame::MyDatabaseGame(QWidget* parent) : QDialog(parent), m_ui(new Ui_MyDatabaseGame)
{
    m_ui->setupUi(this);
    // The slot names also fit Qt's on_object_signal pattern: a call of connectSlotsByName would
    // connect them a second time, and one click would run the slot twice.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &MyDatabaseGame::on_cmdOK_clicked);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &MyDatabaseGame::on_cmdCancel_clicked);
    proposeNames();
}

// The form is a plain object without a parent; the widgets it points to belong to the dialog,
// whose base class deletes them.
MyDatabaseGame::~MyDatabaseGame() { delete m_ui; }

void MyDatabaseGame::proposeNames()
{
    BaseGame* game = currentGameWithMoves();
    // On this return the fields keep the text they have.
    if (!game || zu::isGameInArchive(*game) == 1)
        return;
    XEngine const& engine = XBase::me()->m_engine;
    const bool computer[2] = {engine.playedByComputer(0), engine.playedByComputer(1)};
    QLineEdit* fields[2] = {m_ui->txtFirst, m_ui->txtSecond};
    const QString person = storedPerson();
    // A known player name wins, then the roles decide. With the computer second and "Guest"
    // stored, the fields read "Guest" and "Computer"; two people give "Man" twice and two
    // computers "Computer" twice.
    for (int side = 0; side < 2; ++side) {
        // A game from a file names its players.
        if (!engine.playerName(side).empty())
            fields[side]->setText(QString::fromStdString(engine.playerName(side)));
        else if (!computer[0] && !computer[1])
            fields[side]->setText(QStringLiteral("Man"));
        else if (computer[side])
            fields[side]->setText(QStringLiteral("Computer"));
        else
            fields[side]->setText(isProposal(person) ? QStringLiteral("You") : person);
    }
}

void MyDatabaseGame::on_cmdOK_clicked()
{
    BaseGame* game = currentGameWithMoves();
    if (!game) {
        QApplication::beep();
        return;
    }
    const std::string comment = m_ui->txtComment->toPlainText().toUtf8().toStdString();
    const std::string first = m_ui->txtFirst->text().toUtf8().toStdString();
    const std::string second = m_ui->txtSecond->text().toUtf8().toStdString();
    // The strings above outlive the call, so their c_str pointers hold. After a refusal the
    // archive is asked again just to choose the message.
    if (!zu::saveGameInArchive(*game, NO_RESULT, first.c_str(), second.c_str(), comment.c_str())) {
        zu::warningBox(zu::isGameInArchive(*game) == 1 ? tr("This game is in the archive already.")
                                                       : tr("The game could not be saved"));
        return;
    }
    // The name typed for the person who played the computer is offered at the next save.
    {
        XEngine const& engine = XBase::me()->m_engine;
        const bool computer[2] = {engine.playedByComputer(0), engine.playedByComputer(1)};
        // Exactly one computer side means one person, whose name is in the other field: for
        // {false, true} that is txtFirst. Spaces around it are cut before the check.
        if (computer[0] != computer[1]) {
            const QString typed = (computer[0] ? m_ui->txtSecond : m_ui->txtFirst)->text().trimmed();
            if (!isProposal(typed))
                storePerson(typed);
        }
    }
    close();
}

void MyDatabaseGame::on_cmdCancel_clicked() { close(); }
