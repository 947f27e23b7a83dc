// Small widgets beside the board: one side's piece of the current game, and one side's
// pieces in hand in shogi, from which the side to move picks a piece to drop.
#pragma once

#include <QWidget>

#include "engine/zuTypes.h"
#include "view/myQTGraphics.h"

class StoneWidget : public QWidget {
    Q_OBJECT
public:
    StoneWidget(STONE side, QWidget* parent);

    STONE side() const { return m_side; }
    // The other side's widget of the same pair: both pieces are drawn at the size the
    // smaller of the two allows, so a layout that gives one a pixel more draws no larger piece.
    void setTwin(StoneWidget* twin) { m_twin = twin; }
    // The side of the square the piece is drawn in.
    int pieceSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The twin's piece follows this widget's size.
    void resizeEvent(QResizeEvent* event) override;

private:
    STONE m_side;
    StoneWidget* m_twin = nullptr;
};

class DropStonePanel;

class WidgetShogiDrops : public QWidget {
    Q_OBJECT
public:
    WidgetShogiDrops(STONE side, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Tells the panel where the board's rows lie beside it and which way its hand stacks.
    void placeBesideBoard(DropStonePanel& panel) const;

    STONE m_side;
    MyQTGraphics m_graphics;
};
