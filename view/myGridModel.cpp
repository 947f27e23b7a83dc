/*
 * Puts painted grids behind Qt's model interface and paints them directly in a widget. The model
 * holds its own row and column counts, and refresh compares them with the grid's to choose between
 * a reset, a removal, an insertion or a plain data change. MoveModel adds a text cache, refilled
 * on those signals and served while the board is in use. GridWidget bypasses the model and hands
 * its painter and double clicks to the grid.
 */
#include "view/myGridModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QString>

#include "base/myGrid.h"
#include "engine/windowState.h"
#include "view/myQTGraphics.h"

namespace {
constexpr int CELL_TEXT = 512;  // buffer of one cell text with its terminator
}

MyGridModel::MyGridModel(mylb::MyGridBase* grid, QObject* parent)
    : QAbstractTableModel(parent), m_columns(grid ? grid->m_colCount : 0), m_pGrid(grid)
{
}

MyGridModel::~MyGridModel() = default;

int MyGridModel::rowCount(QModelIndex const& parent) const
{
    if (parent.isValid() || !m_pGrid)
        return 0;
    return m_rows;
}

int MyGridModel::columnCount(QModelIndex const& parent) const
{
    if (parent.isValid() || !m_pGrid)
        return 0;
    return m_columns;
}

QVariant MyGridModel::data(QModelIndex const& index, int role) const
{
    if (!m_pGrid || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // The column is checked against both counts, because the grid may have changed its columns
    // since the views were last told.
    if (index.row() >= m_rows || index.column() >= m_columns || index.column() >= m_pGrid->m_colCount)
        return QVariant();
    char buffer[CELL_TEXT];
    buffer[0] = '\0';
    // The length passed leaves out the last byte, which is then set to zero, so the text always
    // ends inside the buffer.
    m_pGrid->getData(index.row(), index.column(), buffer, CELL_TEXT - 1);
    buffer[CELL_TEXT - 1] = '\0';
    return QString::fromUtf8(buffer);
}

QVariant MyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_pGrid || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section < 0 || section >= m_columns || section >= m_pGrid->m_colCount || section >= mylb::MyGridBase::MAX_COLS)
        return QVariant();
    return QString::fromStdString(m_pGrid->m_cols[static_cast<std::size_t>(section)].m_title);
}

void MyGridModel::refresh()
{
    // The counts must be right before endResetModel, since views ask for them as soon as the reset
    // ends. The grid's redraw is not called on this path, so whoever began the reset has to bring
    // the grid up to date first.
    if (m_isResetPending) {
        m_isResetPending = false;
        m_rows = m_pGrid ? m_pGrid->m_rowCount : 0;
        m_columns = m_pGrid ? m_pGrid->m_colCount : 0;
        endResetModel();
        return;
    }
    if (!m_pGrid) {
        // The views may still show rows of a grid bound before.
        if (m_rows > 0) {
            beginRemoveRows(QModelIndex(), 0, m_rows - 1);
            m_rows = 0;
            endRemoveRows();
        }
        return;
    }
    m_pGrid->redraw();
    // Other columns: the views start afresh.
    if (m_pGrid->m_colCount != m_columns) {
        beginResetModel();
        m_rows = m_pGrid->m_rowCount;
        m_columns = m_pGrid->m_colCount;
        endResetModel();
        return;
    }
    const int n = m_pGrid->m_rowCount;
    const int o = m_rows;
    // Qt wants the count changed between the begin and end calls, with inclusive row numbers.
    // Going from 5 rows to 3 removes rows 3 to 4; going from 3 to 5 inserts rows 3 to 4.
    if (n < o) {
        beginRemoveRows(QModelIndex(), n, o - 1);
        m_rows = n;
        endRemoveRows();
    } else if (n > o) {
        beginInsertRows(QModelIndex(), o, n - 1);
        m_rows = n;
        endInsertRows();
    } else if (n > 0 && m_pGrid->m_colCount > 0) {
        // An equal row count says nothing about the texts, so the whole table is announced as
        // changed.
        emit dataChanged(index(0, 0), index(n - 1, m_pGrid->m_colCount - 1));
    }
}

void MyGridModel::setGrid(mylb::MyGridBase* grid)
{
    beginResetModel();
    m_pGrid = grid;
    // Needed here because the pending branch of refresh reads m_rowCount as it stands.
    if (grid)
        grid->redraw();
    m_isResetPending = true;
    refresh();
}

MoveModel::MoveModel(QObject* parent) : MyGridModel(nullptr, parent)
{
    // The base is constructed before the member m_grid, so it gets null first and the pointer is
    // set here.
    m_pGrid = &m_grid;
    m_columns = m_grid.m_colCount;
    // Connected before any view, so the texts are kept before a view asks for them.
    auto keep = [this]() { keepTexts(); };
    connect(this, &QAbstractItemModel::dataChanged, this, keep);
    connect(this, &QAbstractItemModel::rowsInserted, this, keep);
    connect(this, &QAbstractItemModel::rowsRemoved, this, keep);
    connect(this, &QAbstractItemModel::modelReset, this, keep);
}

void MoveModel::keepTexts() const
{
    // Returning before the assign keeps the earlier texts, which data then serves.
    if (zu::isBoardInUse())
        return;
    m_shown.assign(static_cast<std::size_t>(m_rows) * 2, QVariant());
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < 2; ++col)
            m_shown[static_cast<std::size_t>(row) * 2 + static_cast<std::size_t>(col)] =
                MyGridModel::data(index(row, col), Qt::DisplayRole);
}

QVariant MoveModel::data(QModelIndex const& index, int role) const
{
    // A turn in parts can be wider than its cell: its tooltip is the whole text.
    if (role == Qt::ToolTipRole) {
        // Goes through the display role of this class, so the tooltip also comes from the kept
        // texts while the board is in use.
        const QVariant text = data(index, Qt::DisplayRole);
        return text.toString().isEmpty() ? QVariant() : text;
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.column() > 1)
        return QVariant();
    // Two texts per row: row 3, column 1 is entry 7. This is why columns above 1 are turned away
    // first.
    const std::size_t at = static_cast<std::size_t>(index.row()) * 2 + static_cast<std::size_t>(index.column());
    if (zu::isBoardInUse())
        return at < m_shown.size() ? m_shown[at] : QVariant();
    QVariant text = MyGridModel::data(index, role);
    if (at >= m_shown.size())
        m_shown.resize(at + 1);
    m_shown[at] = text;
    return text;
}

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) {}

void GridWidget::paintEvent(QPaintEvent*)
{
    if (!m_pGrid)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MyQTGraphics graphics;
    graphics.m_pPainter = &painter;
    graphics.m_width = width();
    graphics.m_height = height();
    m_pGrid->setSize(width(), height());
    m_pGrid->paint(graphics);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_pGrid)
        return;
    const int x = event->pos().x(), y = event->pos().y();
    const int col = m_pGrid->getColForX(x);
    const int row = m_pGrid->getRowForY(y);
    m_pGrid->onCellLeftDoubleClick(row, col);
}
