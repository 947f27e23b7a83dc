// Table models over the painted grids: the rows, columns, cell texts and column titles come
// from a grid; refresh tells the views what changed after the grid was brought up to date.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

#include "view/xMoveGrid.h"

namespace mylb {
class MyGridBase;
}

class MyGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MyGridModel(mylb::MyGridBase* grid = nullptr, QObject* parent = nullptr);
    ~MyGridModel() override;

    // The row count the views were last told: a change of the grid's rows reaches them only
    // through refresh, announced as an insertion or removal.
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    // The cell text for the display and edit roles.
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    // The column title, horizontally and for the display role.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Brings the views up to date after the grid changed. After an owner began a model
    // reset and set m_isResetPending, it only ends the reset.
    void refresh();

    mylb::MyGridBase* grid() const { return m_pGrid; }
    // Binds another grid (null for none) through a model reset.
    void setGrid(mylb::MyGridBase* grid);

    int m_rows = 0;
    int m_columns = 0;  // the column count the views were last told
    bool m_isResetPending = false;

protected:
    mylb::MyGridBase* m_pGrid = nullptr;
};

// The model of the main window's move table; it owns the move grid. While a worker thread
// plays on the board (a computer move, an optimiser job) the texts shown last are served:
// the move history is not read then.
class MoveModel : public MyGridModel {
    Q_OBJECT
public:
    explicit MoveModel(QObject* parent = nullptr);

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    XMoveGrid& moveGrid() { return m_grid; }

private:
    // Keeps every cell's text; taken whenever the model announces a change.
    void keepTexts() const;

    XMoveGrid m_grid;
    mutable std::vector<QVariant> m_shown;  // row * 2 + column
};

// A widget that paints a grid itself on the Qt drawing surface.
class GridWidget : public QWidget {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent = nullptr);

    void setGrid(mylb::MyGridBase* grid) { m_pGrid = grid; }
    mylb::MyGridBase* grid() const { return m_pGrid; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    mylb::MyGridBase* m_pGrid = nullptr;
};
