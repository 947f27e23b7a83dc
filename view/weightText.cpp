/*
 * Turns weights into text and back in the C locale both ways, so a file reads the same whatever
 * locale the user has. For reading, a WeightLineReader is fed blocks until feed() returns false or
 * the input ends; finish() then gives the values, which applyWeightSet can store in a game.
 */
#include "view/weightText.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <locale>
#include <sstream>

#include "engine/baseGame.h"

namespace zu {

namespace {

// The most significant digits a double can need to read back exactly.
constexpr int kMaxDigits = 17;
constexpr int kShortDigits = 6;
// A field longer than this is no number anyone wrote; the rest of it is dropped.
constexpr std::size_t kMaxField = 4096;

std::string format(double value, int digits)
{
    std::ostringstream out;
    // A new stream takes the global locale, which may use a decimal comma or group digits.
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << value;
    return out.str();
}

locale_t cLocale()
{
    // Created on first use and kept for the life of the program, so it is not freed.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The sign is compared because 0.0 == -0.0 holds.
bool sameValue(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

std::string weightShortText(double value) { return format(value, kShortDigits); }

std::string weightText(double value)
{
    // A NaN equals nothing, itself included, so the search below could not succeed for it.
    if (!std::isfinite(value))
        return format(value, kShortDigits);
    // Tries 6 to 16 digits: 1234567 comes back from six as 1234570, and seven match. Seventeen
    // need no test.
    for (int digits = kShortDigits; digits < kMaxDigits; ++digits) {
        std::string text = format(value, digits);
        if (sameValue(weightFromText(text.c_str()), value))
            return text;
    }
    return format(value, kMaxDigits);
}

double weightFromText(char const* text)
{
    if (!text)
        return 0.0;
    return strtod_l(text, nullptr, cLocale());
}

std::string weightSetText(BaseGame const& game, int set, char separator)
{
    std::string text;
    if (set < 0 || set > 1)
        return text;
    for (EvalAttribute const& a : game.m_vecEAttributes) {
        text += weightText(a.m_value[set]);
        text += separator;
    }
    return text;
}

bool WeightLineReader::feed(char const* data, std::size_t size)
{
    // Characters after the line's end or the last wanted field are ignored.
    for (std::size_t i = 0; i < size && !m_done; ++i) {
        const char c = data[i];
        if (c == '\n') {
            endField();
            m_done = true;
        } else if (c == ',') {
            endField();
        } else if (m_field.size() < kMaxField) {
            m_field += c;
        }
    }
    return !m_done;
}

std::vector<double> const& WeightLineReader::finish()
{
    // Ends a last field that had no line feed; a second call adds nothing.
    if (!m_done)
        endField();
    m_done = true;
    return m_values;
}

void WeightLineReader::endField()
{
    // A field that is not a number still counts, as 0, so later values keep their places.
    if (!m_field.empty() && m_values.size() < m_limit)
        m_values.push_back(weightFromText(m_field.c_str()));
    m_field.clear();
    if (m_values.size() >= m_limit)
        m_done = true;
}

int applyWeightSet(BaseGame& game, int set, std::vector<double> const& values)
{
    if (set < 0 || set > 1)
        return 0;
    // The shorter of the two lists ends the copying: three values for five weights set three.
    std::size_t n = 0;
    for (; n < values.size() && n < game.m_vecEAttributes.size(); ++n)
        game.m_vecEAttributes[n].m_value[set] = values[n];
    return static_cast<int>(n);
}

}  // namespace zu
