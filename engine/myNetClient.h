// The network game client the move driver talks to (remote/myFICSClient.h is one), and the
// player record of its player list.
#pragma once

#include <string>
#include <vector>

#include "engine/zuTypes.h"

// One player of a server's player list.
struct NETPlayer {
    // Kinds: 0 a computer (handle marked (C)), 1 unregistered (U), 2 another mark, 3 none.
    int m_kind = 3;
    std::string m_name;  // without a (C) or (U) mark
    int m_rating = 0;    // 0 when the server showed no number

    // Column 0 ratings then names, 1 names, others kinds then names; names ignore case.
    int compare(NETPlayer const& other, bool ascending, int column) const;

    static inline int COL_SORT = 0;
    static inline bool SORT_ASC = true;
};

// A connected network game client. While it plays a server game, the move driver sends it
// every recorded real move of the side the user plays there and never starts a computer
// move.
class MyNetClient {
public:
    virtual ~MyNetClient() = default;

    // Hooks when a server game of the user starts and ends.
    virtual void onSaveEnv() {}
    virtual void onRestoreEnv() {}
    // Writes the text unchanged; the bytes written, negative on failure.
    virtual int send(char const* /*text*/) { return -1; }
    // Sends one move, written in the current game's notation; the result is not used.
    virtual bool doMove(char const* move) = 0;
    // Number of the move about to be made on the server's board.
    virtual int getMoveNumber() { return 0; }
    // Name of the white (0) or black (1) player of the server game; never null.
    virtual char const* getPlayersName(int /*side*/) const { return ""; }

    // A server game of the user begins (mode 8, animation off) and ends (mode 0, the
    // window as it was); restoreEnv puts the window back without changing the mode.
    void startPlay();
    void stopPlay();
    void restoreEnv();

    // The connected client, null when none.
    static inline MyNetClient* m_pNetClient = nullptr;
    // The connected client plays a server game, or writes a server's board now.
    static bool isPlaying() { return m_pNetClient && m_pNetClient->m_playing; }
    static bool isSyncing() { return m_pNetClient && m_pNetClient->m_syncing; }

    STONE m_mySide = 0;             // the side the user plays on the server
    bool m_stopped = false;         // a server game of the user has ended
    bool m_playing = false;         // a server game is in progress
    bool m_saved = false;           // startPlay saved the window state
    bool m_savedAnimation = false;  // the animation setting before the game
    bool m_savedMoveTable = false;  // the move table was shown before the game
    // The client is writing the server's board into the game: no new game or game end of
    // the user's, whatever the position; the server tells how its games end.
    bool m_syncing = false;
    int m_clockKind = 0;  // 1: the clock shows the server's remaining time per side
    std::vector<NETPlayer> m_players;
};
