// The chat companion's lexicon.
#pragma once

#include <string>

namespace mylb {

class MyWord {
public:
    // Loads the lexicon file once, only while no word is loaded; null: the last file.
    static void load(const char* path);

    static std::string _file;  // the lexicon file last asked for
};

}  // namespace mylb
