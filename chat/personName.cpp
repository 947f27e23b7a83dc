#include "chat/personName.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "chat/myWord.h"

namespace mylb {

namespace {

// Common first names in English-speaking countries; many are ordinary words as well (mark,
// rose, will), which is why a name alone is looked up here before the lexicon.
const char* const kFirstNames[] = {
    "aaron",     "abigail",  "adam",     "adrian",    "aidan",     "alan",      "albert",    "alex",        "alexander",
    "alexis",    "alice",    "alicia",   "alison",    "amanda",    "amber",     "amelia",    "amy",         "andrea",
    "andrew",    "angela",   "ann",      "anna",      "anne",      "anthony",   "april",     "arthur",      "ashley",
    "austin",    "ava",      "barbara",  "barry",     "ben",       "benjamin",  "beth",      "betty",       "bill",
    "billy",     "bob",      "bobby",    "bonnie",    "brad",      "bradley",   "brandon",   "brenda",      "brian",
    "bruce",     "bryan",    "carl",     "carol",     "caroline",  "carolyn",   "catherine", "charles",     "charlie",
    "charlotte", "cheryl",   "chloe",    "chris",     "christian", "christina", "christine", "christopher", "chuck",
    "claire",    "cynthia",  "daisy",    "dan",       "daniel",    "danielle",  "david",     "dawn",        "dean",
    "debbie",    "deborah",  "debra",    "denise",    "dennis",    "derek",     "diana",     "diane",       "dick",
    "don",       "donald",   "donna",    "doris",     "dorothy",   "doug",      "douglas",   "dylan",       "ed",
    "eddie",     "edward",   "elijah",   "elizabeth", "ella",      "ellen",     "emily",     "emma",        "eric",
    "ethan",     "eugene",   "eva",      "evelyn",    "faith",     "frances",   "frank",     "fred",        "gabriel",
    "gary",      "gavin",    "george",   "gerald",    "gloria",    "grace",     "greg",      "gregory",     "hannah",
    "harold",    "harry",    "heather",  "helen",     "henry",     "holly",     "hope",      "howard",      "ian",
    "isaac",     "isabella", "ivy",      "jack",      "jackie",    "jacob",     "jake",      "james",       "jamie",
    "jan",       "jane",     "janet",    "janice",    "jason",     "jean",      "jeff",      "jeffrey",     "jennifer",
    "jenny",     "jeremy",   "jerry",    "jesse",     "jessica",   "jill",      "jim",       "jimmy",       "jo",
    "joan",      "joe",      "joel",     "john",      "johnny",    "jon",       "jonathan",  "jordan",      "jose",
    "joseph",    "josh",     "joshua",   "joy",       "joyce",     "juan",      "judith",    "judy",        "julia",
    "julie",     "june",     "justin",   "karen",     "kate",      "katherine", "kathleen",  "kathy",       "katie",
    "kayla",     "keith",    "kelly",    "ken",       "kenneth",   "kevin",     "kim",       "kimberly",    "kyle",
    "larry",     "laura",    "lauren",   "lawrence",  "leo",       "liam",      "lily",      "linda",       "lisa",
    "liz",       "logan",    "lori",     "louis",     "lucas",     "lucy",      "luke",      "madison",     "maggie",
    "margaret",  "maria",    "marie",    "marilyn",   "mark",      "martha",    "martin",    "mary",        "mason",
    "matt",      "matthew",  "max",      "megan",     "melissa",   "mia",       "michael",   "michelle",    "mike",
    "molly",     "nancy",    "natalie",  "nathan",    "nicholas",  "nick",      "nicole",    "noah",        "oliver",
    "olivia",    "oscar",    "owen",     "pam",       "pamela",    "pat",       "patricia",  "patrick",     "paul",
    "pearl",     "peggy",    "penny",    "peter",     "phil",      "philip",    "phyllis",   "rachel",      "ralph",
    "randy",     "ray",      "raymond",  "rebecca",   "richard",   "rick",      "rita",      "rob",         "robert",
    "robin",     "roger",    "ron",      "ronald",    "rose",      "roy",       "ruby",      "russell",     "ruth",
    "ryan",      "sally",    "sam",      "samantha",  "samuel",    "sandra",    "sandy",     "sara",        "sarah",
    "scott",     "sean",     "sharon",   "shirley",   "sophia",    "sophie",    "stephanie", "stephen",     "steve",
    "steven",    "sue",      "susan",    "tammy",     "ted",       "teresa",    "terry",     "theresa",     "thomas",
    "tim",       "timothy",  "tina",     "tom",       "tommy",     "tony",      "tracy",     "tyler",       "victor",
    "victoria",  "vincent",  "virginia", "walter",    "wayne",     "wendy",     "will",      "william",     "willie",
    "zachary",   "zoe",
};

// Words that open a line but never a name.
const char* const kNotNames[] = {
    "a",    "am",   "an",    "and",    "are", "bye",   "fine",  "good",   "goodbye", "he",   "hello", "help",    "hey",
    "hi",   "how",  "i",     "is",     "it",  "me",    "my",    "no",     "nobody",  "none", "not",   "nothing", "ok",
    "okay", "or",   "play",  "please", "she", "sorry", "thank", "thanks", "the",     "they", "was",   "we",      "well",
    "what", "when", "where", "which",  "who", "why",   "yeah",  "yep",    "yes",     "you",  "your",
};

// What opens a line before the name, longest first. A firm one ("my name is") takes any
// name; a loose one ("I am", "call me") only a word that is no ordinary word.
struct Opening {
    const char* words;
    bool firm;
    bool onlyAsked;  // only in the answer to the question for the name
};
const Opening kOpenings[] = {
    {"you can call me", true, false},
    {"my name is", true, false},
    {"the name is", true, false},
    {"they call me", true, false},
    {"i am called", true, false},
    {"i'm called", true, false},
    {"my name's", true, false},
    {"my names", true, false},
    {"name's", true, false},
    {"call me", false, false},
    {"i am", false, false},
    {"i'm", false, false},
    {"im", false, false},
    {"it is", false, true},
    {"it's", false, true},
    {"this is", false, true},
};

// Words after an opening that are not the name ("my name is actually Tom"), and words that
// end it ("my name is Tom and I play chess").
const char* const kFillers[] = {"actually", "really", "now", "just", "still"};
const char* const kAfterName[] = {"and", "but", "so", "from", "i", "i'm", "im", "what", "how", "who"};

constexpr int MAX_NAME_WORDS = 3;

bool among(const char* const* list, std::size_t n, const std::string& word)
{
    return std::any_of(list, list + n, [&word](const char* w) { return word == w; });
}

struct Token {
    QString typed;  // without the punctuation around it
    std::string lower;
    bool endsClause = false;  // a comma, full stop and the like followed it
};

std::vector<Token> tokensOf(const std::string& line)
{
    static const QString around = QStringLiteral(".,!?;:\"()[]");
    std::vector<Token> tokens;
    for (const QString& raw :
         QString::fromUtf8(line.c_str()).split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        int a = 0;
        int b = raw.size();
        while (a < b && around.contains(raw.at(a)))
            ++a;
        while (b > a && around.contains(raw.at(b - 1)))
            --b;
        Token t;
        t.typed = raw.mid(a, b - a);
        t.lower = t.typed.toLower().toStdString();
        t.endsClause = b < raw.size();
        if (!t.typed.isEmpty())
            tokens.push_back(t);
        else if (!tokens.empty())
            tokens.back().endsClause = true;
    }
    return tokens;
}

// Letters, with apostrophes and hyphens inside ("O'Neil", "Mary-Jane").
bool nameLike(const QString& word)
{
    bool letter = false;
    for (const QChar c : word) {
        if (c.isLetter())
            letter = true;
        else if (c != QLatin1Char('\'') && c != QLatin1Char('-'))
            return false;
    }
    return letter;
}

// Whether a word of a name given loosely is one: a first name, one written with a capital
// where no sentence begins, or, for the answer to the question, a word the lexicon does not
// know.
bool looksLikeName(const Token& t, bool sentenceStart, bool asked)
{
    if (isCommonFirstName(t.lower))
        return true;
    if (!sentenceStart && t.typed.at(0).isUpper())
        return true;
    return asked && !MyWord::_words.empty() && !MyWord::find(t.lower);
}

// The word with a capital: "tom" and "TOM" become "Tom"; "McKay" stays.
QString capitalised(const QString& word)
{
    const bool allLower = word == word.toLower();
    const bool allUpper = word.size() > 1 && word == word.toUpper();
    if (!allLower && !allUpper)
        return word;
    QString out = word.toLower();
    for (int i = 0; i < out.size(); ++i)
        if (i == 0 || out.at(i - 1) == QLatin1Char('-') || out.at(i - 1) == QLatin1Char('\''))
            out[i] = out.at(i).toUpper();
    return out;
}

}  // namespace

bool isCommonFirstName(const std::string& word)
{
    static const std::set<std::string> names(std::begin(kFirstNames), std::end(kFirstNames));
    return names.count(word) > 0;
}

std::string nameGivenIn(const std::string& line, bool asked)
{
    std::vector<Token> tokens = tokensOf(line);
    std::size_t at = 0;
    // A greeting before it: "Hi, I'm Tom".
    for (int n = 0; n < 2 && at < tokens.size(); ++n)
        if (tokens[at].lower == "hi" || tokens[at].lower == "hello" || tokens[at].lower == "hey" ||
            tokens[at].lower == "well")
            ++at;
        else
            break;

    const Opening* opening = nullptr;
    for (const Opening& o : kOpenings) {
        const QStringList words = QString::fromLatin1(o.words).split(QLatin1Char(' '));
        if (at + static_cast<std::size_t>(words.size()) > tokens.size() || (o.onlyAsked && !asked))
            continue;
        bool same = true;
        for (int i = 0; i < words.size() && same; ++i)
            same = tokens[at + static_cast<std::size_t>(i)].lower == words.at(i).toStdString() &&
                   (i + 1 == words.size() || !tokens[at + static_cast<std::size_t>(i)].endsClause);
        if (same) {
            opening = &o;
            at += static_cast<std::size_t>(words.size());
            break;
        }
    }
    if (!opening && !asked)
        return std::string();
    while (opening && at < tokens.size() && among(kFillers, std::size(kFillers), tokens[at].lower))
        ++at;
    if (at >= tokens.size())
        return std::string();
    if (tokens[at].lower == "not" || tokens[at].lower == "no")
        return std::string();  // "my name is not Tom"

    // The name: its words up to the end of the clause.
    std::vector<Token> name;
    bool rest = false;
    for (std::size_t i = at; i < tokens.size(); ++i) {
        if (!nameLike(tokens[i].typed) || (i > at && among(kAfterName, std::size(kAfterName), tokens[i].lower))) {
            rest = true;
            break;
        }
        name.push_back(tokens[i]);
        if (tokens[i].endsClause) {
            rest = i + 1 < tokens.size();
            break;
        }
    }
    if (name.empty() || static_cast<int>(name.size()) > MAX_NAME_WORDS)
        return std::string();
    if (!opening || !opening->firm) {
        // Given loosely, the line is the name and nothing else, and every word looks like one.
        if (rest || among(kNotNames, std::size(kNotNames), name.front().lower))
            return std::string();
        // After a first name, the rest is the family name ("tom baker"). One word alone in
        // answer to the question for the name is the name, whatever else it means.
        const bool firstName = isCommonFirstName(name.front().lower);
        const bool oneWordAnswer = asked && !opening && name.size() == 1;
        for (std::size_t i = 0; i < name.size() && !oneWordAnswer; ++i)
            if (!(firstName || looksLikeName(name[i], !opening && i == 0, asked)))
                return std::string();
    }
    QStringList words;
    for (const Token& t : name)
        words << capitalised(t.typed);
    return words.join(QLatin1Char(' ')).toStdString();
}

}  // namespace mylb
