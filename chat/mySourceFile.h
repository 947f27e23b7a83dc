// The talk list (which rule files, knowledge-item files and AIML files the chat companion
// reads) and the rule-file reader that builds the chat rules and tables.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/myTextFile.h"
#include "chat/myObject.h"
#include "chat/myTalkRule.h"

namespace mylb {

// Everything the rule files and knowledge items give, collected apart from the engine so
// that it can be read on a worker thread and taken over at once.
struct TalkData {
    std::vector<MyTalkRule> rules;
    std::vector<std::pair<std::string, std::string>> transpositions;
    std::vector<std::string> randomPhrases;
    std::map<std::string, std::string> userVarTexts;
    std::map<std::string, std::string> replace;
    std::map<std::string, MyObject> objects;
    std::map<std::string, MyClass> classes;
    std::vector<std::string> unread;  // files that could not be read
};

class MySourceFileList : public MyTextFile {
public:
    struct Item {
        std::string path;
        int type = 0;  // 0 rules, 1 data, 2 aiml, 3 vars, 4 bots, 5 subs
    };

    MySourceFileList();
    bool onLine(char* line) override;
    // Reads every listed rule file and knowledge-item file into `data`.
    void loadItems(TalkData& data);

    int m_type = 0;
    std::vector<Item> m_items;

private:
    bool m_ended = false;
};

class MySourceFile : public MyTextFile {
public:
    explicit MySourceFile(TalkData& data);
    bool onLine(char* line) override;
    void onClose() override;

    MyTalkRule m_rule;
    int m_section = 0;  // 0 none, 1 TRANSP, 2 CATEGORY, 3 USERVAR, 4 REPLACE, 5 RANDOM
    std::vector<std::string> m_defaults;
    std::string m_block;
    bool m_inBlock = false;
    char m_defaultCode = 0;

private:
    void flush();
    TalkData& m_data;
    bool m_ended = false;
};

}  // namespace mylb
