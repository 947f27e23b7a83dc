/*
 * Keeps track of the latest holder and, when that holder goes, shuts down and deletes its
 * interpreter.
 */
#include "base/myAIML.h"

namespace mylb {

namespace {
MyAIML* g_holder = nullptr;
}

MyAimlInterpreter* (*MyAIML::s_asInterpreter)(AIMLParser*) = nullptr;

MyAIML::MyAIML() { g_holder = this; }

MyAIML::~MyAIML()
{
    // The exchange empties m_parser first, so later readers find null.
    if (MyAimlInterpreter* parser = interpreter(m_parser.exchange(nullptr))) {
        parser->setReady(false);
        delete parser;
    }
    // A newer holder may have registered since; it stays registered.
    if (g_holder == this)
        g_holder = nullptr;
}

MyAIML* MyAIML::me() { return g_holder; }

MyAimlInterpreter* MyAIML::interpreter(AIMLParser* parser)
{
    return parser && s_asInterpreter ? s_asInterpreter(parser) : nullptr;
}

}  // namespace mylb
