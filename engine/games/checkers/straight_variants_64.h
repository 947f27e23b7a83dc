// Checkers variants of the orthogonal 8 x 8 engine.
#pragma once

#include "engine/games/checkers/straight_engine_64.h"

class ArmenianCheckers : public StraightCheckersBase64 {
public:
    ArmenianCheckers();
};

class CrodaCheckers : public StraightCheckersBase64 {
public:
    CrodaCheckers();
};

class DameoCheckers : public StraightCheckersBase64 {
public:
    DameoCheckers();
};

class OssetianCheckers : public StraightCheckersBase64 {
public:
    OssetianCheckers();
};

class TurkishCheckers : public StraightCheckersBase64 {
public:
    TurkishCheckers();
};
