// Shogi: the game class with its pieces in hand, drops and promotion. The board cells are
// what is drawn and selected; the position record beside them (shogiPosition.h: cell sets,
// hands, key) answers every rule question and is kept equal to the cells after every move.
#pragma once

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "engine/games/shogi/shogiPosition.h"
#include "engine/games/shogi/shogiSearch.h"

class CELL;
class XEngine;

class Shogi : public BaseGame {
public:
    // Pieces that can be in hand, in hand order: pawn, knight, bishop, rook, lance, gold,
    // silver.
    static constexpr STONE_TYPE HAND_FIRST = 13;
    static constexpr int HAND_KINDS = 7;
    static constexpr STONE_TYPE NO_DROP = 12;
    static constexpr int SAVE_SLOTS = 22;

    Shogi();

    // The game interface.
    void saveGameAttr() const override;
    void loadGameAttr(char const* name, char const* value) override;
    void toFEN(std::stringstream& out) override;
    void onBoardSetup() override;
    int onSelectCell(CELL* cell, STONE side) override;
    void beforeMove(MOVE_TYPE type) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    char const* getStoneName(STONE side) const override;
    void savePosition(int depth) override;
    void restPosition(int depth) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getMaxMovesForSearch(int level) const override;
    bool isStoneInfo() const override { return false; }
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    void onFooterRowClick(int column) override;
    void onHeaderRowClick(int column) override;
    void search() override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;
    bool readsPerftText() const override { return true; }
    bool setPerftText(char const* text, STONE& side, std::string& why) override;

    // Pieces in a side's hand, every piece counted.
    int handCount(STONE side) const;
    // The count of one kind (13..19) in the side's hand.
    int countParatroup(STONE side, STONE_TYPE type) const;
    // The kind of the n-th piece in the side's hand (hand order), NO_DROP past the last.
    STONE_TYPE getParatroup(STONE side, int n) const;
    // Chooses the kind to drop for the side to move: clears the availability marks and
    // marks the free cells where that kind may be dropped; NO_DROP clears the choice.
    void selectDrops(STONE_TYPE type);
    // Whether a move from one cell to the other may promote and the player is to be asked
    // (not where the piece must promote).
    bool isAskForPromotion(CELL const* from, CELL const* to) const;

    // The SFEN text of the current position.
    std::string sfen() const;
    // Sets the board, the hands and the side to move from an SFEN text (the game's own or
    // another engine's); false with the reason, nothing changed, when it is refused.
    bool loadSFEN(const std::string& text, std::string* why = nullptr);
    bool loadPositionText(char const* sfen, std::string& why) override { return loadSFEN(sfen ? sfen : "", &why); }
    // Rebuilds the position record from the cells; the hands are kept.
    void syncFromCells();
    // The same, only when the cells differ from the record (a board changed from outside).
    void ensureSynced();
    // The legal moves and drops of the side in the current position.
    int legalMoves(shogi::Move* out, STONE side);

    // The computer's choice for the current position, searched `depth` plies deep within
    // the engine's time per move (shogiSearch.cpp): fills `best` and returns false when
    // the side to move has no legal move.
    bool chooseMove(int depth, shogi::Move& best, double& score);
    // The position the last search made and took back its moves on, and what it found.
    const shogi::Position& searchPosition() const { return m_work; }
    const shogi::SearchResult& lastSearch() const { return m_lastSearch; }
    shogi::Search& searcher() { return m_search; }

    shogi::Position m_pos;
    int (&m_hand)[2][HAND_KINDS] = m_pos.m_hand;  // pieces in hand per side and kind - 13
    STONE_TYPE m_dropType = NO_DROP;              // the kind chosen for a drop
    int m_nodes = 0;

private:
    XEngine* driver() const;
    STONE sideToMove() const;
    // The kind the piece has after the move, or 0 when the move cannot be made so.
    STONE_TYPE resolveType(MOVE_TYPE type, CELL const* to, CELL const* from, STONE side) const;
    // The move is one the rules list, and it is legal.
    bool isRuleMove(shogi::Move const& m, STONE side);
    void cellsFromRecord();
    // A real or replayed move at ply `ply` made the current position: the fourth time the
    // same position stands with the same side to move draws, unless the mover gave check
    // with each of its moves since the first time (then the mover loses).
    MoveCode repetition(int ply, bool check);

    XEngine* m_pEngine = nullptr;
    shogi::Position m_saved[SAVE_SLOTS];
    shogi::Position m_work;          // the position the search makes its moves on
    STONE_TYPE m_pending = 0;        // the kind the next move gives its piece, when explicit
    bool m_pendingExplicit = false;  // set by beforeMove, used once by the next move
    bool m_menuBuilt = false;
    // The key of the game's first position, and per ply whether the move gave check: the
    // repetition rule reads them with the keys the moves left in the engine's history.
    std::uint64_t m_startKey = 0;
    std::vector<bool> m_gaveCheck;
    shogi::Search m_search;
    shogi::SearchResult m_lastSearch;
};
