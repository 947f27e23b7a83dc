// Text, number and path helpers of the foundation library.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace mylb {

// Longest text (with its end) that the C-text replacement works on.
constexpr size_t MAX_SIZE_OF_TEXT = 2048;

// Size of the per-thread scratch buffer that date formatting without a buffer returns.
constexpr size_t TEMP_BUF_SIZE = 1040;
extern thread_local char g_temp_buf[TEMP_BUF_SIZE];

// The shared empty text that failed look-ups return by reference.
extern const std::string g_empty_string;

// ---------------------------------------------------------------------------------------------
// Replacement

// Replaces `pattern` by `replacement` in `text`. A pass scans left to right and goes on after
// each inserted replacement; passes repeat while the last one replaced something, at most
// `passes` of them (0 or less: until a pass replaces nothing). The text never grows beyond
// `maxLength` characters: an occurrence whose replacement would not fit is left alone and the
// replacement stops. Returns false when that happened, true otherwise.
bool replace(std::string& text, const std::string& pattern, const std::string& replacement, int passes,
             size_t maxLength = MAX_SIZE_OF_TEXT - 1);

// The same on a C text in a buffer of `size` bytes (at most MAX_SIZE_OF_TEXT are used).
// Nothing happens for an empty text, a null or empty pattern or a null replacement.
bool replace(char* text, size_t size, const char* pattern, const char* replacement, int passes);

// Replaces every occurrence in one left-to-right scan; the pattern must not be empty.
std::string& replacein(std::string& text, const std::string& pattern, const std::string& replacement);

// A copy with the first occurrence and up to `count` - 1 further ones replaced, each further
// search starting one character after the previous replacement; `count` <= 0: all of them.
std::string searchAndReplace(const std::string& text, const std::string& pattern, const std::string& replacement,
                             int count);

// A copy without word `index` (from 0) and the delimiters after it; the last word is cut off
// with the delimiters before it kept.
std::string removeWord(const std::string& text, int index, const std::string& delimiters);

// ---------------------------------------------------------------------------------------------
// Trimming (white space as the C library classifies it)

char* trim(char* text);
// Copies `in` without white space at both ends into `out`, a buffer of `size` bytes.
char* cpy_trim(char* out, const char* in, size_t size);
std::string trim(const std::string& text, const std::string& set = " \t\r\n\f\v");
std::string& trimLeft(std::string& text, const std::string& set = " \t\r\n\f\v");
std::string& trimRight(std::string& text, const std::string& set = " \t\r\n\f\v");

// ---------------------------------------------------------------------------------------------
// Splitting and case

// Cuts `text` in place at every delimiter into words[start..max-1]; returns start + pieces.
int splitByWords(char* text, char** words, int max, const char* delimiters, int start);

// Splits a line into its first word (lower-cased) and the rest after the white space that
// follows it. `command` and `argument` are buffers of `size` bytes each; both are always ended.
// Returns the length of the argument.
int split_cmd_arg(const char* line, char* command, char* argument, size_t size);
void splitByCommandArgument(char* command, char* argument, size_t size, const std::string& line);

// A count with its noun, in the plural unless the count is one: "1 step", "2 steps",
// "3 pushes" (the plural is the noun and an "s" unless given).
std::string counted(long long count, const std::string& noun, const std::string& plural = std::string());

std::string upperCase(const std::string& text);
std::string lowerCase(const std::string& text);

// Appends the text with "&", "<", ">" and '"' written as markup entities, and "'" as well
// with `apostrophe` (XML; an HTML page's text keeps it).
void appendMarkupEscaped(std::string& out, const std::string& text, bool apostrophe);

// ---------------------------------------------------------------------------------------------
// Numbers

enum NumeralSystem : int { Octal = 0, Decimal = 1, Unsigned = 2, Hexadecimal = 3 };

const std::string& toString(NumeralSystem system);
NumeralSystem numeralSystemFromString(const std::string& name);

struct Int {
    static constexpr size_t BUF_SIZE = 64;
    // Per-thread buffer that toStr formats into; the next call on the same thread overwrites it.
    static thread_local char _buf[BUF_SIZE];
    // `value` in the system ("o", "d", "u", "X"); width >= 1 is a minimum, right-aligned.
    static char* toStr(NumeralSystem system, int value, int width = 0);
};

// Decimal text of `value` in a buffer of `size` bytes.
char* intToString(char* buffer, int size, int value);
// Sum of the decimal digits (of the absolute value).
int total_digit(int value);
// Appends first .. first + count - 1 to the text in `buffer` (of `size` bytes), each followed by
// `separator` when it is not 0, then `end` when it is not 0; returns the new length.
size_t cat_numbers(char* buffer, size_t size, int first, int count, char separator, char end);
bool isPrime(unsigned long n);

// A uniform draw from 0..10000 taken modulo n (0 for n < 1). Safe from any thread.
int getMyRandValue(int n);
// Reseeds the generator so that a sequence of draws repeats (tests, benchmarks).
void seedMyRand(unsigned int seed);

// Seconds from `start` (from time()) to now.
double get_duration_in_sec(time_t start);

// ---------------------------------------------------------------------------------------------
// Paths

// out := folder, "/" unless the folder is empty or ends with one, name.
std::string& getPathForFolderName(std::string& out, const std::string& folder, const std::string& name);
// The path up to its last "/" (with it when `withSlash`); a path without "/" whole.
std::string getFolderForFilePath(const std::string& path, bool withSlash);
// The part after the last "/" or "\"; the whole path without either.
std::string getNameForFilePath(const std::string& path);
// The path without the extension of its last component; unchanged without one.
std::string removeExtForFilePath(const std::string& path);
// The extension of the last component; the whole path when it has none.
std::string getExtForFilePath(const std::string& path);
// Splits at the last ":" (drive empty and folder the path without one).
void getDriveFolderForFilePath(const std::string& path, std::string& drive, std::string& folder);
bool isFolder(const char* path);
int makeFolder(const char* path);

// ---------------------------------------------------------------------------------------------
// Text scrambler

struct CryptKey {
    const char* added;
    const char* mixed;
};

const CryptKey* getCryptDefaultKey();
// Scramble or unscramble `in` into `out` (a buffer of `size` bytes); a null key is the default.
char* doCrypt(char* out, size_t size, const char* in, const CryptKey* key = nullptr);
char* deCrypt(char* out, size_t size, const char* in, const CryptKey* key = nullptr);

struct CryptText {
    const CryptKey* m_key = nullptr;
    int m_addedIndex = 0;
    int m_mixedIndex = 0;

    void start();
    char doCrypt(char c);
    char deCrypt(char c);
};

}  // namespace mylb
