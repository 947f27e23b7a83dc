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
#include "engine/opening.h"
#include "engine/zuTypes.h"

class BaseBoard;
class CELL;
class ExternalEngine;
class XEngine;
class Opening;
namespace mylb {
class MyGraphics;
class BaseColorItem;
}  // namespace mylb

// The game's category index 0..17 (m_gameGroup); group_MISC is the default and the last.
// Groups 9 to 13 sit in the checkers menu, 15 in the race games' menu.
constexpr int group_ARRANGE = 0;
constexpr int group_FOUR_IN_ROW = 1;
constexpr int group_FIVE_IN_ROW = 2;
constexpr int group_CHESS = 3;
constexpr int group_CHECKERS = 4;  // 8 x 8 diagonal checkers
constexpr int group_RACE = 5;
constexpr int group_OTHELLO = 6;  // disc-flipping and clone games
constexpr int group_PUZZLES = 7;
constexpr int group_STALEMATE = 8;  // blocking games
constexpr int group_HEX_CHECKERS = 9;
constexpr int group_GIVEAWAY = 10;
constexpr int group_NON_DIAGONAL = 11;  // orthogonal checkers
constexpr int group_DOUBLE_MOVE = 12;
constexpr int group_LARGE_BOARD = 13;  // 10 x 10 and 12 x 12 checkers
constexpr int group_NONE = 14;         // never shown
constexpr int group_CAMELOT = 15;
constexpr int group_UNEQUAL_FORCE = 16;
constexpr int group_MISC = 17;
constexpr int GAME_CATEGORIES = 18;

