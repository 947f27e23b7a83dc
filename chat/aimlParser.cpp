#include "chat/aimlParser.h"

#include "chat/myTalkEngine.h"

namespace {
// The application base holds the interpreter by this class's name without knowing it.
mylb::MyAimlInterpreter* asInterpreter(AIMLParser* parser) { return parser; }
const bool g_seen = (mylb::MyAIML::s_asInterpreter = &asInterpreter, true);
}  // namespace

AIMLParser::AIMLParser(bool) : QObject(nullptr) {}

AIMLParser::~AIMLParser() = default;

void AIMLParser::init(const std::string&, const std::string&)
{
    // No AIML set is read yet.
    m_loaded = false;
}

bool AIMLParser::saveVars(const QString&) { return false; }

void AIMLParser::setReady(bool ready) { mylb::MyTalkEngine::me.m_ready = ready; }
