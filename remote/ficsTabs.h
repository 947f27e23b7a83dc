// The server dialog's tabs: the players, games and seek lists in sortable tables, and the
// user's server variables with the client's list filters.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <string>
#include <vector>

#include "base/myGrid.h"
#include "remote/myFICSClient.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// A grid of one of the client's lists: titles, row count and the cell texts.
class FICSGrid : public mylb::MyGridBase {
public:
    FICSGrid(std::vector<char const*> titles, int firstWidth);
    void redraw() override { m_rowCount = listSize(); }
    // The cell text as the table shows it.
    std::string text(int row, int col);
    virtual int listSize() const = 0;
    // Empties the text; false when the grid has no such row (the row count is re-read
    // from the list when it differs from it, or with `whenNotBelow` when it is not below).
    bool prepare(int row, char* buf, int len, bool whenNotBelow);

    std::vector<char const*> m_titles;
    int m_firstWidth;
};

class PlayerGrid : public FICSGrid {
public:
    PlayerGrid();
    void getData(int row, int col, char* buf, int len) override;
    int listSize() const override;
};

class GameGrid : public FICSGrid {
public:
    GameGrid();
    void getData(int row, int col, char* buf, int len) override;
    int listSize() const override;
};

class GameSearchGrid : public FICSGrid {
public:
    GameSearchGrid();
    void getData(int row, int col, char* buf, int len) override;
    int listSize() const override;
};

// The table model of a grid; it owns the grid.
class FICSGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FICSGridModel(FICSGrid* grid, QObject* parent = nullptr);
    ~FICSGridModel() override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void refresh();
    void setColumns(int count);
    void beginReset();
    void endReset();

    FICSGrid* m_grid;
    bool m_resetting = false;
};

template <class Grid> class GridModel : public FICSGridModel {
public:
    explicit GridModel(QObject* parent = nullptr) : FICSGridModel(new Grid, parent) {}
    Grid& grid() { return *static_cast<Grid*>(m_grid); }
};

// What the three list tabs share: the table, the total label, the refresh button.
class FICSListTab : public QWidget {
    Q_OBJECT
public:
    FICSListTab(FICSGridModel* model, QWidget* parent);
    // The list's row count again, the model refreshed and the columns fitted.
    void refresh();
    // Empties the grid and the client's list; the next tick asks for it again. While no
    // list may be asked for (a game observed) the rows stay until it can be.
    void refreshMe();
    void sortByColumn(int column);
    int currentRow() const;

    QTableView* m_table;
    QLabel* m_total;
    QPushButton* m_refresh;
    FICSGridModel* m_model;

protected:
    // False when the list cannot be asked for now: its rows stay.
    virtual bool emptyList() = 0;
    virtual void sortList(int column) = 0;
    virtual int listSize() const = 0;
    void addButtons(std::vector<QPushButton*> const& buttons);
};

// Sorting a list by its record type's sort state, and a click on a column header.
void sortRecords(std::vector<NETPlayer>& list);
void sortRecords(std::vector<FICSGame>& list);
void sortRecords(std::vector<FICSGamePlay>& list);
void clickSort(int column, int& sortColumn, bool& ascending, QTableView* table);

// A list tab over one of the client's lists of records.
template <class Grid, class Record> class FICSRecordTab : public FICSListTab {
public:
    using List = std::vector<Record> MyFICSClient::*;
    // The list and the code of the request that asks for it.
    FICSRecordTab(List list, int code, QWidget* parent)
        : FICSListTab(new GridModel<Grid>, parent),
          m_list(list),
          m_code(code),
          m_gridModel(static_cast<GridModel<Grid>*>(m_model))
    {
    }

protected:
    bool emptyList() override { return !MyFICSClient::toMe || MyFICSClient::toMe->askAgain(m_code); }
    int listSize() const override
    {
        return MyFICSClient::toMe ? static_cast<int>((MyFICSClient::toMe->*m_list).size()) : 0;
    }
    void sortList(int column) override
    {
        clickSort(column, Record::COL_SORT, Record::SORT_ASC, m_table);
        if (MyFICSClient::toMe)
            sortRecords(MyFICSClient::toMe->*m_list);
    }

    List m_list;
    int m_code;

public:
    GridModel<Grid>* m_gridModel;
};

class PlayerTab : public FICSRecordTab<PlayerGrid, NETPlayer> {
    Q_OBJECT
public:
    explicit PlayerTab(QWidget* parent = nullptr);
    void handleBtnMatch();
    void handleBtnTalk();

    QPushButton* m_match;
    QPushButton* m_talk;
};

class GamesTab : public FICSRecordTab<GameGrid, FICSGame> {
    Q_OBJECT
public:
    explicit GamesTab(QWidget* parent = nullptr);
    void handleBtnObseve();
    void setObserveLabel();

    QPushButton* m_observe;
    bool m_observing = false;
};

class GameSearchTab : public FICSRecordTab<GameSearchGrid, FICSGamePlay> {
    Q_OBJECT
public:
    explicit GameSearchTab(QWidget* parent = nullptr);
    void handleBtnSelect();

    QPushButton* m_select;
};

class FICSOptionsTab : public QWidget {
    Q_OBJECT
public:
    explicit FICSOptionsTab(QWidget* parent = nullptr);
    // The boxes and lists from the server's variables.
    void refresh();
    void handleBtnApply();

    QCheckBox* m_blitz;
    QCheckBox* m_lightning;
    QCheckBox* m_standard;
    QComboBox* m_inc;
    QComboBox* m_minutes;
    QCheckBox* m_open;
    QCheckBox* m_mail;
    QCheckBox* m_private;
    QCheckBox* m_pgn;
    QCheckBox* m_tell;
    QCheckBox* m_unrated;
    QComboBox* m_players;
    QPushButton* m_apply;
};
