#include "remote/myFICSClient.h"

MyFICSClient* MyFICSClient::toMe = nullptr;

MyFICSClient::MyFICSClient() { toMe = this; }

MyFICSClient::~MyFICSClient()
{
    if (toMe == this)
        toMe = nullptr;
}

void MyFICSClient::freeResources()
{
    if (m_freed)
        return;
    m_freed = true;
}
