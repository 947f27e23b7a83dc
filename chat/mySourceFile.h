// The talk list (which rule files, knowledge-item files and AIML files the chat companion
// reads) and the rule-file reader that builds the chat rules and tables.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/myTextFile.h"
#include "chat/myObject.h"
#include "chat/myTalkRule.h"
#include "chat/myWord.h"

namespace mylb {

// What a talk list may bring, far above what a rule set holds (the program's own: a few
// hundred rules): past a limit the rest is left out and the log says so.
constexpr long long MAX_TALK_LIST_BYTES = 1LL << 20;  // the list itself
constexpr long long MAX_TALK_BYTES = 64LL << 20;      // all its rule and knowledge-item files
constexpr std::size_t MAX_RULES = 100000;
constexpr std::size_t MAX_TABLE_ENTRIES = 10000;  // each of transpositions, replacements, texts, phrases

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
    std::map<std::string, MyWord> words;  // the lexicon, when it was not there yet
    std::vector<std::string> unread;      // files that could not be read
    long long bytes = 0;                  // of the files read
    bool full = false;                    // a limit was reached: what came after it is left out
};

class MySourceFileList : public MyTextFile {
public:
    struct Item {
        // The kinds by the list's section names: the chat engine's rule and data files, and
        // the AIML interpreter's categories, variables, bot properties and substitutions.
        enum Kind { RULES, DATA, AIML, VARS, BOTS, SUBS, KINDS };
        std::string path;
        int type = RULES;
    };

    MySourceFileList();
    // Reads the list: a regular file of at most MAX_TALK_LIST_BYTES; false when it is none.
    bool readFile(const char* path);
    bool onLine(char* line) override;
    // Reads every listed rule file and knowledge-item file into `data`: those that lie in the
    // list's folder and are regular files of a chat file's size. `stop`, once set, ends it.
    void loadItems(TalkData& data, const std::atomic<bool>* stop = nullptr);
    // Where an item's path leads: a relative one is read in the list's folder.
    std::string pathOf(const Item& item) const;
    // The folder the list's files must lie in.
    const std::string& folder() const { return m_folder; }

    int m_type = 0;
    std::vector<Item> m_items;

private:
    bool m_ended = false;
    std::string m_folder;
};

class MySourceFile : public MyTextFile {
public:
    explicit MySourceFile(TalkData& data, const std::atomic<bool>* stop = nullptr);
    // Reads a rule file (on disk or compiled in); false when it cannot be opened.
    bool readFile(const char* path);
    bool onLine(char* line) override;
    void onClose() override;

    // The sections of a rule file, by their headers: [TRANSP], [CATEGORY], [USERVAR],
    // [REPLACE] and [RANDOM].
    enum Section { NO_SECTION, TRANSPOSITIONS, CATEGORIES, USER_VARIABLES, REPLACEMENTS, RANDOM_PHRASES };

    MyTalkRule m_rule;
    Section m_section = NO_SECTION;
    std::vector<std::string> m_defaults;
    std::string m_block;
    bool m_inBlock = false;
    char m_defaultCode = 0;

private:
    void onSectionHeader(const std::string& line);
    // A line of the transposition, user-variable, replacement or random-phrase table.
    void onTableLine(const std::string& line);
    // A line of a rule: its code letter (or the default code) and its text.
    void onRuleLine(const std::string& line);
    void flush();
    // Whether the table may take one more entry (false past its limit, and then told once).
    bool room(std::size_t size);
    TalkData& m_data;
    const std::atomic<bool>* m_stop;
    std::string m_path;
    bool m_ended = false;
};

}  // namespace mylb
