// Checkers variants of the diagonal 8 x 8 engine.
#pragma once

#include "engine/games/checkers/checkers_engine_64.h"

// Gives each diagonal 8 x 8 draughts variant a class of its own, which adds nothing to
// CheckersBase64 but a default constructor. Variants therefore differ only in the settings their
// constructors write into the base: identity and rules first, then piece-square tables, text keys
// and weights, with the default evaluation values set last.
class ArgentinianCheckers : public CheckersBase64 {
public:
    ArgentinianCheckers();
};

class AmericanCheckersGiveAway : public CheckersBase64 {
public:
    AmericanCheckersGiveAway();
};

class AmericanCheckers : public CheckersBase64 {
public:
    AmericanCheckers();
};

// Men and kings get their own weights after the standard set is loaded; in the reverse order the
// set would overwrite them.
class BrazilianCheckers : public CheckersBase64 {
public:
    BrazilianCheckers();
};

class BrazilianGiveAwayCheckers : public CheckersBase64 {
public:
    BrazilianGiveAwayCheckers();
};

class Brazilian2StepCheckers : public CheckersBase64 {
public:
    Brazilian2StepCheckers();
};

class CzechCheckers : public CheckersBase64 {
public:
    CzechCheckers();
};

// Keeps the standard men weights and raises only the kings, from 360-480 to 460-580.
class DiagonalCheckers : public CheckersBase64 {
public:
    DiagonalCheckers();
};

class DiagonalCheckersGiveAway : public CheckersBase64 {
public:
    DiagonalCheckersGiveAway();
};

// The tables are mirrored before they are set, because play is on the other colour of squares.
class FilipinoCheckers : public CheckersBase64 {
public:
    FilipinoCheckers();
};

class GermanCheckers : public CheckersBase64 {
public:
    GermanCheckers();
};

class GermanGiveAwayCheckers : public CheckersBase64 {
public:
    GermanGiveAwayCheckers();
};

class ItalianCheckers : public CheckersBase64 {
public:
    ItalianCheckers();
};

// Not built by the application object.
class ItalianGiveAwayCheckers : public CheckersBase64 {
public:
    ItalianGiveAwayCheckers();
};

class NorthCheckers : public CheckersBase64 {
public:
    NorthCheckers();
};

class PoolCheckers : public CheckersBase64 {
public:
    PoolCheckers();
};

class PoolCheckersGiveAway : public CheckersBase64 {
public:
    PoolCheckersGiveAway();
};

class PortugueseCheckers : public CheckersBase64 {
public:
    PortugueseCheckers();
};

class PortugueseGiveAwayCheckers : public CheckersBase64 {
public:
    PortugueseGiveAwayCheckers();
};

class RussianCheckers : public CheckersBase64 {
public:
    RussianCheckers();
};

// The only give-away variant with the centre bonus: table entry 0 at cell 36 becomes 1, while
// entry 2 at cell 32 becomes -2.
class RussianGiveAwayCheckers : public CheckersBase64 {
public:
    RussianGiveAwayCheckers();
};

class Russian2StepCheckers : public CheckersBase64 {
public:
    Russian2StepCheckers();
};

class SpanishCheckers : public CheckersBase64 {
public:
    SpanishCheckers();
};

class SpanishGiveAwayCheckers : public CheckersBase64 {
public:
    SpanishGiveAwayCheckers();
};

class ThaiCheckers : public CheckersBase64 {
public:
    ThaiCheckers();
};

// Not built by the application object.
class ThaiGiveAwayCheckers : public CheckersBase64 {
public:
    ThaiGiveAwayCheckers();
};
