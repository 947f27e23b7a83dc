// The application core: the registry of games, the current game, the board, the engine and
// the application mode.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/myMenuP.h"
#include "engine/xengine.h"
#include "engine/zuTypes.h"

class BaseBoard;
class BaseGame;
class MyEnv;
class XPuzzle;
class QMenu;

// One of the 18 game groups, indexed by a game's m_gameGroup.
struct GameCategory {
    void setParent(GameCategory* parent)
    {
        m_parent = parent;
        if (parent)
            m_depth = parent->m_depth + 1;
    }

    int m_depth = 0;
    GameCategory* m_parent = nullptr;
    int m_name = -1;  // message code of the group's name, -1 for the unused group 14
    MyMenuP m_menu;   // one item per game, then Back and Cancel
    std::vector<BaseGame*> m_games;
    QMenu* m_qmenu = nullptr;  // the window's submenu of the group
};

// The application core. It is the in-board menu's agent; the operations only the window
// can carry out go to the window's agent once the window has installed one.
class XBase : public MenuAgent {
public:
    // What onClick and onCommand answer for a command they carried out; the in-board menu's
    // Cancel answers the same, as it is carried out by closing the menu.
    static constexpr int HANDLED = MyMenuP::CANCELLED;

    XBase();
    ~XBase() override;
    XBase(XBase const&) = delete;
    XBase& operator=(XBase const&) = delete;

    static XBase* me();

    // The menu agent: marks the current choices before a submenu is shown; the other three
    // go to the window's agent once the window has installed one.
    void beforeSelectMenu(MenuItem* item, MyMenuP* submenu) override;
    void runSelectStoneDialog() override;
    void help() override;
    void showEV() override;
    void setWindowAgent(MenuAgent* agent) { m_windowAgent = agent; }
    MenuAgent* windowAgent() const { return m_windowAgent; }

    // Start-up: the store, the colour schemes, every game in its category, the engine
    // list, the stored attributes, the in-board menus and the current game.
    void start();

    void setBoard(BaseBoard* board);
    // Makes a game current: the game left is saved, the stored game of the new one is
    // replayed and the menus follow it.
    virtual void setGame(BaseGame* game);
    void setMode(GAME_MODE mode);
    void selectMenu(MENU_TYPE type);
    void selectMenuProperty(bool show);
    void setMenuLevel(BaseGame* game);
    // Empties the prompt line: what it said belongs to what the person did before.
    void clearPrompt();
    // Marks the players, sounds and level items that match the current state.
    void setMenuItems();
    // A release on the board while a menu or a text is shown, and a command given by its
    // message code: HANDLED, otherwise a code the caller still acts on.
    int onClick(int x, int y);
    int onCommand(int code);
    bool advise();
    // Polled by the window's timer: starts the computer move a game switch left due.
    void doComputerMoveAsNeeded();
    // Every game's own thread is stopped and joined (BaseGame::stopWork).
    void stopGameWork();
    MoveCode turnSelectModeOff(STONE stone, STONE_TYPE type);
    void sound(xSound code);
    bool isRefresh() { return m_refresh.exchange(false); }
    void setRefresh() { m_refresh = true; }

    // The side to move is played by the computer.
    bool isComputerToMove() const;
    // Before a change of the game's options that starts a new game: true when no game of
    // `game` is in progress (it is not current, has no move or has ended) or the person
    // agrees to drop the one in progress.
    bool mayDropGame(BaseGame const& game) const;
    // The current game has moves played and is not over: dropping it loses them.
    bool isGameInProgress() const;

    BaseGame* getGame() const { return m_pGame; }
    BaseGame* getGame(GAME_CODE code) const;
    BaseGame* getGameForPDN(PDN_GAME_TYPE type) const;
    BaseGame* getGameForName(char const* name) const;
    bool setGameForCode(GAME_CODE code);
    bool setGameForName(char const* name);

    // Text templates of the in-board rich text (xtemplate.cpp): fills the fields
    // ("[title]", "[game]", "[version]" ...) in place, and names the picture of an image key
    // ("APPL", "right", "face_win", "face_lose", "game", "winner", "loser"), null for others.
    void decode(std::string& text) const;
    char const* iconByName(char const* key) const;

    // Move-list texts (moveText.cpp): the recorded moves in the current game's notation,
    // separated by ",".
    void movesToString(std::string& text) const;
    // One history move as text: at most size - 1 characters and a terminator.
    void toString(char* buffer, int size, MoveNotation notation, XMoveH const& move) const;
    // How a replay of a move-list text ended.
    enum class Replay { Whole, Stopped, TooLong };
    // Replays a move-list text on the current game (after a new game when newGame is set,
    // from the set-up position when one is given). A move that cannot be played stops the
    // replay (Stopped) and leaves its text in the application base's m_lastError; so does
    // a record longer than the history keeps (TooLong: the game stands after the last
    // move the history holds, and live play goes on from there).
    Replay movesFromString(std::string const& moves, std::string const& setup, std::string const& comment,
                           MoveNotation notation, bool newGame);
    // Plays one move read from text through the checks of a move on the board; the move's
    // code, 1 when it is rejected.
    MoveCode doMoveFromString(char const* text, MoveNotation notation);
    // Helpers on a position record text (GamePos): the engine's answer as
    // "score:result:nodes:moves", one move played by the game, and the targets of a cell
    // ("*" a target, "." not).
    bool searchSolution(char const* positionText, char* out, int size);
    int doMove(char const* positionText, char const* moveText);
    bool selectCells(char const* positionText, int cellIndex, char* out, int size);

    MyEnv* m_pEnv = nullptr;  // the window side; calls are skipped while it is empty
    BaseBoard* m_pBoard = nullptr;
    BaseGame* m_pGame = nullptr;
    XEngine m_engine;
    std::atomic<bool> m_refresh{false};
    bool m_propertyMenu = false;
    std::atomic<bool> m_sound{false};  // read by sound() on the search thread too
    BaseGame** m_pGames = nullptr;
    XPuzzle* m_puzzle = nullptr;
    std::atomic<GAME_MODE> m_mode{MODE_PLAY};
    MENU_TYPE m_menuType = 0;
    // The fixed in-board menus.
    MyMenuP m_menuAnimation;
    MyMenuP m_menuCoordinates;
    MyMenuP m_menuMain;
    MyMenuP m_menuNewGame;
    MyMenuP m_menuGame;
    MyMenuP m_menuDisplay;
    MyMenuP m_menuHelp;
    MyMenuP m_menuLevel;
    MyMenuP m_menuPlayers;
    MyMenuP m_menuSetup;
    MyMenuP m_menuColors;
    MyMenuP m_menuSounds;
    MyMenuP m_menuSpare;
    MenuItem* m_levelItem = nullptr;
    MenuItem* m_playersItem = nullptr;
    MenuItem* m_setupItem = nullptr;
    std::atomic<bool> m_computerDue{false};
    GameCategory m_categories[18];
    // The move doMoveFromString read last: a game's onMove may take the piece type of a
    // promotion or a drop from it.
    XMove m_parsedMove;

private:
    void buildMenus();
    void buildCategoryMenus();
    void buildLevelMenu(BaseGame const& game);
    void markPlayers();

    MenuAgent* m_windowAgent = nullptr;
    static XBase* s_me;
};

extern XBase* g_pZUBase;
