/*
 * Lists the archived games of the current game and lets the user sort, load or delete them.
 * refresh builds the query, opens the read-only connection and fills the model; a click on a
 * header changes the sort state and runs the query again. A click on a row is kept as a row
 * number, which load and delete turn into an archive id through the hidden first column. That
 * number fits one result only, so it is reset before a new query runs.
 */
#include "window/myDBDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/baseGame.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "store/gameArchive.h"
#include "store/zuDB.h"
#include "window/applBoxes.h"

namespace {

QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

MyDBDialog::MyDBDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    QToolButton* close = toolButton(this, QStyle::SP_DialogCloseButton, tr("Close"), "cmdClose");
    QToolButton* remove = toolButton(this, QStyle::SP_DialogDiscardButton, tr("Delete game"), "cmdDelete");
    QToolButton* load = toolButton(this, QStyle::SP_DialogOpenButton, tr("Load game"), "cmdLoad");
    buttons->addWidget(close);
    buttons->addWidget(remove);
    buttons->addWidget(load);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_pTableView = new QTableView(this);
    // Sorting is on for the clickable header and its arrow; QSqlQueryModel does not sort rows
    // itself, so the order is that of the query.
    m_pTableView->setSortingEnabled(true);
    m_pTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_pTableView);

    connect(close, &QToolButton::clicked, this, &MyDBDialog::closeMe);
    connect(remove, &QToolButton::clicked, this, &MyDBDialog::deleteGame);
    connect(load, &QToolButton::clicked, this, &MyDBDialog::loadGame);
    resize(420, 350);
}

// Both are also children of the dialog; deleting them here takes them off its list, so they are
// not deleted twice.
MyDBDialog::~MyDBDialog()
{
    delete m_pModel;
    delete m_pTableView;
}

void MyDBDialog::getSql(std::stringstream& sql) const
{
    XBase const* core = XBase::me();
    BaseGame const* game = core ? core->getGame() : nullptr;
    sql << "select game_id,create_date as [Game Date]";
    sql << ",result as [Result]";
    sql << ",first_player  as [1st player]";
    sql << ",second_player as [2nd player]";
    sql << " from vwGameArchive where game_code=" << (game ? game->m_gameCode : -1);
    // SQL counts result columns from 1 and the header from 0: the initial column 1 gives "order by
    // 2 desc", which is create_date with the newest game first.
    sql << " order by " << m_sortColumn + 1;
    sql << (m_ascending ? " asc" : "  desc");
}

void MyDBDialog::openDatabase()
{
    const QString path = QString::fromUtf8(zu::getPathToDB());
    QSqlDatabase db = QSqlDatabase::contains() ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    if (db.isOpen() && db.databaseName() == path)
        return;
    // Name and options take effect at the next open, so the old connection is closed first. With
    // an empty path it stays closed.
    db.close();
    db.setDatabaseName(path);
    // Only read here; read-only also keeps a missing file from being created empty.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!path.isEmpty())
        db.open();
}

void MyDBDialog::runQuery(const std::stringstream& sql)
{
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    if (db.isOpen())
        m_pModel->setQuery(QString::fromStdString(sql.str()), db);
    else
        m_pModel->clear();  // no file: an empty table
    // rowCount counts just the rows fetched so far, so fetching to the end lets clickedGameId
    // check against the whole result.
    while (m_pModel->canFetchMore())
        m_pModel->fetchMore();
    // A new query resets the model, and with it the header's hidden sections.
    if (m_pTableView->model() == m_pModel)
        m_pTableView->hideColumn(0);
}

void MyDBDialog::refresh()
{
    std::stringstream sql;
    getSql(sql);
    m_clickedRow = -1;
    openDatabase();
    // Done once, as a second connect would run the slots twice for one click. runQuery cannot hide
    // the column before the view has the model.
    if (!m_pModel) {
        m_pModel = new QSqlQueryModel(this);
        runQuery(sql);
        m_pTableView->setModel(m_pModel);
        m_pTableView->hideColumn(0);
        connect(m_pTableView, &QTableView::clicked, this, &MyDBDialog::onTableMoveClicked);
        connect(m_pTableView->horizontalHeader(), &QHeaderView::sectionClicked, this, &MyDBDialog::on_sectionClicked);
    }
    m_pTableView->horizontalHeader()->setSortIndicator(m_sortColumn,
                                                       m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    runQuery(sql);
    m_pTableView->resizeColumnsToContents();
}

void MyDBDialog::onTableMoveClicked(const QModelIndex& index) { m_clickedRow = index.row(); }

void MyDBDialog::on_sectionClicked(int section)
{
    // From the initial state a click on the date column gives ascending; a click on Result then
    // sorts by it ascending, another one descending.
    if (section == m_sortColumn) {
        m_ascending = !m_ascending;
    } else {
        m_sortColumn = section;
        m_ascending = true;
    }
    m_clickedRow = -1;
    std::stringstream sql;
    getSql(sql);
    if (m_pModel)
        runQuery(sql);
    // The header turns its arrow by its own rule on a click; this sets it to the order the query
    // used.
    m_pTableView->horizontalHeader()->setSortIndicator(section, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int MyDBDialog::clickedGameId()
{
    if (m_clickedRow < 0 || !m_pModel || m_clickedRow >= m_pModel->rowCount()) {
        zu::warningBox(tr("Select a game first."));
        return 0;
    }
    return m_pModel->data(m_pModel->index(m_clickedRow, 0)).toString().toInt(nullptr, 10);
}

void MyDBDialog::loadGame()
{
    const int gameId = clickedGameId();
    if (!gameId)
        return;
    zu::loadGameFromArchive(gameId);
    if (MyEnv::pMe)
        MyEnv::pMe->repaint();
}

void MyDBDialog::deleteGame()
{
    // Checked before the question, so that a deletion is not confirmed with no row chosen.
    if (m_clickedRow < 0 || !m_pModel || m_clickedRow >= m_pModel->rowCount()) {
        zu::warningBox(tr("Select a game first."));
        return;
    }
    if (!zu::askBox(tr("Delete this game from the archive?")))
        return;
    const int gameId = clickedGameId();
    if (!gameId)
        return;
    zu::deleteGameFromArchive(gameId);
    refresh();
}

void MyDBDialog::closeMe() { close(); }
