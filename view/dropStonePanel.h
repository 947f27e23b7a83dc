// The pieces in one side's hand (shogi), drawn as a column of small pieces; a click on one
// chooses it for dropping, and the shogi game marks where it may go.
#pragma once

#include <vector>

#include "engine/zuTypes.h"

namespace mylb {
class MyGraphics;
}
class Shogi;

class DropStonePanel {
public:
    // The type recorded after the last drawn piece.
    static constexpr STONE_TYPE END_TYPE = 35;

    struct Entry {
        int x = 0;  // top-left corner of the piece's box, panel coordinates
        int y = 0;
        STONE_TYPE type = END_TYPE;
    };

    DropStonePanel();

    // Lays out and draws the hand in a column whose right edge is x.
    void draw(mylb::MyGraphics* g, int x, int height);
    // The piece whose box strictly contains the point; -1 when none.
    int findDrop(int x, int y) const;
    // Chooses that piece for dropping, or clears the choice when it was chosen already.
    void select(int index);
    // The same for the first piece of that kind; nothing when the hand has none.
    void selectByType(STONE_TYPE type);

    // The shogi game of the application (null without one).
    static Shogi* shogi();
    int handCount() const;

    // One record per drawn piece and one after them; a hand of any size fits.
    std::vector<Entry> m_entries;
    STONE m_side = 0;
    int m_selected = -1;
    int m_size = 30;
    int m_originX = 0;  // the panel's place in the board area, for the drop point
    int m_originY = 0;
    // The rows of the board beside the panel, in panel coordinates (bottom below top when
    // known): the hand stands beside the board, the hand of the side that plays from the
    // bottom stacked up from the board's bottom edge, the other down from its top edge.
    int m_boardTop = 0;
    int m_boardBottom = -1;
    bool m_fromBottom = false;
};
