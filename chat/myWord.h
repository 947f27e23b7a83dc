// The chat companion's lexicon: English words with their type, synonyms, antonyms and short
// definitions, read once from an INI-form words file.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/myINIFile.h"

namespace mylb {

enum WordType {
    WORD_UNKNOWN = 0,
    WORD_ADJECTIVE = 1,
    WORD_ABBREVIATION = 2,
    WORD_ACRONYM = 3,
    WORD_AGENT_NOUN = 4,
    WORD_ADVERB = 5,
    WORD_ARTICLE = 6,
    WORD_COLLECTIVE_NOUN = 7,
    WORD_FIRST_NAME = 8,
    WORD_NOUN = 9,
    WORD_PREPOSITION = 10,
    WORD_PRONOUN = 11,
    WORD_VERB = 12,
};

struct WordTypeRow {
    int type;
    char code;
    const char* name;
};

// The word types with their one-letter codes, closed by a row of type 0 and code 0.
extern const WordTypeRow s_wordTypes[];

class MyWord {
public:
    // What a words file may hold, far above the program's own (3 MB, 64,000 words, at most
    // 15 synonyms a word): the file, its words, and the synonyms, antonyms and definitions
    // of one word; past a limit the rest is left out.
    static constexpr long long MAX_FILE_BYTES = 32LL << 20;
    static constexpr std::size_t MAX_WORDS = 500000;
    static constexpr std::size_t MAX_LIST = 256;

    std::string m_word;
    int m_type = WORD_UNKNOWN;
    int m_el = 0;
    std::vector<std::string> m_antonyms;
    std::vector<std::string> m_synonyms;
    std::vector<std::string> m_definitions;

    // Loads the words file once, only while the lexicon is empty; null: the last file asked for.
    static void load(const char* path);
    // Reads a words file into `words` (on any thread: the lexicon is not touched).
    static void readInto(std::map<std::string, MyWord>& words, const std::string& path);
    // Names the words file a later load(nullptr) reads (start-up names it; the chat engine
    // reads it when it first answers), while the lexicon is empty.
    static void remember(const char* path);
    // The entry stored under exactly that (lower-case) word, or null.
    static MyWord* find(const std::string& word);

    // The definitions in order, separated by ";" and a line break.
    void allDefinitions(std::stringstream& out) const;
    // Adds the word to this entry's synonyms (antonyms) once, and this entry's word to the
    // other word's list when the lexicon holds that word.
    void addSynonym(const std::string& word);
    void addAntonym(const std::string& word);
    // Everything but the antonyms.
    void copy(const MyWord& other);
    // addSynonym or addAntonym (`list`) within the words given.
    void addRelated(std::vector<std::string> MyWord::*list, const std::string& word,
                    std::map<std::string, MyWord>& words);

    static std::map<std::string, MyWord> _words;
    static std::string _file;
};

// The words-file reader.
class WordFile : public MyINIFile {
public:
    WordFile();
    void onSection(const std::string& section) override;
    void onKeyValue(const std::string& section, const std::string& key, const std::string& value) override;

    std::map<std::string, MyWord>* m_words = &MyWord::_words;  // where the entries go
};

}  // namespace mylb
