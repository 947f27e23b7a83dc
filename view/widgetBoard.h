// The board area of the main window. It holds no game state: each paint hands its size to
// the board model and lets the board painter draw what the area shows; presses and releases
// go to the board's cells, to the in-board menu, to the links of a text page, or raise the
// shogi promotion question (promotionAsked, which the window answers with its dialog).
// animate() is the tick of the window's 10 ms timer.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>

class HelperBoard;
class CELL;

class WidgetBoard : public QWidget {
    Q_OBJECT
public:
    WidgetBoard(HelperBoard* board, QWidget* parent);

    bool isPromotionAsked() const { return m_isPromotionAsked; }
    // The least size at which the current board's cells, pieces and coordinates stay
    // legible: square cells of MIN_CELL pixels, hexagons of MIN_HEX_CELL.
    void fitLeastSize();
    static constexpr int MIN_CELL = 24;
    static constexpr int MIN_HEX_CELL = 12;
    // Ticks of the timer between two full comparisons of the picture at rest.
    static constexpr int FULL_CHECK_TICKS = 10;
    // Room for the board of any game at that least cell size.
    QSize sizeHint() const override;

signals:
    // A press at (x, y) would play a move whose promotion is optional: the press waits for
    // the answer, which replays it. Without a receiver the press is played as it stands.
    void promotionAsked(int x, int y);
    // A release on the in-board menu has been handled: a choice there (a level, the
    // players) may have changed what the window shows.
    void menuUsed();

public slots:
    // Starts a due computer move, or advances the cell animations and repaints.
    void animate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Whether a move from one cell to the other may promote and the window answers the
    // question.
    bool mayPromote(CELL* from, CELL* to) const;
    bool askForPromotion(int x, int y, bool rightButton);
    // A drag from the press point to (x, y) that may promote: the piece is chosen and the
    // question asked for the target.
    bool askForDragPromotion(QPoint const& press, int x, int y);
    // A piece moves, blinks, shrinks or turns: every tick shows a new picture.
    bool isMoving() const;
    // The picture the board area would show now differs from the one painted last.
    bool isChanged();

    HelperBoard* m_pBoard;
    bool m_isPromotionAsked = false;
    // Where the last press that went to the board's cells was made.
    QPoint m_pressPoint{-1, -1};
    // The board as last drawn; shown while a worker thread has the board.
    QPixmap m_lastFrame;
    // What the picture painted last showed (see HelperBoard::signature); 0 when unknown.
    std::uint64_t m_paintedSignature = 0;
    std::uint64_t m_paintedKey = 0;  // HelperBoard::stateKey at that paint
    // Ticks since the last full comparison of the picture.
    int m_quietTicks = 0;
    // Rows, columns, cells and directions of the board the least size was found for.
    std::array<int, 4> m_leastFor{};
    // The size hint given last.
    mutable QSize m_preferred;
};
