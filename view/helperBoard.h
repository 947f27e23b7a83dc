// The one concrete board painter: owns the Qt drawing surface and every picture the board
// view draws, fills the painter's picture tables and the schemes' tiles, binds the widget's
// painter for each paint, and draws checkers pieces from shapes.
#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/gBoard.h"
#include "view/myImage.h"
#include "view/myQTGraphics.h"
#include "view/paintSignature.h"

class QPaintEvent;
class QPainter;

class HelperBoard : public GBoard {
public:
    // Screen density at and above which the move lines are drawn twice as wide.
    static constexpr double HIGH_DPI = 192.0;

    // dpi below 0 reads the application's screen density (96 without a screen).
    explicit HelperBoard(double dpi = -1.0);
    ~HelperBoard() override;

    // Loads the picture set and fills the tables; called once by the constructor.
    void loadImages();

    // Binds the painter and draws the event's area.
    void paint(QPainter* painter, QPaintEvent* event, int phase = 0);
    void paint(QPainter* painter, QRect const& area);
    // A number that changes whenever the picture of an area of the given size would change:
    // the painter runs over a surface that only takes note of what it is told to draw.
    std::uint64_t signature(int width, int height);
    // A quick number over what most changes of the picture touch (the cells, the selection,
    // the history, the mode, the scheme, the size): cheap enough for every tick.
    std::uint64_t stateKey(int width, int height) const;

    void onNewMode() override;
    bool drawCheckers(mylb::MyGraphics* g, STONE stone, STONE_TYPE type, int x, int y, int w, int h) override;

    // The board mode reaches the main window through this hook.
    std::function<void(BoardMode)> m_onNewMode;

    // The pictures in load order.
    struct Load {
        std::string name;
        std::string path;
        MyImage* image = nullptr;
    };
    std::vector<Load> const& loads() const { return m_loads; }
    MyQTGraphics& surface() { return m_graphics; }

private:
    MyImage* load(char const* name, char const* path = nullptr);

    MyQTGraphics m_graphics;
    PaintSignature m_signature;
    std::vector<std::unique_ptr<MyImage>> m_pictures;
    std::vector<Load> m_loads;
    double m_dpi;
};
