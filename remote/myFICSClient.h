// The client of the internet chess server with its server records.
#pragma once

#include <string>

#include "engine/myNetClient.h"
#include "engine/zuTypes.h"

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
