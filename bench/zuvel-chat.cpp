// zuvel-chat --eval: reads one expression a line from standard input and writes one line
// each, the value or "error: REASON", as the chat companion's evaluator gives them.
// zuvel-chat --words [FILE]: loads the lexicon (the built-in one by default) and writes its
// size and load time; then each word read from standard input with its type, synonyms,
// antonyms and definitions.
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "chat/myWord.h"
#include "chat/scanner.h"

namespace {

int evaluate()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string value;
        int code = 0;
        if (mylb::evaluateLine(line, value, &code))
            std::printf("%s\n", value.c_str());
        else
            std::printf("error: %s\n", mylb::tokenErrorText(code));
    }
    return 0;
}

int words(const char* path)
{
    const auto start = std::chrono::steady_clock::now();
    mylb::MyWord::load(path);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("words %zu ms %.0f\n", mylb::MyWord::_words.size(), ms);
    std::string word;
    while (std::cin >> word) {
        const mylb::MyWord* entry = mylb::MyWord::find(word);
        if (!entry) {
            std::printf("%s: not in the lexicon\n", word.c_str());
            continue;
        }
        std::printf("%s: %s", word.c_str(), mylb::s_wordTypes[entry->m_type].name);
        for (const std::string& s : entry->m_synonyms)
            std::printf(" =%s", s.c_str());
        for (const std::string& a : entry->m_antonyms)
            std::printf(" !%s", a.c_str());
        std::stringstream definitions;
        entry->allDefinitions(definitions);
        std::printf(" | %s\n", definitions.str().c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--eval") == 0)
        return evaluate();
    if (argc >= 2 && std::strcmp(argv[1], "--words") == 0)
        return words(argc >= 3 ? argv[2] : ":/resources/words.txt");
    std::fprintf(stderr, "usage: zuvel-chat --eval | --words [FILE]\n");
    return 2;
}
