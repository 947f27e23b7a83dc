// Holder of the AIML interpreter, a member of the application object.
#pragma once

#include <atomic>
#include <string>

class AIMLParser;

namespace mylb {

class MyAIML {
public:
    MyAIML();
    ~MyAIML();

    MyAIML(const MyAIML&) = delete;
    MyAIML& operator=(const MyAIML&) = delete;

    // The registered holder (null when none exists).
    static MyAIML* me();

    std::atomic<AIMLParser*> m_parser{nullptr};  // owned; written by the loading thread
    std::string m_folder;                        // AIML folder; empty: read the list file
    std::string m_listFile;                      // list of the AIML set's files
};

}  // namespace mylb
