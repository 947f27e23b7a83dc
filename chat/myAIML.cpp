/*
 * Registers the latest MyAIML built, for me() to hand out, and deletes the parser it owns.
 */
#include "chat/myAIML.h"

#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"

namespace mylb {

namespace {
MyAIML* g_holder = nullptr;
}

MyAIML::MyAIML() { g_holder = this; }

MyAIML::~MyAIML()
{
    if (AIMLParser* parser = m_parser.exchange(nullptr)) {
        delete parser;
        MyTalkEngine::me.m_ready = false;
    }
    // A newer holder stays registered when an older one goes.
    if (g_holder == this)
        g_holder = nullptr;
}

MyAIML* MyAIML::me() { return g_holder; }

}  // namespace mylb
