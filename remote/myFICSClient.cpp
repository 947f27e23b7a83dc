#include "remote/myFICSClient.h"

#include "base/myQTAppl.h"
#include "engine/xbase.h"

MyFICSClient* MyFICSClient::toMe = nullptr;

MyFICSHost g_FICS;
MyFICSHost* g_FICSHosts[] = {&g_FICS, nullptr};

namespace {
// At exit no socket signal may arrive any more.
void releaseClient()
{
    if (MyFICSClient::toMe)
        MyFICSClient::toMe->freeResources();
}
}  // namespace

void initFICSHosts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    g_FICS.m_id = 0;
    g_FICS.m_name = "FICS";
}

MyFICSClient::MyFICSClient()
{
    initFICSHosts();
    toMe = this;
    mylb::MyQTAppl::addExitDuty(&releaseClient);
}

MyFICSClient::~MyFICSClient()
{
    if (toMe == this)
        toMe = nullptr;
    if (m_pNetClient == this)
        m_pNetClient = nullptr;
}

// Nothing to send to until the connection exists.
bool MyFICSClient::doMove(char const*) { return false; }

// The server protocol comes with internet play; until then no connection is made.
bool MyFICSClient::doConnect() { return m_connected; }

void MyFICSClient::puzzleStop()
{
    if (XBase* core = XBase::me())
        core->setMode(MODE_PLAY);
}

void MyFICSClient::freeResources()
{
    if (m_freed)
        return;
    m_freed = true;
}
