// The game interface: every game derives from BaseGame, sets its fields in its constructor
// and overrides the operations it needs. Every constructed game registers itself in
// BaseGame::m_pGames, in construction order.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/gameMove.h"
#include "engine/myMenuP.h"
#include "engine/zuTypes.h"
#include "store/opening.h"

class BaseBoard;
class CELL;
class ExternalEngine;
class Opening;
namespace mylb {
class MyGraphics;
class BaseColorItem;
}  // namespace mylb

// The game's category index 0..17; group_MISC is the default and the last.
constexpr int group_MISC = 17;
constexpr int GAME_CATEGORIES = 18;

// One named evaluation weight with its value for each weight set.
struct EvalAttribute {
    std::string m_name;
    double m_default = 0.0;
    double m_value[2] = {0.0, 0.0};
};

// The first fields of every game: identity, board size and the move permissions.
class BaseGameCore {
public:
    GAME_CODE m_gameCode = 0;
    int m_dimension = 8;       // neighbour directions: 8, 4, or 6 (hexagonal)
    int m_level = 2;
    int m_protectedMoves = 0;  // moves at the start of the history that take-back keeps
    int m_firstPlayRow = -1;   // also the row offset of cell names when above 0
    int m_lastPlayRow = -1;
    int m_rows = 0, m_cols = 0;  // 0 on a cell graph
    int m_cellCount = 0;         // written by the board
    bool m_opponentTarget = false;
    bool m_ownTarget = false;
    bool m_occupiedTarget = false;
    bool m_mirrorRows = false, m_mirrorCols = false, m_transpose = false;  // opening symmetries
    bool m_computerOpponent = true;
    bool m_singlePlayer = false;
    bool m_blackFirst = true;  // side 0 is named "Black"
    bool m_showMoves = true;
    bool m_optionsMenu = false;
};

class BaseGame : public BaseGameCore {
public:
    static constexpr int MAX_GAMES = 255;  // registry slots, the last one always null
    static BaseGame* m_pGames[MAX_GAMES];
    static int m_totalGames;

    BaseGame();
    virtual ~BaseGame();
    BaseGame(BaseGame const&) = delete;
    BaseGame& operator=(BaseGame const&) = delete;

