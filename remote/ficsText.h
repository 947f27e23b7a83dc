// Small text helpers of the chess server client. Bytes compare as signed characters: a
// byte above 127 counts like a control character.
#pragma once

#include <string>
#include <vector>

namespace fics {

inline bool contains(std::string const& text, char const* part) { return text.find(part) != std::string::npos; }

inline bool startsWith(std::string const& text, std::string const& head)
{
    return !head.empty() && text.compare(0, head.size(), head) == 0;
}

inline bool isAboveBlank(char c) { return static_cast<signed char>(c) > ' '; }

inline std::string trimmed(std::string const& s)
{
    size_t a = 0, b = s.size();
    while (a < b && !isAboveBlank(s[a]))
        ++a;
    while (b > a && !isAboveBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// The lines of a text (split at line feeds); with `printable` only the bytes from the blank
// upwards are kept.
inline std::vector<std::string> lines(std::string const& text, bool printable)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        for (size_t i = from; i < end; ++i)
            if (!printable || static_cast<signed char>(text[i]) >= ' ')
                line += text[i];
        out.push_back(std::move(line));
        from = end + 1;
    }
    return out;
}

}  // namespace fics
