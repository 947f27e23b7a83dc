// Client of the internet chess server.
#pragma once

class MyFICSClient {
public:
    MyFICSClient();
    ~MyFICSClient();

    // Once per run: no socket signal arrives afterwards (a second call does nothing).
    void freeResources();

    static MyFICSClient* toMe;  // the one client, null while none exists

    bool m_freed = false;
};
