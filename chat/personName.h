// The person's name in what they type: the answer to the companion's question for it, and
// the lines that give it ("my name is ...", "call me ...", "I am ...").
#pragma once

#include <string>

namespace mylb {

// Whether the lower-case word is one of the common first names the companion knows.
bool isCommonFirstName(const std::string& word);

// The name the line gives, with its capitals ("tom" gives "Tom", "McKay" stays); empty when
// the line gives none. `asked`: the line answers the question for the name, so a name alone
// counts as well. The lexicon, when loaded, tells a name from an ordinary word.
std::string nameGivenIn(const std::string& line, bool asked);

}  // namespace mylb