// The piece picker the window offers for a cell in set-up.
enum SetupPicker { PICKER_NONE, PICKER_CHESS, PICKER_SHOGI, PICKER_XIANGQI };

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
    int m_dimension = 8;  // neighbour directions: 8, 4, or 6 (hexagonal)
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
    virtual void setEV(int side);
    virtual void setDefaultEvaluationValues(int side);
    virtual void saveGameAttr() const;
    virtual void loadGameAttr(char const* name, char const* value);
    virtual void toFEN(std::stringstream& out);
    virtual void onBoardSetup();
    virtual void setNotation(MoveNotation notation);
    virtual int onSelectCell(CELL* cell, STONE side);
    virtual int afterComputerMove(CELL* from, CELL* to, STONE side);
    virtual bool onDoubleSelectCell(CELL* cell, STONE side);
    virtual void beforeMove(MOVE_TYPE type);
    virtual MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from);
    virtual bool isValidMove(CELL* to, CELL* from);
    virtual int getListMoves(GAMEMOVE* list, STONE side);
    virtual int reserved14();
    virtual char const* getStoneName(STONE side) const;
    virtual void savePosition(int depth);
    virtual void restPosition(int depth);
    virtual int reserved18(int value);
    virtual void onBegin(bool keepHistory) = 0;
    virtual void onInit();
    virtual void onGameEnd();
    virtual void reserved22();
    virtual void afterMove(MoveCode code);
    virtual bool isSetupModeDone();
    virtual void onSetupModeBegin();
    virtual void onSetupModeEnd();
    virtual int reserved27();
    virtual int reserved28();
    virtual void reserved29();
    virtual void giveUp();
    virtual bool onSelectMove(CELL* to, CELL* from);
    virtual bool isAnimateDrop();
    virtual int getSubCode() const;
    virtual void setSubCode(int code);
    virtual int reserved35();
    virtual int getMaxMovesForSearch(int depth) const;
    virtual int reserved37();
    virtual void reserved38();
    virtual int getMoveValue(XMoveH const* move);
    virtual void onMoveEnd();
    virtual char const* getStoneInfoText() const;
    virtual bool reserved42();
    virtual bool isStoneInfo() const;
    virtual bool isStoneCountInfo() const;
    virtual int getStoneInfo(STONE side) const;
    virtual STONE netStoneInSetupMove(STONE stone) const;
    virtual void onLongSelect(CELL* to, CELL* from);
    virtual char const* getTitleInfo() const;
    virtual bool drawLine(mylb::MyGraphics* graphics) const;
    virtual MyMenuP* getGameMenu();
    virtual void setGameMenu();
    virtual mylb::BaseColorItem const* getStoneColor(STONE side);
    // An item of the game's options menu chosen: what the game did with it.
    static constexpr int COMMAND_NOT_MINE = 0;    // not the game's item: the core carries it out
    static constexpr int COMMAND_MENU_STAYS = 1;  // taken; the menu stays (a long press or a double click closes it)
    static constexpr int COMMAND_DONE = 2;        // carried out; the menu closes (XBase::HANDLED)
    virtual int onCommand(int code, MenuItem* item);
    virtual void onNewRectSize(int rows, int cols);
    virtual void onFooterRowClick(int column);
    virtual void onHeaderRowClick(int column);
    virtual bool isValidFooterValue(CELL const* cell, int value) const;
    virtual void search();

    // Another game is made current: work this game runs on its own stops here.
    virtual void onLeave() {}
    // Whether the side has a capture it must make now (checkers): a refused target then
    // says so.
    virtual bool mustCapture(STONE /*side*/) { return false; }
    // The piece that must jump on while a capture goes on over several steps (checkers,
    // the Camelot family), else null.
    virtual CELL* continuingPiece() { return nullptr; }
    // How the game just won was won, a sentence for the game-over page (empty: nothing to
    // add to who won).
    virtual std::string endReason() const { return std::string(); }
    // Reads the files the game keeps of its own (sokoban's level sets); start-up calls it
    // once for every game before the core starts.
    virtual void loadFiles() {}

    // Move counting (zuvel-perft and the generator tests): a game whose generator can be
    // counted says so and counts whole turns from the current position, `side` to move.
    virtual bool hasPerft() const { return false; }
    virtual std::uint64_t perftTurns(STONE side, int depth);
    // A game that reads a position in its own text (a FEN for chess) instead of a position
    // string sets it up here; false with a reason when the text is refused.
    virtual bool readsPerftText() const { return false; }
    virtual bool setPerftText(char const* text, STONE& side, std::string& why);
    // A position in the game's own text (a FEN for chess) put on the board as a new game
    // from it; false with a reason, nothing changed, when the text is refused or the game
    // reads no such text.
    virtual bool loadPositionText(char const* text, std::string& why);
    // A move in standard algebraic notation (a chess PGN's moves) read on `board` for the
    // engine's side to move; false when it names no move or the game reads no such text.
    virtual bool readSanMove(BaseBoard const& /*board*/, char const* /*text*/, XMove& /*move*/) const { return false; }
    // A game with castling keeps four rights, in the order white king side, black king side,
    // white queen side, black queen side (the chess server's board lines compare and set
    // them); other games have none.
    virtual bool castlingRight(int /*index*/) const { return false; }
    virtual void setCastlingRight(int /*index*/, bool /*allowed*/) {}
    // The cell type of the piece a letter names (upper case, as a FEN writes white's: 'P',
    // 'N', 'B', 'R', 'Q', 'K'; a promotion's choice); 0 when the game has no such piece.
    virtual STONE_TYPE pieceTypeOf(char /*letter*/) const { return 0; }
    // A game whose start is not given by its rules (a puzzle's layout) names it here as
    // texts; a game file keeps them beside the moves. Reading such a file hands them back
    // before its moves are replayed: the default takes the names the game writes itself
    // through loadGameAttr. False, with the reason for the person and nothing changed, when
    // the record cannot be replayed on this game: the file is then refused.
    virtual void getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const;
    virtual bool loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note);
    // The class name, by which zuvel-perft and the benchmarks ask for a game.
    std::string className() const;
    // A game with m_asksPromotion: the move from `from` to `to` may promote or not, and the
    // board asks which before it is played.
    virtual bool isAskForPromotion(CELL const* /*from*/, CELL const* /*to*/) const { return false; }
    // Set-up mode: a game whose pieces do not follow the plain click order (side 0, side 1,
    // free, each through m_firstSetupType..m_lastSetupType) puts the next piece on the
    // clicked cell here and returns true.
    virtual bool nextSetupPiece(CELL& /*cell*/) { return false; }
    // One turn as the move table shows it: its parts (the records of one side in a row,
    // XEngine::joinsTurn), written one after the other. With m_partMark a later part is that
    // mark and its target cell ("d1-d7/d9"); otherwise a part that goes on from the cell
    // where the one before it ended is chained without that cell again ("11-18-25"), and any
    // other part follows a "/".
    void writeTurn(std::stringstream& out, MoveNotation notation, XMoveH const* parts, int count) const;
    // A thread of the game's own (a puzzle being made, a solver) is stopped and waited
    // for, and a result it left queued for the GUI thread is dropped. Called on the GUI
    // thread before the program ends.
    virtual void stopWork() {}
    // The side whose turn it is on the board: the engine's side to move, or the other side
    // after the move that ended the game (the engine keeps that move's mover); 0 without
    // an engine.
    STONE sideOnBoard(XEngine const* engine) const;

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
    // Removes every opening of that name (any letter case) from the list, clearing the
    // in-use pointers that named one; the number removed.
    int delOpening(char const* name);
    double getGameTime() const;

    // Levels and board sizes.
    bool setLevel(int level);
    bool setSizes(int rows, int cols);
    bool setSizes(int index);
    int sizeCount() const;
    // Before an option change that starts a new game: false when the person keeps the game
    // in progress (XBase::mayDropGame).
    bool mayStartNewGame() const;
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

    MoveNotation m_notation = NOTATION_INDEX;
    MoveNotation m_fileNotation = NOTATION_ALGEBRAIC;  // numeric move texts in game files
    int m_name = -1;                                   // message code of the name (also its command code)
    int m_shortName = -1;                              // message code of the category-menu label, -1 none
    // How the pieces are drawn; chess-like pieces also name side 0 "White".
    static constexpr int PIECES_SHAPES = 0, PIECES_CHECKERS = 1, PIECES_CHESS = 2, PIECES_SHOGI = 3,
                         PIECES_CATS_DOGS = 4, PIECES_MUSKETEERS = 5, PIECES_SOKOBAN = 6, PIECES_XIANGQI = 7,
                         PIECES_FOA = 8;  // drawn as shapes
    int m_pieceFamily = PIECES_SHAPES;
    ANIMATION m_animationKind = ANIMATION_NONE;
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
    std::string m_webPage;  // page on the maker's web site; the help page when that is empty
    std::string m_webSearch;
    std::string m_wikiPage;
    PDN_GAME_TYPE m_pdnGameType = -1;
    int m_quoteCode = -1;
    double m_clocks[2] = {0.0, 0.0};  // seconds used by side 0 and side 1
    // The most a clock holds: what its label shows (999:59:59).
    static constexpr int MAX_CLOCK_SECONDS = 999 * 3600 + 59 * 60 + 59;
    // The longest a game is taken to have lasted (a file's word for it beyond is left out).
    static constexpr int MAX_GAME_SECONDS = 366 * 24 * 3600;
    int m_bookSwitch = 0;
    bool m_openingsLoaded = false;
    Opening* m_lastOpening = nullptr;
    Opening* m_openingInUse = nullptr;
    CELL* m_corners[6] = {};
    DimensionType m_dimensionType = 0;
    // What a move is: a stone placed on a cell, a piece taken from a cell to a cell, or either.
    static constexpr int MOVES_PLACE = 0, MOVES_FROM_TO = 1, MOVES_EITHER = 2;
    int m_moveKind = MOVES_PLACE;
    // How the board is drawn.
    static constexpr int LAYOUT_CHEQUERED = 0;          // chequered cells
    static constexpr int LAYOUT_CHEQUERED_NAMED = 1;    // the same, with the cell names in the cells
    static constexpr int LAYOUT_CHEQUERED_SWAPPED = 2;  // the chequer's two colours swapped
    static constexpr int LAYOUT_SHOGI = 3;              // grid lines; letters name the rows
    static constexpr int LAYOUT_LINES = 4;              // lines through the cell centres; stones at 0.8 opacity
    static constexpr int LAYOUT_PENTE = 5;              // the same lines, with star points
    static constexpr int LAYOUT_GRID = 6;               // grid lines on the cell borders
    static constexpr int LAYOUT_NO_LAST_MOVE = 7;       // no last-move line (no game sets it)
    static constexpr int LAYOUT_HEX = 8;                // one hexagon per cell
    static constexpr int LAYOUT_NO_PICTURE = 9;         // no board picture (no game sets it)
    static constexpr int LAYOUT_SUDOKU = 10;            // 3 x 3 blocks, a digit row under the board
    static constexpr int LAYOUT_XIANGQI = 11;           // lines, the river and the palaces
    static constexpr int LAYOUT_PATHS = 12;             // grid lines, two fixed paths and a centre mark
    static constexpr int LAYOUT_MORRIS = 13;            // the three squares, points on the cells
    static constexpr int LAYOUT_MORRIS_DIAGONALS = 14;  // the same, with the diagonals
    int m_layout = LAYOUT_GRID;
    bool m_fixedTop = false;  // a puzzle's picture: its first row is drawn on top however the board is turned
    int m_darkParity = 0;     // a chequered board's dark cells: (row + column) mod 2 equal to it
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
    bool m_externalEngines = false;  // chess, shogi and xiangqi can hand moves to a program
    bool m_captureFlag = false;
    int m_forcing = 0;      // active value of the move just classified
    int m_hexOddShift = 0;  // row-based hexagonal boards
    int m_levelCount = 2;
    int m_depthFactor = 1, m_depthOffset = 0;
    // Availability marks drawn, a bit set: a dot on each free cell marked available, on each
    // occupied cell marked available, on each cell marked not available.
    static constexpr int MARKS_NONE = 0, MARK_FREE = 4, MARK_OCCUPIED = 16, MARK_UNAVAILABLE = 64,
                         MARK_TARGETS = MARK_FREE | MARK_OCCUPIED;
    int m_markStyle = MARKS_NONE;
    bool m_useTT = false;
    bool m_moveListMenu = false;
    // Who chooses the computer's move: the shared search or the game's own search, each with or
    // without the opening book first.
    static constexpr int SHARED_SEARCH = 0, BOOK_THEN_SHARED_SEARCH = 1, OWN_SEARCH = 2, BOOK_THEN_OWN_SEARCH = 3;
    int m_openingsKind = SHARED_SEARCH;
    bool hasOpeningBook() const { return m_openingsKind != SHARED_SEARCH && m_openingsKind != OWN_SEARCH; }
    STONE m_setupSide = 0;
    std::string m_setupRefusal;       // why isSetupModeDone refused the position: shown in the prompt
    int m_mover = 0, m_opponent = 1;  // move phases, reset to 0 and 1 at every new game
    double m_moveValue = 0.0;         // value of the move just classified
    GAME_RESULT m_result = 0;
    int m_moveClass = 0;
    std::string m_rulesKey, m_infoKey, m_goalKey;
    std::string m_moves, m_setup, m_comment;  // the stored game
    BaseBoard* m_pBoard = nullptr;
    int m_gameDay = 0, m_gameYear = 0, m_gameMonth = 0;
    int const* m_sizes = nullptr;                       // rows, cols pairs ending with a zero pair
    int m_blockModel = 0, m_blockVariant = 0;           // chosen block model and variant
    int m_blockRequest = 0, m_blockRequestVariant = 0;  // requested; -1 draws one at random
    int m_gameGroup = group_MISC;

    // Switches and values that single games, the board view and the window read.
    // How a cell's mark number is drawn; CELL_MARK_NUMBERS writes its two number fields instead.
    static constexpr int CELL_MARKS_NONE = 0, CELL_MARK_SQUARE = 1, CELL_MARK_SMALL_SQUARE = 2, CELL_MARK_FRAME = 3,
                         CELL_MARK_DISC = 5, CELL_MARK_NUMBERS = 6;
    int m_cellMarkStyle = CELL_MARKS_NONE;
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
    // The algorithm of a game's own search that offers several (xiangqi's).
    static constexpr int SEARCH_ALPHA_BETA = 0, SEARCH_NEGASCOUT = 1, SEARCH_MTDF = 2, SEARCH_ALGORITHMS = 3;
    int m_searchAlgorithm = SEARCH_ALPHA_BETA;
    STONE_TYPE m_firstSetupType = 0, m_lastSetupType = 0;
    int m_positionStats = 0;
    double m_timeLimit[2] = {0.0, 0.0};

    // What the window, the view and the game files ask of a game, set by its constructor
    // so that none of them tests a game code.
    SetupPicker m_piecePicker = PICKER_NONE;  // the piece picker of a set-up cell
    bool m_handPanels = false;                // pieces in hand are shown in panels beside the board
    bool m_asksPromotion = false;             // an optional promotion is asked on the board (isAskForPromotion)
    bool m_minesBoard = false;                // raised cells and mine counts
    bool m_neutralCentreDisc = false;         // a neutral square on an empty cell that is not animated
    bool m_blockKeys = false;                 // the game files carry the block-model keys
    bool m_pgnInSan = false;                  // its PGN moves are in standard algebraic notation
    // A move after which the same side moves again (MOVE_AGAIN) is the other side's pass, not
    // the first part of a longer turn: each such move is a turn of its own.
    bool m_againIsPass = false;
    bool m_squareCells = false;  // prompts call its cells squares and its pieces pieces
    char m_partMark = 0;         // how writeTurn marks the later parts of a turn, 0 for none
};
