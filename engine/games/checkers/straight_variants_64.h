// Checkers variants of the orthogonal 8 x 8 engine.
#pragma once

#include "engine/games/checkers/straight_engine_64.h"

class ArmenianCheckers : public StraightCheckersBase64 {
public:
    ArmenianCheckers();
    void atSetup() override;
};

class CrodaCheckers : public StraightCheckersBase64 {
public:
    CrodaCheckers();
    void setDefaultEV() override;
};

class DameoCheckers : public StraightCheckersBase64 {
public:
    DameoCheckers();
    void atSetup() override;
};

class OssetianCheckers : public StraightCheckersBase64 {
public:
    OssetianCheckers();
};

class TurkishCheckers : public StraightCheckersBase64 {
public:
    TurkishCheckers();
    void atSetup() override;
};

// Not built by the application object.
class HarzdameCheckers : public StraightCheckersBase64 {
public:
    HarzdameCheckers();
};

// Not built by the application object. Its options menu switches the men between moving
// diagonally forward and moving sideways and forward.
class GothicCheckers : public StraightCheckersBase64 {
public:
    GothicCheckers();
    int getSubCode() const override;
    void setSubCode(int code) override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    void atSetup() override;

private:
    bool m_gothicMenuBuilt = false;
};
