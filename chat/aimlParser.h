// The AIML interpreter: loads an AIML set and keeps the user's variables.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <string>

class AIMLParser : public QObject {
public:
    explicit AIMLParser(bool displayTree);
    ~AIMLParser() override;

    // Loads the set from the folder or, when it is empty, from the items of the list file;
    // stores the outcome in m_loaded. Looks at m_stop between files.
    virtual void init(const std::string& aimlFolder, const std::string& listFile);
    // Writes the user variables to the file; false when it cannot be written.
    virtual bool saveVars(const QString& fileName);

    std::atomic<bool> m_stop{false};    // set by another thread to end a running load
    std::atomic<bool> m_loaded{false};  // the set was loaded
    std::string m_varsFile;             // where the user variables are saved
};
