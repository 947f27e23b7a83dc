// The network game client the move driver talks to (remote/myFICSClient.h is one).
#pragma once

#include "engine/zuTypes.h"

// A connected network game client. While it plays a server game, the move driver sends it
// every recorded real move of the side the user plays there and never starts a computer
// move.
class MyNetClient {
public:
    virtual ~MyNetClient() = default;

    // Sends one move, written in the current game's notation; the result is not used.
    virtual bool doMove(char const* move) = 0;
    // Number of the move about to be made on the server's board.
    virtual int getMoveNumber() { return 0; }
    // Name of the white (0) or black (1) player of the server game; never null.
    virtual char const* getPlayersName(int /*side*/) const { return ""; }

    // The connected client, null when none.
    static inline MyNetClient* m_pNetClient = nullptr;

    STONE m_mySide = 0;      // the side the user plays on the server
    bool m_playing = false;  // a server game is in progress
};
