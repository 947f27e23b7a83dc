// The engine of the 12 x 12 checkers variants; N is the number of 64-bit words of its
// cell sets.
#pragma once

#include "engine/games/checkers/checkers_engine.h"
#include "engine/games/checkers/checkers_wide.h"

// Sets up the wide checkers engine for a 12 x 12 board with five rows of men and no backward
// capture for men. The constructor takes the identity from its argument, fixes the geometry and
// option fields, names the weights, then fills them through setDefaultEV and finally calls
// setDefaultEvaluationValues for both sides with -1. Everything not set here is inherited from
// CheckersWide, whose word count N is passed straight through.
template <int N> class CheckersBaseNxN : public CheckersWide<N> {
public:
    using Base = CheckersWide<N>;

    explicit CheckersBaseNxN(CheckersIdentity const& id) : Base(12)
    {
        // Static storage keeps both arrays alive after the constructor returns, so m_sizes and
        // m_widths can go on referring to them.
        static constexpr int SIZES[4] = {12, 12, 0, 0};
        static constexpr int WIDTHS[21] = {50, 50, 50, 50, 50, 50, 50, 50, 10, 4, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0};
        this->m_gameCode = id.code;
        this->m_gameGroup = id.group;
        this->m_name = id.name;
        this->m_shortName = id.shortName;
        this->m_levelCount = id.levels;
        this->m_hasRules = false;
        this->m_sizes = SIZES;
        this->m_widths = WIDTHS;
        // On a chequered board twelve cells wide a row has 6 playable cells, so 5 rows give the 30
        // pieces of m_maxSetupPieces; change the two together.
        this->m_rowsOfMen = 5;
        this->m_maxSetupPieces = 30;
        this->m_layout = BaseGame::LAYOUT_CHEQUERED;
        this->m_optionsMenu = false;
        this->m_backwardCapture = false;
        this->m_goalKey = "checkers_goal";
        this->nameWeights({{Base::W_MEN, "Total checkers, step - "},
                           {Base::W_KINGS, "Total queens, step - "},
                           {Base::W_TAIL, "Tail, step -"},
                           {Base::W_CROSS, "Cross, step -"},
                           {Base::W_HOLES, "Holes, step - "},
                           {Base::W_FORWARD, "Not jump moves, step - "},
                           {Base::W_ISOLATED, "Isolated, step - "},
                           {Base::W_BALANCE, "Balance, step - %d"},
                           {Base::W_ADVANCE, "Advance, step - "}},
                          false);
        // The qualified name makes plain that this class's version runs: during construction a
        // further override would not be reached.
        CheckersBaseNxN::setDefaultEV();
        this->setDefaultEvaluationValues(-1);
    }

    void setDefaultEV() override
    {
        this->setWeightGroup(Base::W_MEN, 700, 710, 720, 730, 740);
        this->setWeightGroup(Base::W_KINGS, 1500, 1530, 1560, 1590, 1500);
        this->setWeightGroup(Base::W_TAIL, 6, 5, 4, 3, 2);
        this->setWeightGroup(Base::W_CROSS, 7, 6, 5, 4, 3);
        this->setWeightGroup(Base::W_HOLES, 5, 4, 3, 2, 1);
        this->setWeightGroup(Base::W_FORWARD, 1, 2, 3, 4, 5);
        this->setWeightGroup(Base::W_ISOLATED, 30, 20, 15, 10, 5);
        this->setWeightGroup(Base::W_BALANCE, 20, 15, 10, 8, 5);
        this->setWeightGroup(Base::W_OLIMPIK, 0, 0, 0, 0, 0);
        // The sign turns between the second and the third step, so the same advance counts in
        // opposite directions early and late.
        this->setWeightGroup(Base::W_ADVANCE, -20, -15, 1, 5, 10);
    }
};
