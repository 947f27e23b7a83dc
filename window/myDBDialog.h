// The game archive browser: the archived games of the current game, ordered by a clicked
// column, with load and delete. It reads "x.db" through Qt's SQLite driver on the default
// connection (read-only); every change goes through the game store.
#pragma once

#include <QDialog>
#include <QModelIndex>

#include <sstream>

class QSqlQueryModel;
class QTableView;
class QToolButton;

class MyDBDialog : public QDialog {
    Q_OBJECT
public:
    MyDBDialog();
    ~MyDBDialog() override;

    // Runs the query again for the game that is current now and forgets the clicked row.
    void refresh();
    // Appends the query text: the current game's archived games in the chosen order.
    void getSql(std::stringstream& sql) const;

    int sortColumn() const { return m_sortColumn; }
    bool isAscending() const { return m_ascending; }
    int clickedRow() const { return m_clickedRow; }
    QTableView* tableView() const { return m_pTableView; }
    QSqlQueryModel* queryModel() const { return m_pModel; }

public slots:
    void closeMe();
    void deleteGame();
    void loadGame();
    void on_sectionClicked(int section);
    void onTableMoveClicked(const QModelIndex& index);

private:
    // Opens the default connection on the store's file (again when the path changed).
    void openDatabase();
    // Gives the query to the model and reads every row, so that no read statement stays
    // open on the file: an open one would hold SQLite's shared lock and make the store's
    // writes fail once their busy timeout runs out.
    void runQuery(const std::stringstream& sql);
    // The archive id of the clicked row; 0 when no row is chosen (after the warning).
    int clickedGameId();

    int m_sortColumn = 1;      // "Game Date"
    bool m_ascending = false;  // newest first
    int m_clickedRow = -1;
    QTableView* m_pTableView = nullptr;
    QSqlQueryModel* m_pModel = nullptr;
};
