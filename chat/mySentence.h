// A text split into words: as a rule key a pattern ("*" any run of words, "%" one word,
// "%n"/"%v" one noun or verb of the lexicon), as input the runs of words to look keys up by.
#pragma once

#include <string>
#include <vector>

namespace mylb {

class MySentence {
public:
    explicit MySentence(const std::string& text);

    // Splits m_text into m_words at every space, comma and semicolon and sets the flags.
    void breakOnWords();
    // Matches the input against this sentence as a pattern; sets m_star and m_args.
    bool isMatch(const std::string& input);
    // Splits the input into _argv; the number of words.
    static int breakToArgv(const std::string& input);
    // The word-wise match against the first n words of _argv.
    bool isMatchArg(int n);
    // Appends the runs of words, longest first, with their "_" anchored forms when asked;
    // the size of `out`.
    int getSubPhrase(std::vector<std::string>& out, bool anchors) const;
    // The words but the one at `index`, joined with single spaces.
    void stringWithoutWord(std::string& out, int index) const;
    // 1 more words than `other`, -1 fewer, else the byte-wise comparison of the texts.
    int compare(const MySentence& other) const;

    std::string m_text;
    std::vector<std::string> m_words;
    std::string m_star;
    std::vector<std::string> m_args;
    bool m_hasStar = false;
    bool m_hasArg = false;

    // The words of the input being matched (as many as it has).
    static std::vector<std::string> _argv;

    static std::vector<std::string> split(const std::string& text);
};

}  // namespace mylb
