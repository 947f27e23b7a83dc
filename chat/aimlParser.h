// The AIML interpreter: loads an AIML set and keeps the user's variables.
#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "base/myAIML.h"

class AIMLParser : public QObject, public mylb::MyAimlInterpreter {
public:
    explicit AIMLParser(bool displayTree);
    ~AIMLParser() override;

    void init(const std::string& aimlFolder, const std::string& listFile) override;
    bool saveVars(const QString& fileName) override;
    // Sets the chat engine's AIML-ready flag.
    void setReady(bool ready) override;
};
