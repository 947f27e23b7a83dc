// The window's file commands: saving and opening game files, the board picture, and the
// moves played stored as an opening.
#include "window/fileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>

#include <string>

#include "base/myDate.h"
#include "base/myMessages.h"
#include "base/myQTAppl.h"
#include "base/mySaveFile.h"
#include "engine/windowState.h"
#include "store/gameFile.h"
#include "store/opening.h"
#include "view/widgetBoard.h"
#include "window/applBoxes.h"
#include "window/mainWindow.h"

namespace {

constexpr int SOUND_DONE = 6;  // ":/sounds/beep5.mp3"

mylb::MyQTAppl* appl() { return mylb::MyQTAppl::m_pMyQtAppl; }

// The computer's search or an optimiser job works on the board: files wait for it.
bool boardBusy()
{
    // With no engine there is nothing to wait for, so a null pointer counts as not busy.
    XEngine const* engine = zu::coreEngine();
    return engine && engine->isBusy();
}

// The folder the game files are offered in: the data folder.
QString gameFolder()
{
    mylb::MyQTAppl const* a = appl();
    if (!a)
        return QString();
    // The folder set in m_folder wins; m_defaultsFolder serves only while that one is empty.
    return QString::fromStdString(a->m_folder.empty() ? a->m_defaultsFolder : a->m_folder);
}

// The game's title as a file of the own format in the data folder.
QString proposedName(BaseGame const* game)
{
    QString title;
    // A negative m_name means that the game has no message of its own; m_displayName then supplies
    // the title, as it does when the message is empty.
    if (game && game->m_name >= 0)
        title = QString::fromUtf8(mylb::getMessage(game->m_name));
    if (title.isEmpty() && game)
        title = QString::fromUtf8(game->m_displayName);
    // A slash of either kind in a title would be read as a folder boundary, so "A/B" is offered as
    // "A_B.zu".
    title.replace('/', '_').replace('\\', '_');
    const QString folder = gameFolder();
    return (folder.isEmpty() ? QString() : folder + '/') + title + ".zu";
}

}  // namespace

namespace zu {

QString saveGameFilter() { return QObject::tr("Zuvel game (*.zu)"); }

QString openGameFilter()
{
    return QObject::tr("Game files (*.zu *.pgn *.pdn *.pos *.txt);;Zuvel game (*.zu);;PGN (*.pgn);;PDN (*.pdn);;"
                       "Position files (*.pos);;All files (*)");
}

QString boardPictureFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

QString boardPictureName(QString const& folder, mylb::MyDate const& date)
{
    // The folder may come with or without its closing slash; one is added only when missing, so
    // that the name does not run into the folder's own.
    QString base = folder;
    if (!base.endsWith('/') && !base.endsWith('\\'))
        base += '/';
    auto two = [](int n) { return QString("%1").arg(n, 2, 10, QChar('0')); };
    // The stored month counts from _firstMonthIndex, so that value itself gives 01 and the one
    // eleven above it gives 12. Zero padding makes the names sort by time: 9 March 2024, 08:05:07
    // becomes Zuvel_2024-03-09_08-05-07.
    base += QString("Zuvel_%1-%2-%3_%4-%5-%6")
                .arg(date.m_year, 4, 10, QChar('0'))
                .arg(two(date.m_month - mylb::MyDate::_firstMonthIndex + 1))
                .arg(two(date.m_day))
                .arg(two(date.m_hour))
                .arg(two(date.m_minute))
                .arg(two(date.m_second));
    QString name = base + ".png";
    // Two pictures within one second share a base name: the first takes base.png, the next
    // base-2.png, then base-3.png.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + "-" + QString::number(n) + ".png";
    return name;
}

bool saveWidgetImage(QWidget* widget, QString const& fileName)
{
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return false;
    QPixmap picture(widget->width(), widget->height());
    widget->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The format is passed by name because the picture is written to an open device; "board.png"
    // gives "PNG".
    const QByteArray format = QFileInfo(fileName).suffix().toUpper().toLatin1();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, format.isEmpty() ? nullptr : format.constData())) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so
        // cancelling here leaves an earlier picture untouched.
        file.cancelWriting();
        return false;
    }
    return mylb::commitSaveFile(file);
}

}  // namespace zu

