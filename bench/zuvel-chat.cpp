// zuvel-chat [--list FILE]: reads a conversation from standard input, a line each, and writes
// one answer line per input line from the chat engine, which asks the AIML interpreter first
// as the chat window does, starting from a fresh state (the first line is the person's name,
// as the companion asks for it when it signs on). The talk list (default the built-in one)
// names the rule files and the AIML set. The load times, the memory the AIML set takes and
// the answers per second go to standard error.
// zuvel-chat --eval: reads one expression a line from standard input and writes one line
// each, the value or "error: REASON", as the chat companion's evaluator gives them.
// zuvel-chat --words [FILE]: loads the lexicon (the built-in one by default) and writes its
// size and load time; then each word read from standard input with its type, synonyms,
// antonyms and definitions.
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <thread>

#include "base/Logger.h"
#include "base/myAIML.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "chat/myTalkRule.h"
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

// The resident memory of this process in KiB (0 where it cannot be read).
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// What the chat files leave out, and why, as the window's log has it: on standard error.
class ErrorSink : public mylb::LogSink {
public:
    void onPrint(const char* a, const char* b, const char* c) override
    {
        std::fprintf(stderr, "%s%s%s%s", a ? a : "", b ? " " : "", b ? b : "", c ? c : "");
    }
};

int converse(const std::string& list)
{
    ErrorSink sink;
    mylb::Logger log;
    log.setSink(&sink);
    mylb::MyTalkEngine& engine = mylb::MyTalkEngine::me;
    engine.m_listFile = list;
    mylb::setTalkSeed(1);
    mylb::MyWord::load(":/resources/words.txt");

    // The AIML set loads on a worker thread, as at start-up.
    mylb::MyAIML holder;
    holder.m_listFile = list;
    malloc_trim(0);
    const long before = residentKiB();
    const auto aimlStart = std::chrono::steady_clock::now();
    auto* parser = new AIMLParser(false);
    parser->setRandomSeed(1);
    holder.m_parser = parser;
    std::thread loader([&] {
        parser->init(holder.m_folder, holder.m_listFile);
        if (parser->m_loaded)
            parser->setReady(true);
    });
    loader.join();
    malloc_trim(0);  // what the loading freed is not the set's
    const double aimlMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aimlStart).count();
    const long aimlKiB = residentKiB() - before;

    const auto start = std::chrono::steady_clock::now();
    if (!engine.waitLoaded(30000)) {
        std::fprintf(stderr, "zuvel-chat: the talk list could not be read\n");
        return 1;
    }
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string line;
    int lines = 0;
    const auto answering = std::chrono::steady_clock::now();
    while (std::getline(std::cin, line)) {
        std::stringstream out;
        const bool answered = engine.process(out, line);
        std::string text = out.str();
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        // A line nothing answers gets the window's words for it, not a blank.
        std::printf("%s\n", answered && !text.empty() ? text.c_str() : AIMLParser::REFUSED);
        ++lines;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - answering).count();
    std::fprintf(stderr,
                 "aiml %s: %d categories, %d nodes, loaded in %.1f ms, %ld KiB; rules %zu, loaded in %.1f ms; "
                 "%d answers in %.1f ms (%.0f answers/s)\n",
                 parser->m_loaded ? "loaded" : "not loaded", parser->categoryCount(), parser->nodeCount(), aimlMs,
                 aimlKiB, engine.m_rules.size(), loadMs, lines, ms, ms > 0 ? lines * 1000.0 / ms : 0.0);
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
    if (argc == 1)
        return converse(":/resources/talk.txt");
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0)
        return converse(argv[2]);
    std::fprintf(stderr, "usage: zuvel-chat [--eval | --words [FILE] | --list FILE]\n");
    return 2;
}
