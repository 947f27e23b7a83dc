// Clients of internet game servers: the network game client the move driver talks to, and
// the client of the internet chess server.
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

    // The connected client, null when none (the header holds it, so the core needs no
    // link to this library to ask).
    static inline MyNetClient* m_pNetClient = nullptr;

    STONE m_mySide = 0;      // the side the user plays on the server
    bool m_playing = false;  // a server game is in progress
};

class MyFICSClient : public MyNetClient {
public:
    MyFICSClient();
    ~MyFICSClient() override;

    bool doMove(char const* move) override;

    // Once per run: no socket signal arrives afterwards (a second call does nothing).
    void freeResources();

    static MyFICSClient* toMe;  // the one client, null while none exists

    bool m_freed = false;
};