    // The game interface, in slot order.
    virtual void setEV(int side);                                     // 0
    virtual void setDefaultEvaluationValues(int side);                // 1
    virtual void saveGameAttr() const;                                // 2
    virtual void loadGameAttr(char const* name, char const* value);   // 3
    virtual void toFEN(std::stringstream& out);                       // 4
    virtual void onBoardSetup();                                      // 5
    virtual void setNotation(MoveNotation notation);                  // 6
    virtual int onSelectCell(CELL* cell, STONE side);                 // 7
    virtual int afterComputerMove(CELL* from, CELL* to, STONE side);  // 8
    virtual bool onDoubleSelectCell(CELL* cell, STONE side);          // 9
    virtual void beforeMove(MOVE_TYPE type);                          // 10
    virtual MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from);    // 11
    virtual bool isValidMove(CELL* to, CELL* from);                   // 12
    virtual int getListMoves(GAMEMOVE* list, STONE side);             // 13
    virtual int reserved14();                                         // 14
    virtual char const* getStoneName(STONE side) const;               // 15
    virtual void savePosition(int depth);                             // 16
    virtual void restPosition(int depth);                             // 17
    virtual int reserved18(int value);                                // 18
    virtual void onBegin(bool keepHistory) = 0;                       // 19
    virtual void onInit();                                            // 20
    virtual void onGameEnd();                                         // 21
    virtual void reserved22();                                        // 22
    virtual void afterMove(MoveCode code);                            // 23
    virtual bool isSetupModeDone();                                   // 24
    virtual void onSetupModeBegin();                                  // 25
    virtual void onSetupModeEnd();                                    // 26
    virtual int reserved27();                                         // 27
    virtual int reserved28();                                         // 28
    virtual void reserved29();                                        // 29
    virtual void giveUp();                                            // 30
    virtual bool onSelectMove(CELL* to, CELL* from);                  // 31
    virtual bool isAnimateDrop();                                     // 32
    virtual int getSubCode() const;                                   // 33
    virtual void setSubCode(int code);                                // 34
    virtual int reserved35();                                         // 35
    virtual int getMaxMovesForSearch(int depth) const;                // 36
    virtual int reserved37();                                         // 37
    virtual void reserved38();                                        // 38
    virtual int getMoveValue(XMoveH const* move);                     // 39
    virtual void onMoveEnd();                                         // 40
    virtual char const* getStoneInfoText() const;                     // 41
    virtual bool reserved42();                                        // 42
    virtual bool isStoneInfo() const;                                 // 43
    virtual bool isStoneCountInfo() const;                            // 44
    virtual int getStoneInfo(STONE side) const;                       // 45
    virtual STONE netStoneInSetupMove(STONE stone) const;             // 46
    virtual void onLongSelect(CELL* to, CELL* from);                  // 47
    virtual char const* getTitleInfo() const;                         // 48
    virtual bool drawLine(mylb::MyGraphics* graphics) const;          // 49
    virtual MyMenuP* getGameMenu();                                   // 50
    virtual void setGameMenu();                                       // 51
    virtual mylb::BaseColorItem const* getStoneColor(STONE side);     // 52
    virtual int onCommand(int code, MenuItem* item);                  // 53
    virtual void onNewRectSize(int rows, int cols);                   // 54
    virtual void onFooterRowClick(int column);                        // 55
    virtual void onHeaderRowClick(int column);                        // 56
    virtual bool isValidFooterValue(CELL const* cell, int value) const;  // 57
    virtual void search();                                            // 58

    // Move counting (zuvel-perft and the generator tests): a game whose generator can be
    // counted says so and counts whole turns from the current position, `side` to move.
    virtual bool hasPerft() const { return false; }
    virtual std::uint64_t perftTurns(STONE side, int depth);
    // A game that reads a position in its own text (a FEN for chess) instead of a position
    // string sets it up here; false with a reason when the text is refused.
    virtual bool readsPerftText() const { return false; }
    virtual bool setPerftText(char const* text, STONE& side, std::string& why);
    // The class name, by which zuvel-perft and the benchmarks ask for a game.
    std::string className() const;

    // Identity and the stored game.
    bool isPlayedGame() const;
    // Replays the stored game: set-up, comment and move-list text (moveText.cpp).
    void loadGame();
    // Stores the current move-list text.
    void saveGame();
    // Stores the board as the set-up position, with the set-up side to move, and the
    // move-list text.
    void saveGameSetup();
    void setGameDate(int day, int month, int year);

    // Openings (gameOpenings.cpp). isOpenings looks for them once (the store, else the
    // game's opening file); getNextMoveFromOpening gives the next book move of an opening
    // that matches the moves played, or null.
    bool isOpenings();
    GAMEMOVE* getNextMoveFromOpening();
    // The first opening of the list whose name equals `name` ignoring letter case (Unicode
    // case folding of the UTF-8 texts); null when none. The caller holds the store lock
    // while a worker may be filling the list.
    Opening* getOpening(char const* name);
    Opening const* getOpeningConst(char const* name) const;
    double getGameTime() const;

    // Levels and board sizes.
    bool setLevel(int level);
    bool setSizes(int rows, int cols);
    bool setSizes(int index);
    int sizeCount() const;
    // Fills a board-size menu from the size table (build) or refreshes its marks; returns
    // the last item added or updated.
    MenuItem* createSizeMenu(MyMenuP& menu, bool build, bool back);

    // Evaluation weights.
    int addEA(char const* name, double value);
    int addEA(char const* name, std::pair<double, double> const& values);
    void copyEA(int from, int to);
    void swapEA();
    void setEATo(int side, double value);
    void mutateEA(int side, int index);
    void updateEA(int side);
    void EAtoStream(std::ostream& out) const;

    // Block models: null-terminated lists of block codes, one table per board kind.
    char const* const* const* getBlockCodes() const;
    int getMaxBlocks() const;
    int blockCodeCount(int model) const;
    bool findBlockModel();

    std::uint64_t getHashKey() const;
    // The store, as a game reaches it: one named attribute of this game inserted or
    // updated, and the stored position statistics of the current board for `side` to
    // move (its wins minus the other side's).
    void storeGameAttr(char const* name, char const* value) const;
    int storedPositionValue(STONE side) const;
    void calculateCorners();

    // In-memory result counters (rows of c0..c8).
    void clearScore();
    void addWinGameToSummary(int player, STONE side);
    void addNullGameToSummary();
    void gameSumToString(std::string& out, int row) const;
    void gameSumFromString(char const* text);
    int getTotalGames(int row) const;
    int getTotalWinGamesForHuman() const;
    int getTotalWinGamesForHuman(STONE side) const;
    int getTotalWinGamesForComputer() const;
    int getTotalWinGamesForComputer(STONE side) const;
    int getTotalGamesForX() const;
    int getTotalGamesForO() const;
    int getScoreForHuman() const;
    int getScoreForComputer() const;
    int getScoreForX() const;
    int getScoreForO() const;
    int getTotalNullGames() const;

    MoveNotation m_notation = 16;
    MoveNotation m_fileNotation = 0;  // numeric move texts in game files
    int m_name = -1;                  // message code of the name (also its command code)
    int m_shortName = -1;             // message code of the category-menu label, -1 none
    int m_pieceFamily = 0;            // naming kind: 2 names side 0 "White" (chess-like pieces)
    int m_animationKind = 0;
    char const* m_displayName = "";
    int m_score[20][9] = {};
    // The game's opening lines (store/opening.h), loaded on first use. A list, so that an
    // opening stays in place while others are added or removed: the pointers below stay valid.
    std::list<Opening> m_openings;
    std::vector<std::string> m_engineNames;
    ExternalEngine* m_externalEngine = nullptr;
    std::vector<EvalAttribute> m_vecEAttributes;
    MyMenuP m_gameMenu;  // the game's own options menu; its parent is the core's Game menu
    std::string m_helpPage;
    std::string m_webPage;     // page on the maker's web site; the help page when that is empty
    std::string m_webSearch;
    std::string m_wikiPage;
    PDN_GAME_TYPE m_pdnGameType = -1;
    int m_quoteCode = -1;
    double m_clocks[2] = {0.0, 0.0};  // seconds used by side 0 and side 1
    int m_bookSwitch = 0;
    bool m_openingsLoaded = false;
    Opening* m_lastOpening = nullptr;
    Opening* m_openingInUse = nullptr;
    CELL* m_corners[6] = {};
    DimensionType m_dimensionType = 0;
    int m_moveKind = 0;  // 0 place, 1 from a cell to a cell, 2 either
    int m_layout = 6;    // board drawing style; 4 draws stones at 0.8 opacity
    std::time_t m_startTime = 0;
    std::time_t m_endTime = 0;
    bool m_useBlocks = false;
    bool m_dropsAllowed = false;
    int m_hexShortRow = 0, m_hexLongRow = 0;  // hexagon-shaped boards
    int m_expectedLinks = 8;
    bool m_setupAllowed = true;
    bool m_hasRules = true;  // false while only the game's identity is built: listed, not offered
    bool m_ownPlacement = false;
    bool m_passFlag = false;
    std::atomic<bool> m_gameOver{true};
    bool m_externalEngines = false;  // offered only for chess
    bool m_captureFlag = false;
    int m_forcing = 0;       // active value of the move just classified
    int m_hexOddShift = 0;   // row-based hexagonal boards
    int m_levelCount = 2;
    int m_depthFactor = 1, m_depthOffset = 0;
    int m_markStyle = 0;     // availability marks drawn: bits 4, 16, 64
    bool m_useTT = false;
    bool m_moveListMenu = false;
    int m_openingsKind = 0;  // 0 shared search, 1 book then search, 2 own search, 3 book then own
    STONE m_setupSide = 0;
    int m_mover = 0, m_opponent = 1;  // move phases, reset to 0 and 1 at every new game
    double m_moveValue = 0.0;         // value of the move just classified
    GAME_RESULT m_result = 0;
    int m_moveClass = 0;
    std::string m_rulesKey, m_infoKey, m_goalKey;
    std::string m_moves, m_setup, m_comment;  // the stored game
    BaseBoard* m_pBoard = nullptr;
    int m_gameDay = 0, m_gameYear = 0, m_gameMonth = 0;
    int const* m_sizes = nullptr;  // rows, cols pairs ending with a zero pair
    int m_blockModel = 0, m_blockVariant = 0;                // chosen block model and variant
    int m_blockRequest = 0, m_blockRequestVariant = 0;       // requested; -1 draws one at random
    int m_gameGroup = group_MISC;

    // Switches and values that single games, the board view and the window read.
    int m_cellMarkStyle = 0;
    int m_dotSize = 6;
    bool m_showStoneNumber = false;
    bool m_showMoveNumber = false;
    bool m_moveListAllowed = true;
    bool m_showFirst = false;  // the window offers going back to the start without a move list
    bool m_giveUpAllowed = false;
    bool m_showStoneTotal = true;
    bool m_showTag = false;
    bool m_moveValueShown = false;
    bool m_hexCellNames = true;
    bool m_centreStart = false;
    STONE_TYPE m_infoType = 0;  // piece drawn for a side in the info line
    int m_pieceSet = 0;
    std::string m_helpOverride;
    int m_searchAlgorithm = 0;
    STONE_TYPE m_firstSetupType = 0, m_lastSetupType = 0;
    int m_positionStats = 0;
    double m_timeLimit[2] = {0.0, 0.0};
};
