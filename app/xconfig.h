// Reader of the application's own keys in the settings file: the sections "log",
// "application" and "general".
#pragma once

#include <string>

#include "base/myINIFile.h"

class XConfigFile : public mylb::MyINIFile {
public:
    XConfigFile();

    void onKeyValue(const std::string& section, const std::string& key, const std::string& value) override;
    // Applies the collected keys of "general" (or their defaults) once the file was read.
    void afterRead();

    std::string m_talk;        // "talk": the chat companion's rule list
    std::string m_word;        // "word": the lexicon
    std::string m_aiml;        // "aiml": the AIML folder
    std::string m_engineHome;  // "engine_home": the folder of the engine programs
};