bool MainWindow::save()
{
    // While the board is busy no dialog opens and nothing is written, yet the result is true;
    // false stands for a cancelled dialog or a failed write.
    if (boardBusy())
        return true;
    const QString name =
        appl() ? appl()->getSaveFileName(this, tr("Save Game"), proposedName(zu::currentGame()), zu::saveGameFilter())
               : QString();
    if (name.isEmpty())
        return false;
    // The file is written whole through a temp file, or the failure is told.
    if (!zu::saveFile(QFile::encodeName(name).constData(), false)) {
        zu::warningBox(tr("Cannot save the file %1").arg(name));
        return false;
    }
    return true;
}

bool MainWindow::open()
{
    if (boardBusy())
        return true;
    const QString name =
        appl() ? appl()->getOpenFileName(this, QString(), gameFolder(), zu::openGameFilter()) : QString();
    // A cancelled dialog gives an empty name, which openFile turns into false.
    return openFile(name);
}

// True means that the name was handed to the reader, not that a game was loaded: a failed load
// also ends in true. The controls and the board are refreshed only after a successful load.
bool MainWindow::openFile(QString const& name)
{
    if (name.isEmpty() || boardBusy())
        return false;
    // The reader tells its own failures and changes nothing then.
    if (zu::loadFile(QFile::encodeName(name).constData())) {
        setControls();
        if (m_pBoardWidget)
            m_pBoardWidget->update();
    }
    return true;
}

bool MainWindow::saveBoardAsImage()
{
    if (!appl())
        return false;
    mylb::MyDate now;
    now.now();
    QString name =
        appl()->getSaveFileName(this, tr("Save board as image"), zu::boardPictureName(zu::boardPictureFolder(), now));
    if (name.isEmpty())
        return false;
    // The suffix also selects the picture's format, so it has to be complete before the image is
    // written: "board" becomes "board.png".
    if (QFileInfo(name).suffix().isEmpty())
        name += ".png";
    if (!zu::saveWidgetImage(m_pBoardWidget, name)) {
        zu::warningBox(tr("Cannot save the picture %1").arg(name));
        return false;
    }
    m_pendingSound = SOUND_DONE;
    const QString said = tr("The board picture is saved as %1").arg(QDir::toNativeSeparators(name));
    setPrompt(0, said.toUtf8().constData(), "yes.png");
    return true;
}

void MainWindow::saveOpening()
{
    BaseGame* game = zu::currentGame();
    QString text;
    // The tests run from left to right, so the dialog appears only when there is a game and an
    // application object; cancelling it or leaving the name empty stores nothing.
    if (!game || !appl() || !appl()->inputText(this, tr("Save as openings"), tr("Opening name:"), text) ||
        text.isEmpty())
        return;
    Opening opening;
    opening.m_name = text.toStdString();
    opening.fromGame(*game);
    if (opening.m_moves.empty()) {
        zu::messageBox(tr("There are no moves to save as an opening"));
        return;
    }
    // The stored openings come first, so that the new one joins their list.
    game->isOpenings();
    // A positive id means the opening was stored; the copy in memory takes that id before it joins
    // the game's list.
    const int id = zu::saveOpenings(*game, opening);
    if (id > 0) {
        opening.m_id = id;
        game->m_openings.push_back(opening);
        return;
    }
    // A refusal can mean that the same moves are stored already. Comparing move lists finds that
    // case and names the existing opening, even if the new name differs; without a match it is
    // reported as a failed save.
    for (Opening const& stored : game->m_openings)
        if (stored.m_moves == opening.m_moves) {
            zu::messageBox(
                tr("These moves are saved already as the opening \"%1\"").arg(QString::fromStdString(stored.m_name)));
            return;
        }
    zu::warningBox(tr("Cannot save the opening %1").arg(text));
}
