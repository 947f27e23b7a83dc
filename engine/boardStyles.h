// The board's colour schemes as the framework and the games use them: the view installs
// its schemes at start-up (view/boardColorScheme.h); without a view (perft, the engine's
// tests) the calls change nothing and a side has no colour of its own.
#pragma once

#include "engine/zuTypes.h"

namespace mylb {
class BaseColorItem;
}

// The number of colour schemes, ids 0 to STYLE_COUNT - 1.
constexpr int STYLE_COUNT = 6;

namespace zu {

class BoardStyles {
public:
    virtual ~BoardStyles() = default;
    // Builds the schemes with their fixed colours.
    virtual void initColors() {}
    // Makes the scheme with that id current; the current one's id.
    virtual void selectStyle(int) {}
    virtual int getStyleIndex() { return 0; }
    // The opacity of the side colours in every scheme.
    virtual void setStoneAlpha(float) {}
    // The current scheme's colour of a side (0 the first, any other the second).
    virtual mylb::BaseColorItem const* stoneColor(STONE) { return nullptr; }
};

BoardStyles& boardStyles();
void setBoardStyles(BoardStyles* styles);

}  // namespace zu
