// Shogi: the game class with its pieces in hand and drops.
#pragma once

#include "engine/baseGame.h"

class CELL;

class Shogi : public BaseGame {
public:
    // Pieces that can be in hand, in hand order: pawn, knight, bishop, rook, lance, gold,
    // silver.
    static constexpr STONE_TYPE HAND_FIRST = 13;
    static constexpr int HAND_KINDS = 7;
    static constexpr STONE_TYPE NO_DROP = 12;

    Shogi();
    void onBegin(bool) override {}

    // Pieces in a side's hand, every piece counted.
    int handCount(STONE side) const;
    // The kind of the n-th piece in the side's hand (hand order), NO_DROP past the last.
    STONE_TYPE getParatroup(STONE side, int n) const;
    // Chooses the kind to drop for the side to move: clears the availability marks and
    // marks the free cells where that kind may stand; NO_DROP clears the choice.
    void selectDrops(STONE_TYPE type);
    // Whether a move from one cell to the other may promote and the player is to be asked.
    bool isAskForPromotion(CELL const* from, CELL const* to) const;

    // Pieces in hand per side and kind (index: kind - HAND_FIRST).
    int m_hand[2][HAND_KINDS] = {};
    STONE_TYPE m_dropType = NO_DROP;
};
