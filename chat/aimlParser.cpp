#include "chat/aimlParser.h"

AIMLParser::AIMLParser(bool) : QObject(nullptr) {}

AIMLParser::~AIMLParser() = default;

void AIMLParser::init(const std::string&, const std::string&)
{
    // No AIML set is read yet.
    m_loaded = false;
}

bool AIMLParser::saveVars(const QString&) { return false; }
