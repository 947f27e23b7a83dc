/*
 * Shows the evaluation weights of the current game in a grid and lets the user edit, load, save,
 * swap, reset, compare and optimize them. The dialog's grid holds the game pointer, the table's
 * model is built on that grid, and the grid points back to model and dialog so that its repaint
 * reaches both. Commands that touch the weights first call currentGame, which moves the grid to
 * the game the core has now. Those that change weights are also refused while an optimization
 * runs.
 */
#include "window/myEVGridDialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "base/myQTAppl.h"
#include "base/screenFit.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/gameEA.h"
#include "view/weightText.h"
#include "window/myOptimRun.h"
#include "window/optimizationJobs.h"
#include "window/runCompareEV.h"
#include "window/weightFile.h"

namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 350;
constexpr int kOptimizeForGameSteps = 10;

// Menu titles that showContextMenu also compares with the chosen action's text; they are not
// translated, so the two stay equal.
char const* const kCopy = "Copy";
char const* const kSave = "Save";
char const* const kLoad = "Load";
char const* const kSetToZero = "Set to 0";

mylb::MyQTAppl* appl() { return mylb::MyQTAppl::m_pMyQtAppl; }

QAction* runMenu(QMenu& menu, QPoint const& at) { return appl() ? appl()->popupMenu(menu, at) : menu.exec(at); }

}  // namespace

void MyEVGrid::repaint()
{
    if (m_model)
        m_model->refresh();
    if (m_owner)
        m_owner->update();
}

MyEVGridDialog::MyEVGridDialog() : QDialog(nullptr), m_model(&m_grid)
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    const struct {
        char const* icon;
        char const* tip;
        void (MyEVGridDialog::*slot)();
    } tools[] = {
        {":/images/exit.png", QT_TR_NOOP("Close"), &MyEVGridDialog::closeMe},
        {":/images/open.png", QT_TR_NOOP("Load from DB"), &MyEVGridDialog::load},
        {":/images/save.png", QT_TR_NOOP("Save to DB"), &MyEVGridDialog::save},
        {":/images/redo.png", QT_TR_NOOP("Default values"), &MyEVGridDialog::setEVToDefault},
        {":/images/swap.png", QT_TR_NOOP("Swap"), &MyEVGridDialog::swap},
        {":/images/compare.png", QT_TR_NOOP("Compare"), &MyEVGridDialog::compare},
        {":/images/update_me.png", QT_TR_NOOP("Optimize for game"), &MyEVGridDialog::optimForGame},
        {":/images/optim.png", QT_TR_NOOP("Optimize"), &MyEVGridDialog::optimize},
    };
    for (auto const& t : tools) {
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(QString::fromLatin1(t.icon)));
        button->setToolTip(tr(t.tip));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(button, &QToolButton::clicked, this, t.slot);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    m_table = new QTableView(this);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_table, &QTableView::clicked, this, &MyEVGridDialog::onTableMoveClicked);
    connect(m_table, &QTableView::customContextMenuRequested, this, &MyEVGridDialog::showContextMenu);
    layout->addWidget(m_table);

    m_grid.m_owner = this;
    m_grid.m_model = &m_model;
    resize(kWidth, kHeight);
    // Comes after resize, so that a stored geometry can replace the default size.
    readSettings();
}

MyEVGridDialog::~MyEVGridDialog()
{
    // The geometry is written while the dialog is still whole. The table goes next: as a child it
    // would otherwise be deleted by the base class, after the model and grid it shows. Run windows
    // that were closed have deleted themselves and left a null QPointer, and deleting null does
    // nothing.
    writeSettings();
    delete m_table;
    m_table = nullptr;
    for (QPointer<MyOptimRun> const& run : m_optimRuns)
        delete run.data();
}

void MyEVGridDialog::refresh(BaseGame* game)
{
    m_grid.m_pGame = game;
    m_model.refresh();
    // Set on the first call; setting it again would give the view a new selection model and drop
    // the selection.
    if (m_table->model() != &m_model)
        m_table->setModel(&m_model);
    m_table->resizeColumnsToContents();
}

void MyEVGridDialog::readSettings() { mylb::restoreDialogGeometry(*this, "ev", QSize(kWidth, kHeight)); }

void MyEVGridDialog::writeSettings() { mylb::saveDialogGeometry(*this, "ev"); }

// Gives the core's game, or null, after moving the grid to it if another was shown. Commands use
// this result and not m_pGame, so that they do not act on a game that is no longer current.
BaseGame* MyEVGridDialog::currentGame()
{
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame() : nullptr;
    if (game != m_grid.m_pGame)
        refresh(game);
    return game;
}

// True means refused, with the message already shown. Callers test for a game first, so without
// one there is no message.
bool MyEVGridDialog::refuseWhileOptimizing() const
{
    if (!zu::isOptimizationRunning())
        return false;
    zu::showEnvMessage(zu::kOptimizationIsRunning);
    return true;
}

void MyEVGridDialog::refreshViews()
{
    m_model.refresh();
    m_table->viewport()->update();
    update();
}

