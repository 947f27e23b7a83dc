/*
 * Puts the client's player, game and seek lists on screen as sortable tables and edits the user's
 * server variables and list filters. A table cell travels from the Qt model through the grid's
 * getData to the record in the client's vector, so records are not stored here. Each grid keeps
 * only a row count, which must be re-read with redraw and announced with a model reset after the
 * list changes. Sorting reorders the client's own vector, and the buttons turn the selected row
 * into a server command. Everything hangs on the client pointer, which may be null: the list sizes
 * are then 0, and that stops the grids and row buttons before they use it.
 */
#include "remote/ficsTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "base/myQTAppl.h"
#include "engine/xbase.h"
#include "remote/myFICSClient.h"

namespace {

// Read anew at each use rather than kept, because the pointer can be null and may differ between
// two calls.
MyFICSClient* client() { return MyFICSClient::toMe; }

// The length excludes the terminator, so the buffer must hold len + 1 bytes: text() passes 255 for
// its 256-byte array. Longer text is cut at that byte count, and a null buffer or negative length
// writes nothing.
void copy(char* buf, int len, std::string const& text)
{
    if (!buf || len < 0)
        return;
    const size_t n = std::min(text.size(), static_cast<size_t>(len));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

// Kinds other than 0 and 1 give an empty cell, among them the 3 a seek record starts with.
char const* kindName(int kind) { return kind == 1 ? "Unregistered" : kind == 0 ? "Computer" : ""; }

// One choice of a clock list: the number sent to the server and the text shown for it.
struct Entry {
    int value;
    char const* text;
};
// Values must ascend, because selectAtLeast stops at the first one that is large enough. The combo
// box is filled in this same order, so a table index is also a box index. The row count is
// repeated as 13 in FICSOptionsTab::refresh.
Entry const s_minutes[] = {{0, "Untimed"},      {1, "1 minutes"},   {2, "2 minutes"},   {3, "3 minutes"},
                           {4, "4 minutes"},    {5, "5 minutes"},   {10, "10 minutes"}, {15, "15 minutes"},
                           {30, "30 minutes"},  {45, "45 minutes"}, {60, "60 minutes"}, {90, "90 minutes"},
                           {120, "120 minutes"}};
// Same rules as the minutes table: ascending values, box order equal to table order, and 13 rows
// as refresh passes them.
Entry const s_increments[] = {{0, "0 seconds"},   {1, "1 seconds"},   {2, "2 seconds"},   {3, "3 seconds"},
                              {4, "4 seconds"},   {5, "5 seconds"},   {10, "10 seconds"}, {12, "12 seconds"},
                              {15, "15 seconds"}, {30, "30 seconds"}, {45, "45 seconds"}, {60, "60 seconds"},
                              {90, "90 seconds"}};

// For records whose compare reads the sort column and direction from its own type's static
// members. Equal records may change places, since std::sort does not keep their order.
template <class T> void sortBy(std::vector<T>& list)
{
    std::sort(list.begin(), list.end(), [](T const& a, T const& b) { return a.compare(b) < 0; });
}

// The first entry whose value is at least the number; none above the last.
void selectAtLeast(QComboBox* box, Entry const* entries, int count, int number)
{
    // With the increments table, 20 passes over 15 and selects 30 seconds; with the minutes table,
    // 12 selects 15 minutes. A number such as 200 matches no row, so the box keeps its present
    // selection.
    for (int i = 0; i < count; ++i)
        if (entries[i].value >= number) {
            box->setCurrentIndex(i);
            return;
        }
}

}  // namespace

// NETPlayer's compare takes the direction and column as arguments, unlike the two other record
// types, so it can't go through sortBy.
void sortRecords(std::vector<NETPlayer>& list)
{
    std::sort(list.begin(), list.end(), [](NETPlayer const& a, NETPlayer const& b) {
        return a.compare(b, NETPlayer::SORT_ASC, NETPlayer::COL_SORT) < 0;
    });
}
void sortRecords(std::vector<FICSGame>& list) { sortBy(list); }
void sortRecords(std::vector<FICSGamePlay>& list) { sortBy(list); }

// A click on the sort column turns the direction; another column becomes the sort column.
void clickSort(int column, int& sortColumn, bool& ascending, QTableView* table)
{
    // A new column keeps the current direction: after column 0 was turned to descending, a click
    // on column 2 sorts that one descending too. The state lives in the record type's static
    // members, so it outlasts the tab.
    if (column == sortColumn)
        ascending = !ascending;
    else
        sortColumn = column;
    // The arrow is set by hand because the table's built-in sorting is switched off.
    table->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---------------------------------------------------------------------------------------
// Grids

FICSGrid::FICSGrid(std::vector<char const*> titles, int firstWidth)
    : m_titles(std::move(titles)), m_firstWidth(firstWidth)
{
    // Starts with every title shown; FICSGridModel::setColumns may lower it later without dropping
    // titles.
    m_colCount = static_cast<int>(m_titles.size());
}

// A true result also means that the client exists and the row lies within its list, so each
// getData indexes the vector right after it without further tests.
bool FICSGrid::prepare(int row, char* buf, int len, bool whenNotBelow)
{
    copy(buf, len, "");
    // An emptied grid answers nothing until its tab counts the rows again.
    if (m_rowCount == 0)
        return false;
    // With 5 rows counted and the list grown to 8, the exact mode counts again and has 8, while
    // whenNotBelow stays at 5 until the tab's refresh. If the list shrinks to 3, both modes drop
    // to 3, which keeps the index in range.
    if (whenNotBelow ? m_rowCount >= listSize() : m_rowCount != listSize())
        redraw();
    return row >= 0 && row < m_rowCount;
}

// Cell text is limited to 255 bytes by the local buffer. A row or column without content comes
// back as an empty string.
std::string FICSGrid::text(int row, int col)
{
    char buf[256] = "";
    getData(row, col, buf, sizeof buf - 1);
    return buf;
}

PlayerGrid::PlayerGrid() : FICSGrid({"Rate", "Name", "Type"}, 50) {}
int PlayerGrid::listSize() const { return client() ? static_cast<int>(client()->m_players.size()) : 0; }

void PlayerGrid::getData(int row, int col, char* buf, int len)
{
    if (!prepare(row, buf, len, false))
        return;
    NETPlayer const& p = client()->m_players[static_cast<size_t>(row)];
    // Columns other than 0 and 1 show the kind.
    copy(buf, len, col == 0 ? std::to_string(p.m_rating) : col == 1 ? p.m_name : kindName(p.m_kind));
}

GameGrid::GameGrid() : FICSGrid({"id", "White", "Black", "Type"}, 30) {}
int GameGrid::listSize() const { return client() ? static_cast<int>(client()->m_games.size()) : 0; }

void GameGrid::getData(int row, int col, char* buf, int len)
{
    if (!prepare(row, buf, len, false))
        return;
    FICSGame const& g = client()->m_games[static_cast<size_t>(row)];
    // Null when the table has no row for the letter, hence the test in the type column.
    FICSGameType const* type = findFICSGameType(g.m_type);
    switch (col) {
    case 0:
        copy(buf, len, std::to_string(g.m_number));
        break;
    case 1:
        copy(buf, len, g.m_white.m_name);
        break;
    case 2:
        copy(buf, len, g.m_black.m_name);
        break;
    case 3:
        // Game types not marked standard in the table leave the cell blank.
        copy(buf, len, type && type->standard ? type->name : "");
        break;
    default:
        break;
    }
}

GameSearchGrid::GameSearchGrid() : FICSGrid({"Rate", "Player", "Game", "Type"}, 40) {}
int GameSearchGrid::listSize() const { return client() ? static_cast<int>(client()->m_seeks.size()) : 0; }

void GameSearchGrid::getData(int row, int col, char* buf, int len)
{
    // Passes true, so seeks added to the list don't raise the row count while cells are being
    // read.
    if (!prepare(row, buf, len, true))
        return;
    FICSGamePlay const& s = client()->m_seeks[static_cast<size_t>(row)];
    switch (col) {
    case 0:
        copy(buf, len, std::to_string(s.m_rating));
        break;
    case 1:
        copy(buf, len, s.m_name);
        break;
    case 2:
        copy(buf, len, s.m_gameKind);
        break;
    case 3:
        // The kind is given only while all four columns are shown; with fewer set through
        // setColumns the cell stays empty.
        if (m_colCount == 4)
            copy(buf, len, kindName(s.m_kind));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// The model

FICSGridModel::FICSGridModel(FICSGrid* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

// The grid must come from new and belong to this model alone, as GridModel arranges it.
FICSGridModel::~FICSGridModel() { delete m_grid; }

int FICSGridModel::rowCount(QModelIndex const& parent) const { return parent.isValid() ? 0 : m_grid->m_rowCount; }

int FICSGridModel::columnCount(QModelIndex const& parent) const { return parent.isValid() ? 0 : m_grid->m_colCount; }

QVariant FICSGridModel::data(QModelIndex const& index, int role) const
{
    // Other roles, such as font or alignment, get an empty value and so the view's defaults.
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return QString::fromStdString(m_grid->text(index.row(), index.column()));
}

QVariant FICSGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles go to the base class, which numbers the rows.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_grid->m_colCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return tr(m_grid->m_titles[static_cast<size_t>(section)]);
}

void FICSGridModel::refresh()
{
    // Between beginReset and endReset a second reset must not be nested; endReset announces the
    // changes made meanwhile.
    if (m_resetting)
        return;
    beginResetModel();
    endResetModel();
}

void FICSGridModel::setColumns(int count)
{
    // Keeps at least one column and no more than there are titles: for the seek grid 0 becomes 1
    // and 9 becomes 4.
    count = std::max(1, std::min(count, static_cast<int>(m_grid->m_titles.size())));
    if (count == m_grid->m_colCount)
        return;
    beginResetModel();
    m_grid->m_colCount = count;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, count - 1);
}

// Opens a reset that lasts over several changes of the list and must be closed by endReset. A
// repeated call does nothing, so pairs don't nest: the first endReset closes the reset.
void FICSGridModel::beginReset()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void FICSGridModel::endReset()
{
    // Without an open reset there is nothing to close, and Qt expects endResetModel only after its
    // begin call.
    if (!m_resetting)
        return;
    m_resetting = false;
    endResetModel();
}

// ---------------------------------------------------------------------------------------
// The list tabs

FICSListTab::FICSListTab(FICSGridModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    // The tab takes ownership, so the model and its grid go when the tab is destroyed.
    model->setParent(this);
    m_table = new QTableView(this);
    m_table->setModel(model);
    // Qt's own sorting would call the model's sort, which is not implemented here; header clicks
    // go to sortByColumn instead.
    m_table->setSortingEnabled(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->setColumnWidth(0, model->m_grid->m_firstWidth);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &FICSListTab::sortByColumn);
    m_total = new QLabel(this);
    m_refresh = new QPushButton(QIcon(":/images/refresh.png"), QString(), this);
    m_refresh->setToolTip(tr("Refresh"));
    connect(m_refresh, &QPushButton::clicked, this, &FICSListTab::refreshMe);
    // The total label and refresh button are not placed yet; the derived constructor does that
    // through addButtons, under the table.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
}

void FICSListTab::addButtons(std::vector<QPushButton*> const& buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addWidget(m_total, 1);
    row->addWidget(m_refresh);
    // The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

int FICSListTab::currentRow() const
{
    const QModelIndex index = m_table->currentIndex();
    // The view may still show rows the client's list no longer has, so the row is checked against
    // the list and not the grid. Without a client the size is 0 and the answer is -1, which is why
    // callers use client() directly once they have a row.
    if (!index.isValid() || index.row() >= listSize())
        return -1;
    return index.row();
}

// The grid must count its rows before the model resets, since the reset makes the view ask for the
// row count. Columns are fitted last, to the new texts, and replace widths set earlier. The reset
// also clears the table's selection.
void FICSListTab::refresh()
{
    m_total->setText(tr("Totals #:") + QString::number(listSize()));
    m_model->m_grid->redraw();
    m_model->refresh();
    m_table->resizeColumnsToContents();
}

void FICSListTab::refreshMe()
{
    if (!emptyList())
        return;
    // A zero count shuts the grid: prepare refuses every row, even if the list fills again, until
    // refresh calls redraw.
    m_model->m_grid->m_rowCount = 0;
    m_model->refresh();
}

void FICSListTab::sortByColumn(int column)
{
    // Sorting comes first, so that the reset in refresh shows the new order.
    sortList(column);
    refresh();
}

PlayerTab::PlayerTab(QWidget* parent) : FICSRecordTab(&MyFICSClient::m_players, MyFICSClient::CODE_WHO, parent)
{
    m_match = new QPushButton(QIcon(":/images/run.png"), tr("Match"), this);
    m_talk = new QPushButton(QIcon(":/images/talk.png"), tr("Talk"), this);
    connect(m_match, &QPushButton::clicked, this, &PlayerTab::handleBtnMatch);
    connect(m_talk, &QPushButton::clicked, this, &PlayerTab::handleBtnTalk);
    addButtons({m_match, m_talk});
}

void PlayerTab::handleBtnMatch()
{
    const int row = currentRow();
    if (row >= 0)
        client()->executeCommand(73, "match", client()->m_players[static_cast<size_t>(row)].m_name.c_str());
}

void PlayerTab::handleBtnTalk()
{
    const int row = currentRow();
    mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl;
    if (row < 0 || !appl)
        return;
    // The name is copied before the input dialog, so it does not depend on the list afterwards,
    // and the client is tested again once the dialog returns. Cancelling or entering nothing sends
    // no command.
    const std::string name = client()->m_players[static_cast<size_t>(row)].m_name;
    QString text;
    if (!appl->inputText(this, tr("Tell"), tr("Say:"), text) || text.isEmpty() || !client())
        return;
    // Recipient and message travel as one argument: the name, a space, then the text in UTF-8.
    client()->executeCommand(132, "tell", (name + " " + text.toUtf8().toStdString()).c_str());
}

GamesTab::GamesTab(QWidget* parent) : FICSRecordTab(&MyFICSClient::m_games, MyFICSClient::CODE_GAMES, parent)
{
    // Replaces the width of 30 that the grid gave for this column.
    m_table->setColumnWidth(0, 40);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_observe = new QPushButton(QIcon(":/images/find.png"), tr("Observe"), this);
    connect(m_observe, &QPushButton::clicked, this, &GamesTab::handleBtnObseve);
    addButtons({m_observe});
}

void GamesTab::handleBtnObseve()
{
    MyFICSClient* c = client();
    XBase* core = XBase::me();
    if (!c)
        return;
    // The program's mode decides between the two commands, not the button's label or m_observing.
    // Stopping needs no selected row, while starting does.
    if (!core || core->m_mode != MODE_SERVER_OBSERVE) {
        const int row = currentRow();
        if (row < 0)
            return;
        // The whole record is kept in the client before the command goes out, and the number sent
        // is read from it.
        c->m_observedGame = c->m_games[static_cast<size_t>(row)];
        c->executeCommand(80, "observe", c->m_observedGame.m_number);
        // Label and flag change at once, before the mode is known to have followed;
        // setObserveLabel later brings them in line with it.
        m_observe->setText(tr("Unobserve"));
        m_observing = true;
    } else {
        m_observing = false;
        c->executeCommand(138, "unobserve", nullptr);
        m_observe->setText(tr("Observe"));
    }
}

void GamesTab::setObserveLabel()
{
    // Without a session nothing is observed, whatever the mode still says.
    XBase* core = XBase::me();
    const bool observing = core && core->m_mode == MODE_SERVER_OBSERVE && client() && client()->isReady();
    // m_observing remembers what the label says, so the text is set only when that differs from
    // the real state.
    if (!observing && m_observing) {
        m_observe->setText(tr("Observe"));
        m_observing = false;
    } else if (observing && !m_observing) {
        m_observe->setText(tr("Unobserve"));
        m_observing = true;
    }
}

GameSearchTab::GameSearchTab(QWidget* parent) : FICSRecordTab(&MyFICSClient::m_seeks, MyFICSClient::CODE_SOUGHT, parent)
{
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_select = new QPushButton(QIcon(":/images/select.png"), tr("Select"), this);
    connect(m_select, &QPushButton::clicked, this, &GameSearchTab::handleBtnSelect);
    addButtons({m_select});
}

// Sends the same match command as PlayerTab, with the name from the selected seek.
void GameSearchTab::handleBtnSelect()
{
    const int row = currentRow();
    if (row >= 0)
        client()->executeCommand(73, "match", client()->m_seeks[static_cast<size_t>(row)].m_name.c_str());
}

// ---------------------------------------------------------------------------------------
// The options tab

FICSOptionsTab::FICSOptionsTab(QWidget* parent) : QWidget(parent)
{
    MyFICSClient* c = client();
    auto* games = new QGroupBox(tr("Games"), this);
    m_blitz = new QCheckBox(tr("Blitz"), games);
    m_blitz->setToolTip(tr("The expected duration of the game is between 3 and 15 minutes per player"));
    m_lightning = new QCheckBox(tr("Lightning"), games);
    m_lightning->setToolTip(tr("The expected duration of the game is less than 3 minutes per player"));
    m_standard = new QCheckBox(tr("Standard"), games);
    m_standard->setToolTip(tr("The expected duration of the game is 15 minutes or more."));
    auto* gamesLayout = new QHBoxLayout(games);
    for (QCheckBox* b : {m_blitz, m_lightning, m_standard})
        gamesLayout->addWidget(b);
    // The filters are taken from the client here only; refresh leaves them alone because they are
    // not server variables. Without a client each one starts checked.
    m_blitz->setChecked(!c || c->m_showBlitz);
    m_lightning->setChecked(!c || c->m_showLightning);
    m_standard->setChecked(!c || c->m_showStandard);

    m_inc = new QComboBox(this);
    // The number is stored as item data, so handleBtnApply reads it directly and need not parse
    // the text.
    for (Entry const& e : s_increments)
        m_inc->addItem(tr(e.text), e.value);
    m_inc->setToolTip(tr("The increment clock is set to add time for each move, called an increment."));
    m_minutes = new QComboBox(this);
    for (Entry const& e : s_minutes)
        m_minutes->addItem(tr(e.text), e.value);
    m_minutes->setToolTip(tr("Minutes to start with for each player"));
    auto* clock = new QGridLayout;
    clock->addWidget(new QLabel(tr("Inc"), this), 0, 0);
    clock->addWidget(m_inc, 0, 1);
    clock->addWidget(new QLabel(tr("Minutes"), this), 1, 0);
    clock->addWidget(m_minutes, 1, 1);

    m_open = new QCheckBox(tr("Accept match offer"), this);
    m_mail = new QCheckBox(tr("Mail completed game"), this);
    m_private = new QCheckBox(tr("Set my games as private"), this);
    m_pgn = new QCheckBox(tr("Mail games in PGN format"), this);
    m_tell = new QCheckBox(tr("Hear tells from unregs"), this);
    m_unrated = new QCheckBox(tr("Unrated players"), this);
    m_unrated->setChecked(!c || c->m_showUnrated);
    m_players = new QComboBox(this);
    m_players->addItem(tr("Computers and Non-computers"));
    m_players->addItem(tr("Computer only"));
    m_players->addItem(tr("Non-computer only"));
    // Index 0 when both groups are shown, 1 for computers alone, 2 otherwise. handleBtnApply
    // depends on this order of the items.
    m_players->setCurrentIndex(!c || (c->m_showComputers && c->m_showHumans) ? 0 : c->m_showComputers ? 1 : 2);
    m_apply = new QPushButton(QIcon(":/images/yes.png"), tr("Apply"), this);
    connect(m_apply, &QPushButton::clicked, this, &FICSOptionsTab::handleBtnApply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(games);
    layout->addLayout(clock);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_open, m_mail, m_private, m_pgn, m_tell, m_unrated, m_players, m_apply})
        layout->addWidget(w);
    layout->addStretch(1);
}

void FICSOptionsTab::refresh()
{
    MyFICSClient* c = client();
    if (!c)
        return;
    // Looks up with find, so asking for a variable the server has not sent adds no entry and gives
    // an empty string.
    auto variable = [c](char const* name) {
        auto it = c->m_variables.find(name);
        return it == c->m_variables.end() ? std::string() : it->second;
    };
    // The two arrays run in parallel: a name and its box must stay at the same position.
    char const* const names[] = {"open", "automail", "private", "pgn", "tell"};
    QCheckBox* const boxes[] = {m_open, m_mail, m_private, m_pgn, m_tell};
    for (int i = 0; i < 5; ++i) {
        const std::string v = variable(names[i]);
        // Only the exact texts 0 and 1 move a box; a missing or different value leaves it as the
        // user last set it.
        if (v == "0")
            boxes[i]->setChecked(false);
        else if (v == "1")
            boxes[i]->setChecked(true);
    }
    // A missing variable converts to 0 and so selects the first entry of its list.
    selectAtLeast(m_inc, s_increments, 13, std::atoi(variable("inc").c_str()));
    selectAtLeast(m_minutes, s_minutes, 13, std::atoi(variable("time").c_str()));
}

void FICSOptionsTab::handleBtnApply()
{
    MyFICSClient* c = client();
    if (!c)
        return;
    // Builds the argument of a set command, for example "open 1" for a checked box.
    auto flag = [](char const* name, QCheckBox* box) { return std::string(name) + (box->isChecked() ? " 1" : " 0"); };
    for (auto const& t : {flag("open", m_open), flag("automail", m_mail), flag("private", m_private),
                          flag("pgn", m_pgn), flag("tell", m_tell)})
        c->executeCommand(109, "set", t.c_str());
    // Here the variable name is part of the command text and the number alone is the argument.
    c->executeCommand(109, "set time", m_minutes->currentData().toInt());
    c->executeCommand(109, "set inc", m_inc->currentData().toInt());
    const int players = m_players->currentIndex();
    // Index 0 turns both on, 1 leaves computers only, 2 leaves humans only, so at least one group
    // stays visible.
    c->m_showComputers = players != 2;
    c->m_showHumans = players != 1;
    c->m_showBlitz = m_blitz->isChecked();
    c->m_showStandard = m_standard->isChecked();
    c->m_showLightning = m_lightning->isChecked();
    c->m_showUnrated = m_unrated->isChecked();
    // The lists come back filtered with the next ticks.
    QWidget* tabs = parentWidget();
    // The list tabs are looked up among the descendants of this tab's parent; one that is not
    // there is skipped. The casts give the three pointers one common type for the list. This comes
    // after the filters are stored, so that the lists are asked for again under the new settings.
    for (FICSListTab* tab : {static_cast<FICSListTab*>(tabs ? tabs->findChild<GamesTab*>() : nullptr),
                             static_cast<FICSListTab*>(tabs ? tabs->findChild<PlayerTab*>() : nullptr),
                             static_cast<FICSListTab*>(tabs ? tabs->findChild<GameSearchTab*>() : nullptr)})
        if (tab)
            tab->refreshMe();
}
