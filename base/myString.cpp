/*
 * Edits, splits, trims and formats text, takes file paths apart, draws random numbers and
 * scrambles text with a repeating key. Functions that are given a buffer size keep their result
 * and its final zero within it; the std::string ones change their argument or return a copy.
 * Several public functions are thin fronts over one private worker, such as replacePass,
 * splitLine, extensionDot or cryptInto. Little state outlives a call: per-thread buffers, one
 * random generator behind a lock, and the key position inside a CryptText.
 */
#include "base/myString.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

namespace mylb {

thread_local char g_temp_buf[TEMP_BUF_SIZE];
const std::string g_empty_string;

// ---------------------------------------------------------------------------------------------
// Replacement

namespace {

// One pass; false in `fitted` when an occurrence was left for lack of room.
bool replacePass(std::string& text, const std::string& pattern, const std::string& replacement, size_t maxLength,
                 bool& fitted)
{
    bool replaced = false;
    size_t pos = text.find(pattern);
    while (pos != std::string::npos) {
        // A match means the text is at least as long as the pattern, so the subtraction cannot
        // wrap. With 10 characters, a pattern of 2 and a replacement of 5 the result would be 13,
        // which a limit of 12 refuses.
        if (text.size() - pattern.size() + replacement.size() > maxLength) {
            fitted = false;
            break;
        }
        text.replace(pos, pattern.size(), replacement);
        replaced = true;
        // Going on behind the insertion keeps a replacement that contains the pattern from being
        // replaced again in the same pass.
        pos = text.find(pattern, pos + replacement.size());
    }
    return replaced;
}

}  // namespace

bool replace(std::string& text, const std::string& pattern, const std::string& replacement, int passes,
             size_t maxLength)
{
    // An empty pattern would match at every position, and equal strings would use up all passes
    // without a change.
    if (text.empty() || pattern.empty() || pattern == replacement)
        return true;
    // "Until nothing is replaced" still ends: a text that cycles without growing stops here.
    const int limit = passes > 0 ? passes : 4096;
    bool fitted = true;
    for (int pass = 0; pass < limit; ++pass) {
        // "aaaa" with "aa" replaced by "a" becomes "aa", then "a", and the third pass finds
        // nothing and ends the loop. Lack of room ends it at once, since a further pass would meet
        // the same limit.
        if (!replacePass(text, pattern, replacement, maxLength, fitted) || !fitted)
            break;
    }
    return fitted;
}

bool replace(char* text, size_t size, const char* pattern, const char* replacement, int passes)
{
    if (!text || size == 0 || !*text || !pattern || !*pattern || !replacement)
        return true;
    // A text already longer than the limit is never cut; it only may not grow.
    const size_t length = strnlen(text, size - 1);
    // The length is at most size - 1, so the limit is too, and the final zero fits. A text of 3000
    // characters in a buffer of 4096 gets the limit max(2047, 3000) = 3000.
    const size_t limit = std::max(std::min(size, MAX_SIZE_OF_TEXT) - 1, length);
    std::string work(text, length);
    const bool fitted = replace(work, pattern, replacement, passes, limit);
    memcpy(text, work.data(), work.size());
    text[work.size()] = '\0';
    return fitted;
}

std::string& replacein(std::string& text, const std::string& sub, const std::string& replacement)
{
    // An empty pattern with a non-empty replacement would match again after each insertion and
    // never end, so builds without the assertion return the text unchanged.
    assert(!sub.empty());
    if (sub.empty())
        return text;
    size_t pos = text.find(sub);
    while (pos != std::string::npos) {
        text.replace(pos, sub.size(), replacement);
        pos = text.find(sub, pos + replacement.size());
    }
    return text;
}

std::string searchAndReplace(const std::string& text, const std::string& pattern, const std::string& replacement,
                             int count)
{
    std::string out(text);
    if (pattern.empty())
        return out;
    // Unlimited with a replacement that brings the pattern back would never end: then each
    // search goes on after the inserted replacement.
    const bool skipInserted = count <= 0 && replacement.find(pattern, 1) != std::string::npos;
    int done = 0;
    size_t pos = out.find(pattern);
    while (pos != std::string::npos && (count <= 0 || done < count)) {
        out.replace(pos, pattern.size(), replacement);
        ++done;
        // Replacing "ab" by "xab" in "ab" with a count of 2 finds the inserted "ab" again and
        // gives "xxab"; with a count of 0 the search skips the insertion and stops at "xab".
        pos = out.find(pattern, skipInserted ? pos + replacement.size() : pos + 1);
    }
    return out;
}

// Runs of delimiters count as one gap, and leading ones belong to no word. From "a b c" with a
// space as delimiter, index 1 gives "a c", index 2 gives "a b ", and index 3 returns the text
// unchanged.
std::string removeWord(const std::string& text, int index, const std::string& delimiters)
{
    if (index < 0)
        return text;
    size_t start = text.find_first_not_of(delimiters);
    for (int i = 0; start != std::string::npos; ++i) {
        size_t end = text.find_first_of(delimiters, start);
        size_t next = end == std::string::npos ? std::string::npos : text.find_first_not_of(delimiters, end);
        if (i == index) {
            if (next == std::string::npos)
                return text.substr(0, start);
            return text.substr(0, start) + text.substr(next);
        }
        start = next;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Trimming

namespace {
// The cast matters because bytes above 127 can be negative as char, which std::isspace does not
// accept.
inline bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

char* trim(char* text)
{
    if (!text)
        return text;
    const char* begin = text;
    while (*begin && isSpace(*begin))
        ++begin;
    size_t len = strlen(begin);
    while (len > 0 && isSpace(begin[len - 1]))
        --len;
    // Source and target overlap when leading white space is dropped, hence memmove. The text moves
    // to the front, so the caller's pointer stays the right one.
    memmove(text, begin, len);
    text[len] = '\0';
    return text;
}

char* cpy_trim(char* out, const char* in, size_t size)
{
    if (!out || size == 0)
        return out;
    // The output is emptied before the input is read, so the two buffers must not overlap.
    out[0] = '\0';
    if (!in)
        return out;
    while (*in && isSpace(*in))
        ++in;
    size_t len = strlen(in);
    while (len > 0 && isSpace(in[len - 1]))
        --len;
    // The cut comes after the trimming, so a shortened copy may end in white space: "ab cd" with a
    // size of 4 gives "ab ".
    len = std::min(len, size - 1);
    memcpy(out, in, len);
    out[len] = '\0';
    return out;
}

std::string trim(const std::string& text, const std::string& set)
{
    const size_t first = text.find_first_not_of(set);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

std::string& trimLeft(std::string& text, const std::string& set)
{
    // When all characters belong to the set the search gives npos, and the minimum turns that into
    // the whole length.
    text.erase(0, std::min(text.find_first_not_of(set), text.size()));
    return text;
}

std::string& trimRight(std::string& text, const std::string& set)
{
    const size_t last = text.find_last_not_of(set);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Splitting and case

int splitByWords(char* text, char** words, int max, const char* delimiters, int start)
{
    if (!text || !words || start >= max)
        return start;
    const char* delims = delimiters ? delimiters : "";
    int n = start;
    char* piece = text;
    words[n++] = piece;
    // Pieces point into the text and live only as long as it does. Neighbouring delimiters give
    // empty pieces: "a,,b" is cut into "a", "" and "b". Once `max` is reached the last piece keeps
    // the rest uncut, so "a,b,c" with room for two gives "a" and "b,c".
    for (char* p = text; *p && n < max; ++p) {
        if (strchr(delims, *p)) {
            *p = '\0';
            words[n++] = p + 1;
        }
    }
    return n;
}

namespace {

// Does the work for both public splitters. A line that starts with white space gives an empty
// command, and white space at the end of the argument is kept.
void splitLine(const char* line, char* command, char* argument, size_t size, size_t& argLength)
{
    argLength = 0;
    if (size == 0)
        return;
    command[0] = argument[0] = '\0';
    if (!line)
        return;
    const char* p = line;
    size_t n = 0;
    while (*p && !isSpace(*p)) {
        // Characters that do not fit are dropped but still passed over, so the argument starts at
        // the right place: with a size of 4, "SELECT  x y" gives "sel" and "x y".
        if (n + 1 < size)
            command[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        ++p;
    }
    command[n] = '\0';
    while (*p && isSpace(*p))
        ++p;
    argLength = std::min(strlen(p), size - 1);
    memcpy(argument, p, argLength);
    argument[argLength] = '\0';
}

}  // namespace

// The returned length is that of the argument after it was cut to the buffer.
int split_cmd_arg(const char* line, char* command, char* argument, size_t size)
{
    size_t len = 0;
    splitLine(line, command, argument, size, len);
    return static_cast<int>(len);
}

void splitByCommandArgument(char* command, char* argument, size_t size, const std::string& line)
{
    size_t len = 0;
    splitLine(line.c_str(), command, argument, size, len);
}

void appendMarkupEscaped(std::string& out, const std::string& text, bool apostrophe)
{
    out.reserve(out.size() + text.size());
    // Each input character is looked at once, so inserted entities are not escaped again, but
    // entities already in the input are.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            if (apostrophe) {
                out += "&apos;";
                break;
            }
            out += c;
            break;
        default:
            out += c;
        }
    }
}

// Only exactly 1 takes the singular: 0 and -1 give "0 steps" and "-1 steps".
std::string counted(long long count, const std::string& noun, const std::string& plural)
{
    return std::to_string(count) + " " + (count == 1 ? noun : plural.empty() ? noun + "s" : plural);
}

// Converts byte by byte under the C library's current locale, so a UTF-8 letter of several bytes
// is not treated as one letter.
std::string upperCase(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string lowerCase(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Numbers

namespace {
// Indexed by the NumeralSystem values 0 to 3, so the order must match the enum.
const std::string kSystemNames[] = {"Octal", "Decimal", "Unsigned", "Hexadecimal"};
}  // namespace

const std::string& toString(NumeralSystem system)
{
    const int i = static_cast<int>(system);
    return i >= 0 && i <= 3 ? kSystemNames[i] : g_empty_string;
}

// The match is case-sensitive, and an unknown name falls back to Decimal.
NumeralSystem numeralSystemFromString(const std::string& name)
{
    for (int i = 0; i <= 3; ++i) {
        if (name == kSystemNames[i])
            return static_cast<NumeralSystem>(i);
    }
    return Decimal;
}

thread_local char Int::_buf[Int::BUF_SIZE];

char* Int::toStr(NumeralSystem system, int value, int width)
{
    // At most 63, which leaves room for the final zero.
    const int w = width >= 1 ? std::min(width, static_cast<int>(BUF_SIZE) - 1) : 0;
    // The unsigned systems show the bit pattern of a negative value: with a 32-bit int, -1 in
    // hexadecimal is FFFFFFFF.
    const unsigned u = static_cast<unsigned>(value);
    switch (system) {
    case Octal:
        snprintf(_buf, BUF_SIZE, "%*o", w, u);
        break;
    case Unsigned:
        snprintf(_buf, BUF_SIZE, "%*u", w, u);
        break;
    case Hexadecimal:
        snprintf(_buf, BUF_SIZE, "%*X", w, u);
        break;
    default:
        snprintf(_buf, BUF_SIZE, "%*d", w, value);
        break;
    }
    return _buf;
}

char* intToString(char* buffer, int size, int value)
{
    if (buffer && size > 0)
        snprintf(buffer, static_cast<size_t>(size), "%d", value);
    return buffer;
}

int total_digit(int value)
{
    // The wider type lets the smallest int be negated without overflow. For -305 the sum is 3 + 0
    // + 5 = 8.
    long long v = value;
    if (v < 0)
        v = -v;
    int sum = 0;
    for (; v > 0; v /= 10)
        sum += static_cast<int>(v % 10);
    return sum;
}

// Starting from an empty buffer, first 8, count 3, separator ',' and end ';' give "8,9,10,;" and
// the length 8.
size_t cat_numbers(char* buffer, size_t size, int first, int count, char separator, char end)
{
    if (!buffer || size == 0)
        return 0;
    size_t len = strnlen(buffer, size - 1);
    buffer[len] = '\0';
    auto append = [&](const char* s) {
        const size_t n = strlen(s);
        // A piece goes in whole or not at all, so a number is never cut in the middle; the first
        // number or separator that does not fit ends the function without the `end` character.
        if (len + n >= size)
            return false;
        memcpy(buffer + len, s, n + 1);
        len += n;
        return true;
    };
    for (int i = 0; i < count; ++i) {
        char num[24];
        // Adding as long long keeps a range that runs past the largest int from overflowing.
        snprintf(num, sizeof num, "%lld", static_cast<long long>(first) + i);
        if (!append(num))
            return len;
        if (separator) {
            const char sep[2] = {separator, '\0'};
            if (!append(sep))
                return len;
        }
    }
    if (end) {
        const char e[2] = {end, '\0'};
        append(e);
    }
    return len;
}

bool isPrime(unsigned long n)
{
    if (n == 2 || n == 3)
        return true;
    if (n < 2 || n % 2 == 0)
        return false;
    if (n == 5 || n == 7)
        return true;
    // Comparing with n / d avoids the overflow that d * d could cause. Only odd divisors are
    // needed, as even numbers are gone by now: 49 passes 3 and 5 and is caught at 7, where 49 / 7
    // is still 7.
    for (unsigned long d = 3; d <= n / d; d += 2) {
        if (n % d == 0)
            return false;
    }
    return true;
}

namespace {

// The one generator shared by all threads; `gen` and `dist` are used only with `lock` held once
// the constructor is done.
struct RandState {
    std::mutex lock;
    std::mt19937 gen;
    std::uniform_int_distribution<int> dist{0, 10000};

    RandState() { gen.seed(firstSeed()); }

    static unsigned int firstSeed()
    {
        // std::random_device throws when its source cannot be opened. The clock then serves as the
        // seed, so two starts in the same second draw the same sequence.
        try {
            std::random_device seed("/dev/urandom");
            return seed();
        } catch (...) {
            return static_cast<unsigned int>(time(nullptr));
        }
    }
};

RandState& randState()
{
    // Built on first use, and the language guarantees that this happens once even when several
    // threads arrive together.
    static RandState state;
    return state;
}

}  // namespace

int getMyRandValue(int n)
{
    if (n < 1)
        return 0;
    RandState& r = randState();
    std::lock_guard<std::mutex> guard(r.lock);
    // A draw of 10000 with n = 6 gives 4. As draws end at 10000, a larger n does not widen the
    // results.
    return r.dist(r.gen) % n;
}

void seedMyRand(unsigned int seed)
{
    RandState& r = randState();
    std::lock_guard<std::mutex> guard(r.lock);
    r.gen.seed(seed);
    // Drops anything the distribution may keep from earlier draws, so the sequence depends on the
    // seed alone. Draws by other threads still take their share of it.
    r.dist.reset();
}

double get_duration_in_sec(time_t start) { return difftime(time(nullptr), start); }

// ---------------------------------------------------------------------------------------------
// Paths

std::string& getPathForFolderName(std::string& out, const std::string& folder, const std::string& name)
{
    // The output is overwritten first, so `folder` may be the same string as `out`, but `name` may
    // not.
    out = folder;
    if (!out.empty() && out.back() != '/')
        out += '/';
    out += name;
    return out;
}

// A bare name comes back whole although it is no folder, which is why folderOf in
// base/mySaveFile.cpp looks for a slash first. For "/x" the result is "/" with the slash and empty
// without it.
std::string getFolderForFilePath(const std::string& path, bool withSlash)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    return path.substr(0, withSlash ? slash + 1 : slash);
}

std::string getNameForFilePath(const std::string& path)
{
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

namespace {
// Position of the dot that starts the extension of the last path component, or npos.
size_t extensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t sep = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension. A leading dot
    // in a name does count, so removing the extension of "dir/.rc" leaves "dir/".
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return std::string::npos;
    return dot;
}
}  // namespace

std::string removeExtForFilePath(const std::string& path)
{
    const size_t dot = extensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// "x.tar.gz" gives "gz", "a." gives an empty text, and "README" gives "README", so the result
// alone does not show whether there was an extension.
std::string getExtForFilePath(const std::string& path)
{
    const size_t dot = extensionDot(path);
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

void getDriveFolderForFilePath(const std::string& path, std::string& drive, std::string& folder)
{
    const size_t colon = path.rfind(':');
    if (colon == std::string::npos) {
        drive.clear();
        folder = path;
    } else {
        // `drive` is written before `path` is read again, so they must not be the same string.
        // "C:/x" splits into "C" and "/x".
        drive = path.substr(0, colon);
        folder = path.substr(colon + 1);
    }
}

bool isFolder(const char* path) { return path && *path && QFileInfo(QString::fromUtf8(path)).isDir(); }

int makeFolder(const char*) { return 10; }

// ---------------------------------------------------------------------------------------------
// Text scrambler

namespace {
// 17 lower-case letters, and 40 characters of letters alternating with punctuation.
const CryptKey kDefaultKey = {"counterrevolution", "Z;u,v.e:l!b?o-a+r_d*g=a~m^e%s&p#l@a$y/k)"};

void advance(int& index, const char* key)
{
    // Needs a key with at least one character; with an empty one the index would step past the
    // final zero. keepUsableKey sees to that before each step.
    if (!key[++index])
        index = 0;
}

// A scrambler whose key has no characters in one of its strings starts again on the default.
void keepUsableKey(CryptText& ct)
{
    // Also covers a CryptText that was never started, whose key is still null. The fallback resets
    // both positions as well.
    if (!ct.m_key || !*ct.m_key->added || !*ct.m_key->mixed)
        ct.start();
}

// Both key strings move on by one character, each wrapping at its end.
void advanceKey(CryptText& ct)
{
    // The lengths 17 and 40 of the default strings share no factor, so the same pair of positions
    // returns only after 680 characters.
    advance(ct.m_addedIndex, ct.m_key->added);
    advance(ct.m_mixedIndex, ct.m_key->mixed);
}

// One direction of the scrambler over `in`, from the start of the key, into the buffer `out`
// of `size` characters (cut to fit, always terminated).
char* cryptInto(char* out, size_t size, const char* in, const CryptKey* key, char (CryptText::*step)(char))
{
    if (!out || size == 0)
        return out;
    CryptText ct;
    ct.start();
    // Set after start(), which would put the default key back.
    if (key)
        ct.m_key = key;
    size_t n = 0;
    // Each character is read before its place is written, so `out` may be the same buffer as `in`.
    // A null input gives an empty text.
    for (; in && in[n] && n + 1 < size; ++n)
        out[n] = (ct.*step)(in[n]);
    out[n] = '\0';
    return out;
}
}  // namespace

const CryptKey* getCryptDefaultKey() { return &kDefaultKey; }

char* doCrypt(char* out, size_t size, const char* in, const CryptKey* key)
{
    return cryptInto(out, size, in, key, &CryptText::doCrypt);
}

char* deCrypt(char* out, size_t size, const char* in, const CryptKey* key)
{
    return cryptInto(out, size, in, key, &CryptText::deCrypt);
}

void CryptText::start()
{
    m_key = &kDefaultKey;
    m_addedIndex = 0;
    m_mixedIndex = 0;
}

// Adds, then applies exclusive or, modulo 256. With 0xF0, an added 0x20 and a mixed 0x05, the sum
// wraps to 0x10 and the result is 0x15.
char CryptText::doCrypt(char c)
{
    keepUsableKey(*this);
    const unsigned char r = static_cast<unsigned char>(static_cast<unsigned char>(c + m_key->added[m_addedIndex]) ^
                                                       static_cast<unsigned char>(m_key->mixed[m_mixedIndex]));
    advanceKey(*this);
    return static_cast<char>(r);
}

// Undoes doCrypt in reverse order: 0x15 with 0x05 gives 0x10, and minus 0x20 wraps back to 0xF0.
// It works only at the key position that scrambled the character, so each direction needs its own
// CryptText, started alike.
char CryptText::deCrypt(char c)
{
    keepUsableKey(*this);
    const unsigned char r = static_cast<unsigned char>(static_cast<unsigned char>(c ^ m_key->mixed[m_mixedIndex]) -
                                                       static_cast<unsigned char>(m_key->added[m_addedIndex]));
    advanceKey(*this);
    return static_cast<char>(r);
}

}  // namespace mylb
