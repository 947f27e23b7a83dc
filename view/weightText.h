// Evaluation weights as text: the short form the weight grid shows, the full form of the
// weight files and the clipboard, and the reading of a weight file's first line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class BaseGame;

namespace zu {

// Six significant digits, the shorter of fixed and exponent notation, trailing zeros
// dropped (0.1, 2.5, 1.23457e+06). "." is the decimal point whatever the locale.
std::string weightShortText(double value);

// The same form with as many significant digits (at least six) as the value needs to read
// back exactly: a value that six digits hold gives the short text (0.5, 100, 1e+06,
// 2.5e-05), any other keeps its full precision (1234567, 0.30000000000000004).
std::string weightText(double value);

// The C library's text-to-number conversion in the C locale: leading white space skipped,
// the longest prefix that is a number converted, 0 when there is none.
double weightFromText(char const* text);

// One weight set of the game: every weight's value in that set, in registration order,
// each in the full form and followed by `separator`. Empty for a set other than 0 or 1.
std::string weightSetText(BaseGame const& game, int set, char separator);

// Splits the first line of a weight file into its fields as the characters arrive: the
// text is cut at commas, an empty field (a run of commas, a comma at either end) is no
// field, and the line ends at its line feed. It stops taking text once it holds `limit`
// fields, so a huge file is never read whole.
class WeightLineReader {
public:
    explicit WeightLineReader(std::size_t limit) : m_limit(limit), m_done(limit == 0) {}

    // Takes more of the file; false once the line has ended or enough fields were read.
    bool feed(char const* data, std::size_t size);
    // Ends the line (at the end of the file); returns the values of the fields.
    std::vector<double> const& finish();

private:
    void endField();

    std::size_t m_limit;
    bool m_done;
    std::string m_field;
    std::vector<double> m_values;
};

// Stores values[i] as weight i's value in `set`; weights beyond the values keep theirs,
// values beyond the weights are ignored. Returns how many weights were set.
int applyWeightSet(BaseGame& game, int set, std::vector<double> const& values);

}  // namespace zu
