// Clients of internet game servers: the network game client the move driver talks to, and
// the client of the internet chess server with its server records.
#pragma once

#include <string>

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

    // The connected client, null when none (the header holds it, so the core needs no
    // link to this library to ask).
    static inline MyNetClient* m_pNetClient = nullptr;

    STONE m_mySide = 0;      // the side the user plays on the server
    bool m_playing = false;  // a server game is in progress
};

// One chess server: the menu entry's text and the settings group of its login.
struct MyFICSHost {
    int m_id = 0;
    std::string m_name;
    std::string m_login;
    std::string m_password;
    bool m_savePassword = false;
    bool m_guest = false;
};

// The default server and the null-terminated list of servers in menu order.
extern MyFICSHost g_FICS;
extern MyFICSHost* g_FICSHosts[];
// Completes the default record's fixed values (once).
void initFICSHosts();

class MyFICSClient : public MyNetClient {
public:
    MyFICSClient();
    ~MyFICSClient() override;

    bool doMove(char const* move) override;

    // Once per run: no socket signal arrives afterwards (a second call does nothing).
    void freeResources();

    bool isConnected() const { return m_connected; }
    void setHost(MyFICSHost& host) { m_host = &host; }
    // Connects to the current server record's host; true when connected.
    bool doConnect();
    // Stops the server's puzzle bot and puts the application back to normal play.
    void puzzleStop();

    static MyFICSClient* toMe;  // the one client, null while none exists

    MyFICSHost* m_host = &g_FICS;  // the current server record
    bool m_connected = false;
    bool m_freed = false;
};