void MyEVGridDialog::closeMe() { close(); }

void MyEVGridDialog::load()
{
    BaseGame* game = currentGame();
    if (!game || refuseWhileOptimizing())
        return;
    zu::loadGameEA(*game);
    game->setEV(0);
    game->setEV(1);
    refreshViews();
}

void MyEVGridDialog::save()
{
    if (BaseGame* game = currentGame())
        zu::saveGameEA(*game);
}

void MyEVGridDialog::setEVToDefault()
{
    BaseGame* game = currentGame();
    if (!game || refuseWhileOptimizing())
        return;
    game->setDefaultEvaluationValues(0);
    refreshViews();
}

void MyEVGridDialog::swap()
{
    BaseGame* game = currentGame();
    if (!game || refuseWhileOptimizing())
        return;
    game->swapEA();
    refreshViews();
}

void MyEVGridDialog::compare()
{
    if (m_compareCommand)
        m_compareCommand();
    else
        zu::compareComputers(m_compareDialog);
}

void MyEVGridDialog::optimForGame()
{
    if (zu::refuseOptimizationStart(zu::kOptimizationIsRunning))
        return;
    QString text = QString::number(kOptimizeForGameSteps);
    if (!appl() || !appl()->inputText(this, tr("Optimization for games"), tr("Steps:"), text) || text.isEmpty())
        return;
    const int steps = zu::leadingInteger(text);
    // The question may have stayed open while another job started.
    XBase* core = XBase::me();
    if (steps <= 0 || !core || zu::refuseOptimizationStart(zu::kOptimizationIsRunning))
        return;
    core->m_engine.m_optimSteps = steps;
    core->m_engine.startOptimization(2);
}

void MyEVGridDialog::optimize()
{
    XBase* core = XBase::me();
    if (!core || zu::refuseOptimizationStart(zu::kOptimizationIsRunning))
        return;
    core->m_engine.m_optimAttribute = m_selectedRow;
    auto* run = new MyOptimRun();
    run->setAttribute(Qt::WA_DeleteOnClose);
    // Entries of closed windows have become null and are dropped here, so that they do not pile
    // up. The list serves the destructor, which deletes windows still open.
    m_optimRuns.erase(std::remove(m_optimRuns.begin(), m_optimRuns.end(), nullptr), m_optimRuns.end());
    m_optimRuns.emplace_back(run);
    run->show();
}

void MyEVGridDialog::onTableMoveClicked(QModelIndex const& index)
{
    // Kept before any return, because optimize uses the row even after a refused click. The shown
    // game is noted before currentGame runs, which would overwrite m_pGame and leave the
    // comparison below nothing to find.
    m_selectedRow = index.row();
    BaseGame* shown = m_grid.m_pGame;
    // A table of another game than the current one is only brought up to date.
    if (currentGame() != shown || !shown)
        return;
    // A column outside the weight sets gives a negative number and passes during an optimization
    // too.
    if (MyAttrGrid::setOfColumn(index.column()) >= 0 && refuseWhileOptimizing())
        return;
    m_grid.onCellLeftDoubleClick(index.row(), index.column());
}

void MyEVGridDialog::showContextMenu(QPoint const& pos)
{
    // The position is relative to the viewport, as columnAt expects; for the same reason the
    // viewport maps it to the screen.
    const int set = MyAttrGrid::setOfColumn(m_table->columnAt(pos.x()));
    if (set < 0)
        return;
    QMenu menu;
    menu.addAction(QIcon(":/images/copy.png"), kCopy);
    menu.addAction(QIcon(":/images/save.png"), kSave);
    menu.addAction(QIcon(":/images/open.png"), kLoad);
    menu.addAction(QIcon(":/images/clear.png"), kSetToZero);
    QAction* chosen = runMenu(menu, m_table->viewport()->mapToGlobal(pos));
    // Fetched after the menu has closed, since the current game can change while it is open.
    BaseGame* game = currentGame();
    if (!chosen || !game)
        return;
    const QString text = chosen->text();
    if (text == kCopy) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(zu::weightSetText(*game, set, '\n')));
    } else if (text == kSave) {
        saveGameEAToFile(*game, set);
    } else if (text == kLoad) {
        if (!refuseWhileOptimizing())
            loadGameEAToFile(*game, set);
    } else if (text == kSetToZero) {
        if (!refuseWhileOptimizing()) {
            game->setEATo(set, 0.0);
            refreshViews();
        }
    }
}

void MyEVGridDialog::saveGameEAToFile(BaseGame const& game, int set)
{
    const QString name = appl() ? appl()->getSaveFileName(this, "Save file") : QString();
    if (!name.isEmpty())
        zu::saveWeightFile(name, game, set);
}

// Reads the file into the given set of the game; the views are refreshed just when the load
// succeeded, and an empty name does nothing.
void MyEVGridDialog::loadGameEAToFile(BaseGame& game, int set)
{
    const QString name = appl() ? appl()->getOpenFileName(this, "Open File") : QString();
    if (!name.isEmpty() && zu::loadWeightFile(name, game, set))
        refreshViews();
}
