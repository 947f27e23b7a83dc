/*
 * Turns key/value lines of the settings file into program settings in two stages. Keys of the log
 * and application sections take effect as soon as they arrive, while those of the general section
 * are only collected in members. afterRead then hands the collected values, or built-in defaults
 * for the missing ones, to the chat and engine code, so it has to run after reading and also works
 * when no file was read.
 */
#include "app/xconfig.h"

#include <QString>

#include <cstdlib>

#include "base/Logger.h"
#include "base/myAIML.h"
#include "base/myApplBase.h"
#include "chat/myTalkEngine.h"
#include "chat/myWord.h"
#include "engine/externalEngine.h"

namespace {
const char* const DEFAULT_TALK = ":/resources/talk.txt";
const char* const DEFAULT_WORDS = ":/resources/words.txt";

// Ignores case, so "YES" and "yes" are the same switch value.
bool same(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A yes/no (or on/off) switch; any other value leaves it as it was.
template <typename Setter> void applySwitch(const std::string& value, const char* yes, const char* no, Setter set)
{
    if (same(value, yes))
        set(true);
    else if (same(value, no))
        set(false);
}
}  // namespace

XConfigFile::XConfigFile() = default;

void XConfigFile::onKeyValue(const std::string& section, const std::string& key, const std::string& value)
{
    if (same(section, "log")) {
        mylb::Logger* log = mylb::Logger::pMe;
        if (!log)
            return;
        if (same(key, "turn"))
            applySwitch(value, "on", "off", [log](bool on) { log->setOn(on); });
        else if (same(key, "qt"))
            applySwitch(value, "yes", "no", [log](bool on) { log->setQt(on); });
        else if (same(key, "console"))
            applySwitch(value, "yes", "no", [log](bool on) { log->setConsole(on); });
        else if (same(key, "level"))
            log->setLevel(std::atoi(value.c_str()));
    } else if (same(section, "application")) {
        mylb::MyApplBase* appl = mylb::MyApplBase::_current;
        if (appl && same(key, "dev"))
            applySwitch(value, "yes", "no", [appl](bool on) { appl->m_dev = on; });
    } else if (same(section, "general")) {
        // These keys must match in exact case, unlike the section names and the keys above; a
        // repeated key overwrites the earlier value.
        if (key == "talk")
            m_talk = value;
        else if (key == "word")
            m_word = value;
        else if (key == "aiml")
            m_aiml = value;
        else if (key == "engine_home")
            m_engineHome = value;
    }
}

void XConfigFile::afterRead()
{
    // A configured folder replaces the default list: m_listFile is then left as it was.
    if (mylb::MyAIML* aiml = mylb::MyAIML::me()) {
        if (!m_aiml.empty())
            aiml->m_folder = m_aiml;
        else
            aiml->m_listFile = DEFAULT_TALK;
    }
    if (m_talk.empty())
        m_talk = DEFAULT_TALK;
    mylb::MyTalkEngine::me.m_listFile = m_talk;
    if (m_word.empty())
        m_word = DEFAULT_WORDS;
    mylb::MyWord::remember(m_word.c_str());
    // With no key given, home_folder keeps the value it already has.
    if (!m_engineHome.empty())
        ExternalEngine::home_folder = m_engineHome;
}
