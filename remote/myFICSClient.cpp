#include "remote/myFICSClient.h"

MyFICSClient* MyFICSClient::toMe = nullptr;

MyFICSClient::MyFICSClient() { toMe = this; }

MyFICSClient::~MyFICSClient()
{
    if (toMe == this)
        toMe = nullptr;
    if (m_pNetClient == this)
        m_pNetClient = nullptr;
}

// Nothing to send to until the connection exists.
bool MyFICSClient::doMove(char const*) { return false; }

void MyFICSClient::freeResources()
{
    if (m_freed)
        return;
    m_freed = true;
}
