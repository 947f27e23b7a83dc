/*
 * Keeps a map from word to entry and fills it from a file in which each section is a word. load
 * hands the path to readInto, which checks the file and lets a WordFile read it; onSection creates
 * or resets an entry and onKeyValue fills it, so keys count only once their section has an entry.
 * Related words are linked both ways as they arrive. The map and path behind load are static,
 * while readInto works on the map it is given.
 */
#include "chat/myWord.h"

#include <QString>

#include <cstdlib>

#include "chat/chatFiles.h"

namespace mylb {

const WordTypeRow s_wordTypes[] = {
    {WORD_UNKNOWN, 'u', "Unknown"},
    {WORD_ADJECTIVE, 'a', "Adjective"},
    {WORD_ABBREVIATION, 'b', "Abbreviation"},
    {WORD_ACRONYM, 'y', "Acronym"},
    {WORD_AGENT_NOUN, 'g', "Agent noun"},
    {WORD_ADVERB, 'd', "Adverb"},
    {WORD_ARTICLE, 'r', "Article"},
    {WORD_COLLECTIVE_NOUN, 'c', "Collective noun"},
    {WORD_FIRST_NAME, 'f', "First Name"},
    {WORD_NOUN, 'n', "Noun"},
    {WORD_PREPOSITION, 'p', "Preposition"},
    {WORD_PRONOUN, 'o', "Pronoun"},
    {WORD_VERB, 'v', "Verb"},
    {0, 0, nullptr},
};

std::map<std::string, MyWord> MyWord::_words;
std::string MyWord::_file;

namespace {

std::string lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

void addOnce(std::vector<std::string>& list, const std::string& word)
{
    if (list.size() >= MyWord::MAX_LIST)
        return;
    for (const std::string& w : list)
        if (sameIgnoringCase(w, word))
            return;
    list.push_back(word);
}

}  // namespace

void MyWord::load(const char* path)
{
    if (!_words.empty())
        return;
    if (path)
        _file = path;
    // If nothing was read the map stays empty, so the next call tries again.
    if (!_file.empty())
        readInto(_words, _file);
}

void MyWord::readInto(std::map<std::string, MyWord>& words, const std::string& path)
{
    // A device or a huge file would hold the chat for ever.
    std::string why;
    if (!regularFileOfSize(path, MAX_FILE_BYTES, why)) {
        logRefusedChatFile(path, why);
        return;
    }
    WordFile reader;
    reader.m_words = &words;
    reader.readFile(path.c_str());
}

void MyWord::remember(const char* path)
{
    if (_words.empty() && path)
        _file = path;
}

MyWord* MyWord::find(const std::string& word)
{
    // A std::map keeps its entries in place, so the pointer holds until that entry is erased.
    auto it = _words.find(word);
    return it == _words.end() ? nullptr : &it->second;
}

void MyWord::allDefinitions(std::stringstream& out) const
{
    for (std::size_t i = 0; i < m_definitions.size(); ++i) {
        if (i > 0)
            out << ";\n";
        out << m_definitions[i];
    }
}

void MyWord::addSynonym(const std::string& word) { addRelated(&MyWord::m_synonyms, word, _words); }

void MyWord::addAntonym(const std::string& word) { addRelated(&MyWord::m_antonyms, word, _words); }

void MyWord::addRelated(std::vector<std::string> MyWord::*list, const std::string& word,
                        std::map<std::string, MyWord>& words)
{
    const std::string w = lower(word);
    addOnce(this->*list, w);
    // The link back needs the other entry to exist already: if "big" names "large" before the
    // section "large" has been read, only "big" gets the link.
    auto other = words.find(w);
    if (other != words.end() && &other->second != this)
        addOnce(other->second.*list, m_word);
}

void MyWord::copy(const MyWord& other)
{
    m_word = other.m_word;
    m_type = other.m_type;
    m_el = other.m_el;
    m_definitions = other.m_definitions;
    m_synonyms = other.m_synonyms;
}

WordFile::WordFile()
{
    m_lowerCase = true;
    m_decode = false;
    m_variables = false;
}

void WordFile::onSection(const std::string& section)
{
    // Past the limit a new word gets no entry, so onKeyValue finds none and drops its keys; a
    // known word is still reset.
    if (m_words->size() >= MyWord::MAX_WORDS && !m_words->count(section))
        return;
    // A repeated section starts its entry afresh, except that copy leaves the antonyms as they
    // were.
    MyWord fresh;
    fresh.m_word = lower(section);
    (*m_words)[section].copy(fresh);
}

void WordFile::onKeyValue(const std::string& section, const std::string& key, const std::string& value)
{
    auto found = m_words->find(section);
    if (found == m_words->end())
        return;
    MyWord* entry = &found->second;
    if (key == "type") {
        entry->m_type = WORD_UNKNOWN;
        for (const WordTypeRow* row = s_wordTypes; row->code; ++row) {
            // Only the first character counts: "n" and "noun" both give WORD_NOUN. An empty or
            // unlisted value leaves WORD_UNKNOWN.
            if (!value.empty() && row->code == value[0]) {
                entry->m_type = row->type;
                break;
            }
        }
    } else if (key == "synonym") {
        entry->addRelated(&MyWord::m_synonyms, value, *m_words);
    } else if (key == "antonyms") {
        entry->addRelated(&MyWord::m_antonyms, value, *m_words);
    } else if (key == "def") {
        if (entry->m_definitions.size() < MyWord::MAX_LIST)
            entry->m_definitions.push_back(value);
    } else if (key == "el") {
        entry->m_el = std::atoi(value.c_str());
    }
}

}  // namespace mylb
