/*
 * Loads AIML files into a tree of pattern words and answers typed lines from it. Each category's
 * pattern becomes a path of nodes, and a leaf at its end holds the template. getResponse
 * normalizes a line, matches it sentence by sentence and evaluates the template found with
 * resolveNode, which calls getResponse again for srai. All nested calls share budgets, and the
 * first one exceeded sets m_overLimit, which stops the evaluation. The functions at the end build
 * the interpreter on demand and link it to the chat engine; loading may run on another thread, so
 * user variables are kept under a mutex.
 */
#include "chat/aimlParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "base/myApplBase.h"
#include "base/myDate.h"
#include "base/Logger.h"
#include "base/myQTAppl.h"
#include "chat/chatFiles.h"
#include "base/mySaveFile.h"
#include "chat/mySourceFile.h"
#include "chat/myTalkEngine.h"
#include "chat/myTalkRule.h"

namespace {

// The application base holds the interpreter by this class's name without knowing it.
mylb::MyAimlInterpreter* asInterpreter(AIMLParser* parser) { return parser; }
// The comma expression stores the conversion function during static initialisation, and the bool
// exists just to carry that side effect.
const bool g_seen = (mylb::MyAIML::s_asInterpreter = &asInterpreter, true);

const QString kStar = QStringLiteral("*");
const QString kUnderscore = QStringLiteral("_");
// This text doubles as a signal: aimlProcess compares the answer with it to pass the line on to
// the rule set, so both places must use this constant.
const char* const kNoMatch = "Internal Error!";
// Unlike kNoMatch this is put into the answer as ordinary text.
const char* const kTooDeep = "Too much recursion (probable infinite loop)!";

bool isWildcard(const QString& word) { return word == kStar || word == kUnderscore; }

const QRegularExpression& sentenceEnds()
{
    // Built once, at first use. The last character of the class is the Arabic question mark.
    static const QRegularExpression ends(QStringLiteral("[\\.\\?!;\\x{061f}]"));
    return ends;
}

QStringList wordsOf(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Reads an XML file into a DOM document, keeping white space between elements (so that
// the blanks between template elements survive). Element names keep their prefix. Only a
// regular file of a chat file's size whose elements nest at most MAX_NESTING deep is read:
// `why` says what else it is.
bool readDocument(const QString& fileName, QDomDocument& doc, std::string& why)
{
    // Checked before the file is opened, so an oversized or special file is not read at all.
    if (!mylb::regularFileOfSize(fileName.toStdString(), mylb::MAX_CHAT_FILE_BYTES, why))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString().toStdString();
        return false;
    }
    QXmlStreamReader reader(&file);
    // Without namespace processing a name such as html:b keeps its prefix, which resolveNode tests
    // for, and an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    doc = QDomDocument();
    QDomNode current;  // null at the document's level
    int depth = 0;
    // One copy of each element and attribute name for the whole file.
    QHash<QString, QString> names;
    // QString copies share one buffer, so handing out the stored copy keeps thousands of equal
    // element names from each holding its own.
    auto shared = [&names](const QStringRef& name) {
        const QString key = name.toString();
        auto it = names.constFind(key);
        return it != names.constEnd() ? *it : *names.insert(key, key);
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Templates are evaluated by recursion: a deeper file is refused before it is built.
            if (++depth > AIMLParser::MAX_NESTING) {
                why = "its elements nest deeper than " + std::to_string(AIMLParser::MAX_NESTING);
                // Clears what has been built, so that the caller isn't left with half a document.
                doc = QDomDocument();
                return false;
            }
            QDomElement element = doc.createElement(shared(reader.qualifiedName()));
            for (const QXmlStreamAttribute& a : reader.attributes())
                element.setAttribute(shared(a.qualifiedName()), a.value().toString());
            if (current.isNull())
                doc.appendChild(element);
            else
                current.appendChild(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // The parent of the root element is the document, which is no element, so closing the
            // root sets `current` back to null.
            current = current.parentNode().isElement() ? current.parentNode() : QDomNode();
            break;
        case QXmlStreamReader::Characters: {
            // Text outside the root element, such as line breaks after it, is dropped.
            if (current.isNull())
                break;
            const QString text = reader.text().toString();
            // The reader can deliver one run of text in several pieces, for instance around an XML
            // comment, which is skipped. Joining them matters because loadVars and parseCategory
            // read just the first child: "a", a comment and "b" become one node "ab".
            QDomNode last = current.lastChild();
            if (last.isText() && !last.isCDATASection())
                last.toText().appendData(text);
            else
                current.appendChild(doc.createTextNode(text));
            break;
        }
        default:
            break;
        }
    }
    // The loop also ends at a syntax error, so success is decided here: no error and a root
    // element present.
    if (reader.hasError())
        why = "line " + std::to_string(reader.lineNumber()) + ": " + reader.errorString().toStdString();
    else if (doc.documentElement().isNull())
        why = "it holds no element";
    return !reader.hasError() && !doc.documentElement().isNull();
}

// Reads a file of the set, telling the log why one that is there is not read.
bool readSetDocument(const QString& fileName, QDomDocument& doc)
{
    std::string why;
    if (readDocument(fileName, doc, why))
        return true;
    // A file that is missing stays unlogged, since the caller may be trying an optional one; a
    // file that exists but is refused is logged with the reason.
    if (QFileInfo::exists(fileName))
        mylb::logRefusedChatFile(fileName.toStdString(), why);
    return false;
}

// The elements named `name` below `root`, at any depth, in document order.
QList<QDomElement> descendants(const QDomElement& root, const QString& name)
{
    // Walks the tree without recursion: down to the first child if there is one, else to the next
    // sibling, climbing until a node has one. Climbing stops at `root`, which ends the loop, so
    // nothing outside the subtree is visited.
    QList<QDomElement> found;
    QDomNode node = root.firstChild();
    while (!node.isNull() && node != root) {
        if (node.isElement() && node.nodeName() == name)
            found.append(node.toElement());
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node != root && node.nextSibling().isNull())
            node = node.parentNode();
        if (node != root)
            node = node.nextSibling();
    }
    return found;
}

// An index attribute read as an unsigned decimal; 0 when it is not one.
int indexOf(const QDomElement& element, const char* fallback)
{
    bool ok = false;
    // toUInt refuses "-1" and "abc", and values above 1000000 are dropped too. All of these give
    // 0, for which numbered() returns an empty text.
    const uint n = element.attribute(QStringLiteral("index"), QLatin1String(fallback)).trimmed().toUInt(&ok);
    return ok && n <= 1000000u ? int(n) : 0;
}

// A capture by its number counted from 1; empty out of range.
QString numbered(const QStringList& list, int n) { return n >= 1 && n <= list.size() ? list.at(n - 1) : QString(); }

// The swaps of "person", "person2" and "gender": whole words, two-word phrases first.
struct Swap {
    // Must be in lower case, with one blank between two words, because swapWords compares it with
    // a phrase in that form.
    const char* from;
    const char* to;
};
// The row of null pointers ends the table; swapWords relies on it instead of a length.
const Swap kPerson[] = {{"i am", "you are"},    {"you are", "I am"},   {"am i", "are you"}, {"are you", "am I"},
                        {"i was", "you were"},  {"you were", "I was"}, {"i'm", "you're"},   {"you're", "I'm"},
                        {"i've", "you've"},     {"you've", "I've"},    {"i'll", "you'll"},  {"you'll", "I'll"},
                        {"i", "you"},           {"me", "you"},         {"my", "your"},      {"mine", "yours"},
                        {"myself", "yourself"}, {"you", "me"},         {"your", "my"},      {"yours", "mine"},
                        {"yourself", "myself"}, {nullptr, nullptr}};
const Swap kPerson2[] = {{"i am", "he or she is"},
                         {"i was", "he or she was"},
                         {"i", "he or she"},
                         {"me", "him or her"},
                         {"my", "his or her"},
                         {"mine", "his or hers"},
                         {"myself", "himself or herself"},
                         {"he", "I"},
                         {"she", "I"},
                         {"him", "me"},
                         {"his", "my"},
                         {"himself", "myself"},
                         {"herself", "myself"},
                         {nullptr, nullptr}};
const Swap kGender[] = {{"he's", "she's"},      {"she's", "he's"}, {"he", "she"},  {"she", "he"},
                        {"him", "her"},         {"his", "her"},    {"her", "his"}, {"himself", "herself"},
                        {"herself", "himself"}, {nullptr, nullptr}};

QString swapWords(const QString& text, const Swap* table, bool person)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i < words.size();) {
        bool done = false;
        for (int n = 2; n >= 1 && !done; --n) {
            if (i + n > words.size())
                continue;
            const QString phrase = QStringList(words.mid(i, n)).join(QLatin1Char(' ')).toLower();
            for (const Swap* s = table; s->from && !done; ++s) {
                if (phrase != QLatin1String(s->from))
                    continue;
                // "you" is "I" as the subject at the start, "me" elsewhere.
                if (person && phrase == QLatin1String("you"))
                    out << (out.isEmpty() ? QStringLiteral("I") : QStringLiteral("me"));
                else
                    out << QString::fromLatin1(s->to);
                i += n;
                done = true;
            }
        }
        // A word without a row is kept as typed, with its capitals.
        if (!done)
            out << words.at(i++);
    }
    return out.join(QLatin1Char(' '));
}

// A typed word as a capture shows it: without the punctuation around it.
QString shownWord(const QString& token)
{
    // Just the ends are trimmed, so (Anna's), gives Anna's with the inner apostrophe kept. A token
    // made of these marks alone gives an empty text.
    static const QString around = QStringLiteral("\"'()[]{}<>,:`");
    int a = 0;
    int b = token.size();
    while (a < b && around.contains(token.at(a)))
        ++a;
    while (b > a && around.contains(token.at(b - 1)))
        --b;
    return token.mid(a, b - a);
}

bool hasPlaceholder(const std::string& path)
{
    return path.find("${") != std::string::npos || path.find("{$") != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The pattern tree

void Node::clear()
{
    // The node owns its children and leaves. qDeleteAll frees the objects but leaves their
    // pointers in the list, so each list is emptied right after.
    qDeleteAll(childNodes);
    childNodes.clear();
    qDeleteAll(leafList);
    leafList.clear();
}

int Node::countNodes() const
{
    // Counts the node itself, so a tree that is just its root gives 1.
    int n = 1;
    for (const Node* child : childNodes)
        n += child->countNodes();
    return n;
}

int Node::countLeaves() const
{
    int n = leafList.size();
    for (const Node* child : childNodes)
        n += child->countLeaves();
    return n;
}

namespace {
// Steps of the current match. Past the limit a wildcard takes all the words left and no
// further paths are tried, so a long line against many wildcards still ends soon (with the
// categories that take the whole rest, such as the catch-all).
thread_local long t_matchSteps = 0;
constexpr long MATCH_STEPS = 200000;
}  // namespace

// Must be called before each match from the root; otherwise the steps of earlier matches on this
// thread would count against the new one.
void Node::startMatch() { t_matchSteps = 0; }

long Node::matchSteps() { return t_matchSteps; }

// Depth-first search for a path of pattern words that covers the input from word `at` on. The
// first hit wins, so the order of childNodes and leafList, kept by parseCategory, decides between
// patterns. `stars` receives one pair per wildcard, the first word and the number of words: "*
// likes *" on "my old dog likes tea" gives (0, 3) and (4, 1). After a failure `stars` is as it was
// on entry.
bool Node::match(int at, const QStringList& inputWords, const QString& currentThat, const QString& currentTopic,
                 QStringList& capturedThatTexts, QStringList& capturedTopicTexts, Leaf*& leaf,
                 QList<QPair<int, int>>& stars) const
{
    const int end = inputWords.size();
    // With no words left even a wildcard fails, so "hello *" doesn't match a bare "hello".
    if (at >= end)
        return false;
    if (isWildcard(patternWord)) {
        // The wildcard takes one word or more, the fewest first; its own categories only
        // when it has taken all the rest.
        const int from = at;
        for (;;) {
            ++at;
            // Past the limit the wildcard takes the whole rest, so the loop ends in this round and
            // just this node's own leaves are still tried.
            if (++t_matchSteps > MATCH_STEPS)
                at = end;
            // Noted before the children are tried, so that captures stand in pattern order. The
            // entry is taken back when they fail, or at the end of the method when the leaves
            // fail.
            stars.append(qMakePair(from, at - from));
            if (at == end)
                break;
            for (const Node* child : childNodes)
                if (child->match(at, inputWords, currentThat, currentTopic, capturedThatTexts, capturedTopicTexts, leaf,
                                 stars))
                    return true;
            stars.removeLast();
        }
    } else {
        // An empty word marks the root, which consumes nothing and passes the input on to its
        // children.
        if (!patternWord.isEmpty()) {
            if (patternWord != inputWords.at(at))
                return false;
            ++at;
        }
        // A node without a parent goes on past the limit, so a top-level catch-all can still be
        // reached; the other nodes stop trying children.
        if (++t_matchSteps <= MATCH_STEPS || !parentNode)
            for (const Node* child : childNodes)
                if (child->match(at, inputWords, currentThat, currentTopic, capturedThatTexts, capturedTopicTexts, leaf,
                                 stars))
                    return true;
    }
    if (at == end) {
        // Reached when all words are used up. parseCategory keeps the leaves with the most
        // conditions first, so a general category is taken after the ones bound to a `that` or
        // topic have failed.
        for (Leaf* candidate : leafList) {
            leaf = candidate;
            // A candidate that failed may have left captures behind, for example from a `that`
            // that fitted when the topic didn't.
            capturedThatTexts.clear();
            capturedTopicTexts.clear();
            if (!candidate->thatPattern.isEmpty() &&
                !exactMatch(candidate->thatPattern, currentThat, capturedThatTexts))
                continue;
            if (!candidate->topicPattern.isEmpty() &&
                !exactMatch(candidate->topicPattern, currentTopic, capturedTopicTexts))
                continue;
            return true;
        }
    }
    // Takes back the pair that was kept when the wildcard reached the end, so that the caller's
    // list is restored.
    if (isWildcard(patternWord))
        stars.removeLast();
    return false;
}

namespace {

// Matches pattern words from i on against text words from j on, with backtracking, and adds one
// capture per wildcard. "* is *" on "my name is bob": the first wildcard finds "is" at k = 2 and
// captures "my name", then the call with i = 2 and j = 3 captures "bob".
bool matchFrom(const QStringList& p, int i, const QStringList& t, int j, QStringList& caps)
{
    if (i == p.size())
        return j == t.size();
    // Pattern words are left but no text, which fails for a wildcard too; so a wildcard at the end
    // takes at least one word.
    if (j == t.size())
        return false;
    if (!isWildcard(p.at(i)))
        return p.at(i) == t.at(j) && matchFrom(p, i + 1, t, j + 1, caps);
    if (i + 1 == p.size()) {
        // The last wildcard takes the whole rest at once; there is nothing after it to try shorter
        // captures for.
        caps.append(QStringList(t.mid(j)).join(QLatin1Char(' ')));
        return true;
    }
    const bool beforeWildcard = isWildcard(p.at(i + 1));
    // Before a word the wildcard may take nothing; before another wildcard one word or more.
    for (int k = beforeWildcard ? j + 1 : j; k < t.size(); ++k) {
        // Before a word, just the places where that word stands are worth trying. The word is
        // consumed along with the wildcard, hence i + 2 and k + 1 below.
        if (!beforeWildcard && t.at(k) != p.at(i + 1))
            continue;
        caps.append(QStringList(t.mid(j, k - j)).join(QLatin1Char(' ')));
        if (matchFrom(p, beforeWildcard ? i + 1 : i + 2, t, beforeWildcard ? k : k + 1, caps))
            return true;
        // Undoes the capture before a longer one is tried; deeper calls that failed have removed
        // theirs already.
        caps.removeLast();
    }
    return false;
}

}  // namespace

// Compares word by word and respects case, so callers bring both sides to the same form first. New
// captures are appended to `capturedText`, which the caller must clear if it wants these alone.
bool exactMatch(QString pattern, QString text, QStringList& capturedText)
{
    const QStringList p = wordsOf(pattern);
    const QStringList t = wordsOf(text);
    // An empty pattern fits an empty text and nothing else; two empty sides pass on to matchFrom,
    // which accepts them.
    if ((p.isEmpty() || t.isEmpty()) && p.size() != t.size())
        return false;
    if (p.size() > t.size())
        return false;
    return matchFrom(p, 0, t, 0, capturedText);
}

// Looks at direct children only, unlike descendants(), so the `li` items of a nested `random` or
// `condition` don't mix with the outer ones. A null node gives an empty list.
QList<QDomNode> elementsByTagName(QDomNode* node, const QString& tagName)
{
    QList<QDomNode> found;
    if (!node)
        return found;
    for (QDomNode child = node->firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isElement() && child.nodeName() == tagName)
            found.append(child);
    return found;
}

// ---------------------------------------------------------------------------------------
// The interpreter's state and its files

AIMLParser::AIMLParser(bool) : QObject(nullptr), m_random(static_cast<unsigned>(std::rand()))
{
    // applicationDirPath needs an application object, so without one the current folder is used.
    m_folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

AIMLParser::~AIMLParser()
{
    // The tree goes before the documents, because its leaves hold template nodes that belong to
    // them.
    m_root.clear();
    m_documents.clear();
}

// Sets the flag of the talk engine, not of this parser.
void AIMLParser::setReady(bool ready) { mylb::MyTalkEngine::me.m_ready = ready; }

// Brings text to the form in which patterns and input are compared: "What's UP, Bob" becomes
// "whats up bob". Characters are dropped, not replaced by blanks, and a tab or line break is
// dropped too, so getResponse splits at white space before it calls this. Letters and digits
// beyond ASCII stay, as do the wildcards '*' and '_'.
void AIMLParser::normalizeString(QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ascii = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (ascii || u == ' ' || u == '*' || u == '_' || (u >= 0x80 && c.isLetterOrNumber()))
            out += c.toLower();
    }
    text = out;
}

// Drops the patterns and the memory of the conversation. Variables and substitutions stay, since
// they may have been read before the set.
void AIMLParser::resetSet()
{
    m_inputList.clear();
    m_thatList.clear();
    m_depth = 0;
    m_root.clear();
    m_documents.clear();
    m_setBytes = 0;
    m_categories = 0;
}

const char* const AIMLParser::REFUSED = "That is more than I can answer.";

// Keeps the first reason, as later ones are mostly its consequences. A non-empty m_overLimit makes
// resolveNode, content and getResponse return early until the next typed line clears it.
void AIMLParser::refuse(const std::string& limit)
{
    if (m_overLimit.empty())
        m_overLimit = limit;
}

void AIMLParser::startLoading()
{
    // The same mutex guards the predicate in waitLoaded, so a waiting thread can't miss the
    // change.
    std::lock_guard<std::mutex> lock(m_loadMutex);
    m_loading = true;
}

// The order matters: the variables are merged before m_loading falls, so a thread woken from
// waitLoaded reads the final values.
void AIMLParser::endLoading()
{
    {
        // What the GUI thread set meanwhile (the user's name) wins over the files' values.
        std::lock_guard<std::mutex> lock(m_varsMutex);
        for (auto it = m_setWhileLoading.cbegin(); it != m_setWhileLoading.cend(); ++it)
            m_userVars[it.key()] = it.value();
        m_setWhileLoading.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_loadMutex);
        m_loading = false;
    }
    // Signalled after the lock is released, so that the woken thread can take it at once.
    m_loadEnded.notify_all();
}

bool AIMLParser::waitLoaded(int ms)
{
    std::unique_lock<std::mutex> lock(m_loadMutex);
    // Returns at once when nothing is loading, and false when the time runs out first. The
    // predicate also covers a wake-up without a signal.
    return m_loadEnded.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_loading; });
}

// With `present` given this is a pure look-up. Without it an unknown name is added with an empty
// value, and saveVars will then write it out too.
QString AIMLParser::userVar(const QString& name, bool* present)
{
    std::lock_guard<std::mutex> lock(m_varsMutex);
    auto it = m_userVars.find(name);
    if (present)
        *present = it != m_userVars.end();
    if (it == m_userVars.end()) {
        if (present)
            return QString();  // a look that adds nothing
        it = m_userVars.insert(name, QString());
    }
    return it.value();
}

// During a load the value is also kept aside. If the person gives the name Anna and the variables
// file then sets it to something else, endLoading puts Anna back.
void AIMLParser::setUserVar(const QString& name, const QString& value)
{
    std::lock_guard<std::mutex> lock(m_varsMutex);
    m_userVars[name] = value;
    // Also before a load has begun: the loading thread stores the interpreter first.
    if (m_loading || !m_loaded)
        m_setWhileLoading[name] = value;
}

QMap<QString, QString> AIMLParser::userVars() const
{
    // Returns a copy made under the lock, so saveVars can walk through it while another thread
    // sets variables.
    std::lock_guard<std::mutex> lock(m_varsMutex);
    return m_userVars;
}

QString AIMLParser::botVar(const QString& name)
{
    // An unknown name is added with an empty value, as userVar does without its second argument.
    auto it = m_botVars.find(name);
    if (it == m_botVars.end())
        it = m_botVars.insert(name, QString());
    return it.value();
}

// Loads either a folder or, when `aimlFolder` is empty, the files named in a list. In the folder
// form each step depends on the one before: variables, bot values, substitutions, then the set.
// The first failure leaves m_loaded false, but endLoading is reached in any case, so waiting
// threads are released.
void AIMLParser::init(const std::string& aimlFolder, const std::string& listFile)
{
    startLoading();
    bool loaded = false;
    if (!aimlFolder.empty()) {
        m_folder = QString::fromStdString(aimlFolder);
        m_learnFolder = m_folder;
        const QString utils = m_folder + QStringLiteral("/utils/");
        // Variables and bot values come before the AIML files because patterns are evaluated while
        // they load and may contain them.
        if (loadVars(utils + QStringLiteral("vars.xml"), false)) {
            m_varsFile = (utils + QStringLiteral("vars.xml")).toStdString();
            if (loadVars(utils + QStringLiteral("bot.xml"), true) &&
                loadSubstitutions(utils + QStringLiteral("substitutions.xml")))
                loaded = loadAIMLSetFromDir(QStringLiteral("English"));
        }
    } else {
        if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
            if (!appl->m_resourceFolder.empty())
                m_folder = QString::fromStdString(appl->m_resourceFolder);
        loaded = loadAIMLSetFromList(listFile.c_str());
    }
    // Set before endLoading, so that whoever waited for the end sees the result.
    m_loaded = loaded;
    endLoading();
}

// Looks for aiml_set in the folder and then beside it, in the parent. The result is empty when
// neither has one.
QString AIMLParser::getAIMLSetDirectory() const
{
    for (const QString& candidate : {m_folder, m_folder + QStringLiteral("/..")})
        if (QFileInfo::exists(candidate + QStringLiteral("/aiml_set")))
            return candidate + QStringLiteral("/aiml_set");
    return QString();
}

bool AIMLParser::loadAIMLSetFromDir(const QString& name)
{
    QDir dir(getAIMLSetDirectory() + QLatin1Char('/') + name);
    if (!dir.exists())
        return false;
    setUserVar(QStringLiteral("aimlpath"), dir.absolutePath());
    // Done after the folder is known to exist, so a wrong name leaves the set in use as it was.
    resetSet();
    // Sorted by name without regard to case, which fixes the load order. It matters: of two
    // categories with the same pattern and the same kinds of conditions, parseCategory puts the
    // one loaded later first.
    const QStringList files =
        dir.entryList(QStringList{QStringLiteral("*.aiml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // The stop flag is looked at between files, so a file already begun is read to its end.
        if (m_stop)
            break;
        loadAiml(dir.absolutePath() + QLatin1Char('/') + file);
    }
    // The working folder stays as it is: "learn" resolves its names against this folder.
    m_learnFolder = dir.absolutePath();
    return true;
}

// Reads the files in the order of the list. The result is true once a file of user variables has
// been read; bot values and substitutions that are listed but can't be read end the load with
// false.
bool AIMLParser::loadAIMLSetFromList(const char* listFile)
{
    mylb::MySourceFileList list;
    if (!listFile || !*listFile || !list.readFile(listFile))
        return false;
    // The old set is dropped after the list has been read, so an unreadable list leaves it in
    // place.
    resetSet();
    bool varsRead = false;
    if (list.m_items.empty())
        return false;
    // The person's own variables may also be kept in the program's resource folder.
    std::string ownFolder;
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
        ownFolder = appl->m_resourceFolder;
    using Item = mylb::MySourceFileList::Item;
    for (const Item& item : list.m_items) {
        if (m_stop)
            return varsRead;
        if (hasPlaceholder(item.path))
            continue;  // a folder the list names that this run does not have
        if (item.type == Item::RULES || item.type == Item::DATA)
            continue;  // the chat engine's rule and data files
        // Names in the list are relative to the list's folder (a compiled-in list too), and
        // only files of that folder are read: the list must not lead to any other file.
        const std::string path = list.pathOf(item);
        const QString name = QString::fromStdString(path);
        // A variables file is also accepted from the program's resource folder, even when that
        // lies outside the list's folder.
        const bool own = item.type == Item::VARS && !ownFolder.empty() && mylb::liesIn(path, ownFolder);
        // A path that begins with ':' names a Qt resource compiled into the program, so the folder
        // check doesn't apply to it.
        if (!own && path[0] != ':' && !mylb::liesIn(path, list.folder())) {
            mylb::logRefusedChatFile(path, "it lies outside the folder " + list.folder());
            if (item.type == Item::BOTS || item.type == Item::SUBS)
                return false;  // as when it cannot be read
            continue;
        }
        switch (item.type) {
        case Item::AIML:
            // The folder of the first AIML file becomes the one that "learn" resolves names
            // against; later files don't change it.
            if (m_learnFolder.isEmpty())
                m_learnFolder = QFileInfo(name).path();
            loadAiml(name);
            break;
        case Item::VARS:
            // The first variables file listed is remembered in m_varsFile even if reading it
            // fails. Values come from the first one that can be read, and those after it are
            // skipped.
            if (m_varsFile.empty())
                m_varsFile = path;
            if (!varsRead)
                varsRead = loadVars(name, false);
            break;
        case Item::BOTS:
            if (!loadVars(name, true))
                return false;
            break;
        case Item::SUBS:
            if (!loadSubstitutions(name))
                return false;
            break;
        default:
            break;
        }
    }
    return varsRead;
}

bool AIMLParser::loadAiml(const QString& fileName)
{
    // Emitted before the checks, so listeners also hear of files that are then refused.
    emit aboutToLoadAIMLFile(fileName);
    const long long size = QFileInfo(fileName).size();
    // Both limits are tested before the file is parsed, so that a file too many costs no memory.
    if (m_setBytes + size > MAX_SET_BYTES || m_categories >= MAX_CATEGORIES) {
        mylb::logRefusedChatFile(fileName.toStdString(), "the AIML set holds " + std::to_string(m_categories) +
                                                             " categories of " + std::to_string(m_setBytes) +
                                                             " bytes already, as many as a set may have");
        return false;
    }
    QDomDocument doc;
    if (!readSetDocument(fileName, doc))
        return false;
    // Counted once the file has been read, so a refused file uses up none of the set's bytes.
    m_setBytes += size;
    // Kept as long as the set is, because the leaves hold template nodes of this document.
    m_documents.append(doc);
    // descendants() returns a finished list, so removing children inside the loop doesn't disturb
    // the walk.
    for (QDomElement category : descendants(doc.documentElement(), QStringLiteral("category"))) {
        if (m_categories >= MAX_CATEGORIES) {
            mylb::logRefusedChatFile(fileName.toStdString(), "its categories from the " +
                                                                 std::to_string(MAX_CATEGORIES) +
                                                                 "th of the set on are left out");
            break;
        }
        ++m_categories;
        // Must come before the removal below, since it reads the pattern and the `that` of the
        // category.
        parseCategory(&category);
        // Only the template is read again: the rest of the category goes.
        for (QDomNode child = category.firstChild(); !child.isNull();) {
            // Fetched before the removal, because a removed node no longer leads to its sibling.
            const QDomNode next = child.nextSibling();
            if (child.nodeName() != QLatin1String("template"))
                category.removeChild(child);
            child = next;
        }
    }
    return true;
}

// Adds to the variables already held, and a name that occurs again takes the last value. `bot`
// chooses between the bot's values and the person's.
bool AIMLParser::loadVars(const QString& fileName, const bool& bot)
{
    QDomDocument doc;
    if (!readSetDocument(fileName, doc))
        return false;
    for (const QDomElement& set : descendants(doc.documentElement(), QStringLiteral("set"))) {
        const QString name = set.attribute(QStringLiteral("name"));
        // The value is the first child's text; an element without content sets an empty value.
        const QString value = set.firstChild().isNull() ? QString() : set.firstChild().nodeValue();
        if (bot) {
            m_botVars[name] = value;
        } else {
            // Locked for each entry, not for the whole file, so another thread asking for a
            // variable waits briefly.
            std::lock_guard<std::mutex> lock(m_varsMutex);
            m_userVars[name] = value;
        }
    }
    return true;
}

bool AIMLParser::loadSubstitutions(const QString& fileName)
{
    QDomDocument doc;
    if (!readSetDocument(fileName, doc))
        return false;
    for (const QDomElement& entry : descendants(doc.documentElement(), QStringLiteral("substitution"))) {
        const QString from = entry.firstChildElement(QStringLiteral("old")).firstChild().nodeValue();
        const QString to = entry.firstChildElement(QStringLiteral("new")).firstChild().nodeValue();
        // The old text is a regular expression, not a plain string, and is matched without regard
        // to case.
        const QRegularExpression pattern(from, QRegularExpression::CaseInsensitiveOption);
        if (!pattern.isValid())
            continue;  // it could replace nothing
        // The two lists are joined by index in applySubstitutions, so both must grow together; an
        // invalid pattern is left out of both.
        m_subOld.append(pattern);
        m_subNew.append(to);
    }
    return true;
}

bool AIMLParser::saveVars(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("vars"));
    doc.appendChild(root);
    // Works on a copy, so the lock isn't held while files are written.
    const QMap<QString, QString> vars = userVars();
    for (auto it = vars.cbegin(); it != vars.cend(); ++it) {
        QDomElement set = doc.createElement(QStringLiteral("set"));
        set.setAttribute(QStringLiteral("name"), it.key());
        set.appendChild(doc.createTextNode(it.value()));
        root.appendChild(set);
    }
    // The previous file becomes the backup, but only a file that held something: an empty
    // one (a write a full disk cut short) never replaces a good backup. Each file is written
    // whole, synced and renamed, or left as it was.
    const std::string path = QFile::encodeName(fileName).toStdString();
    QFile old(fileName);
    if (old.open(QIODevice::ReadOnly)) {
        const QByteArray before = old.readAll();
        old.close();
        // The result of the backup is ignored on purpose: failing to write it must not keep the
        // new values from being saved.
        if (!before.trimmed().isEmpty())
            (void)mylb::writeWholeFile(path + ".bak", before.toStdString());
    }
    return mylb::writeWholeFile(path, doc.toString(1).toUtf8().toStdString());
}

// ---------------------------------------------------------------------------------------
// Categories

void AIMLParser::parseCategory(QDomNode* category)
{
    // Adds one category to the tree: evaluates its pattern, walks or creates a node per word, and
    // hangs a leaf with the conditions and the template on the last node.
    const QDomElement element = category->toElement();
    QDomNode pattern = element.firstChildElement(QStringLiteral("pattern"));
    // The pattern is evaluated with limits of its own (also in the middle of an answer that
    // "learn"s a file).
    const long evaluations = m_evaluations;
    const int evaluationDepth = m_evaluationDepth;
    const std::string overLimit = m_overLimit;
    // A fresh budget for this pattern. Without it a file learned in the middle of an answer would
    // use up that answer's limits, and an earlier refusal would leave the pattern empty.
    m_evaluations = 0;
    m_evaluationDepth = 0;
    m_overLimit.clear();
    // The pattern is evaluated like a template, so a `bot` element in it is replaced by the bot's
    // value at load time. A later change of that value doesn't alter the tree.
    QString text = pattern.isNull() ? QString() : resolveNode(&pattern, {}, {}, {});
    const bool refused = !m_overLimit.empty();
    m_evaluations = evaluations;
    m_evaluationDepth = evaluationDepth;
    m_overLimit = overLimit;
    // A pattern over the limits adds nothing to the tree; the answer's own budget has been
    // restored just above.
    if (refused)
        return;
    normalizeString(text);

    Node* node = &m_root;
    for (const QString& word : wordsOf(text)) {
        Node* next = nullptr;
        for (Node* child : node->childNodes)
            if (child->patternWord == word) {
                next = child;
                break;
            }
        if (!next) {
            // Children are kept in the order "_", plain words, "*", and match tries them in that
            // order. So "_" beats a word and "*" is the last resort. Adding "good" to "_",
            // "hello", "*" gives "_", "good", "hello", "*".
            next = new Node;
            next->parentNode = node;
            next->patternWord = word;
            if (word == kStar)
                node->childNodes.append(next);
            else if (word == kUnderscore)
                node->childNodes.prepend(next);
            else if (!node->childNodes.isEmpty() && node->childNodes.first()->patternWord == kUnderscore)
                node->childNodes.insert(1, next);
            else
                node->childNodes.prepend(next);
        }
        node = next;
    }

    auto* leaf = new Leaf;
    leaf->parentNode = node;
    const QDomElement that = element.firstChildElement(QStringLiteral("that"));
    // The condition is taken when the element begins with text; a leaf without it fits any
    // previous answer.
    if (!that.isNull() && that.firstChild().isText()) {
        leaf->thatPattern = that.firstChild().nodeValue();
        normalizeString(leaf->thatPattern);
    }
    leaf->templateNode = element.firstChildElement(QStringLiteral("template"));
    const QDomNode parent = element.parentNode();
    // A topic applies through the element that directly encloses the category, and its name may
    // hold wildcards like a pattern.
    if (parent.isElement() && parent.nodeName() == QLatin1String("topic")) {
        leaf->topicPattern = parent.toElement().attribute(QStringLiteral("name"));
        normalizeString(leaf->topicPattern);
    }
    // Rank 3 has both conditions, 2 a topic, 1 a `that`, 0 none, and higher ranks come first. The
    // comparison is strict, so a new leaf goes before those of equal rank: a new 1 in 3, 1, 0
    // lands at index 1, ahead of the older 1.
    auto rank = [](const Leaf* l) { return (l->thatPattern.isEmpty() ? 0 : 1) + (l->topicPattern.isEmpty() ? 0 : 2); };
    int at = 0;
    while (at < node->leafList.size() && rank(node->leafList.at(at)) > rank(leaf))
        ++at;
    node->leafList.insert(at, leaf);
}

// ---------------------------------------------------------------------------------------
// Answering

QString AIMLParser::applySubstitutions(QString text) const
{
    // Each rule works on the result of the ones before it, so the order of the file matters.
    for (int i = 0; i < m_subOld.size() && i < m_subNew.size(); ++i)
        text.replace(m_subOld.at(i), m_subNew.at(i));
    return text;
}

// Answers a typed line, or with `srai` set a text produced by a template. The typed line starts
// the budgets and the history; srai calls run inside it, add to the same counters and return their
// text without touching the history.
QString AIMLParser::getResponse(QString input, const bool& srai)
{
    if (srai) {
        // m_depth is the current nesting and falls again on return, while m_nested counts all srai
        // calls of the typed line. The second catches templates that branch widely without going
        // deep.
        ++m_depth;
        ++m_nested;
        // A text that keeps growing from srai to srai ends here.
        if (input.size() > MAX_TEXT)
            refuse("an srai's text grew longer than " + std::to_string(MAX_TEXT) + " characters");
        if (!m_overLimit.empty()) {
            // Every way out of an srai call has to take back the increment above, or later lines
            // would start too deep.
            --m_depth;
            return QString();
        }
    } else {
        m_nested = 0;
        m_evaluations = m_matchWork = m_substituted = 0;
        m_evaluationDepth = 0;
        m_overLimit.clear();
        input.truncate(MAX_TEXT);  // a line: its beginning is answered
    }
    // Counted before the replacing is done, and over all nested calls, so that repeated srai calls
    // can't pile up unlimited regular expression work.
    m_substituted += input.size();
    if (m_substituted > MAX_SUBSTITUTED)
        refuse("the substitutions went over more than " + std::to_string(MAX_SUBSTITUTED) + " characters");
    if (m_overLimit.empty())
        input = applySubstitutions(input);
    if (!srai) {
        // Newest first, and stored before the evaluation, so an `input` element with index 1 gives
        // the line now being answered.
        m_inputList.prepend(input);
        while (m_inputList.size() > HISTORY)
            m_inputList.removeLast();
    }
    // Read once for all sentences of this call. A topic set by the first sentence's template
    // therefore works in the srai calls after it and on the next line, not on the second sentence.
    QString topic = userVar(QStringLiteral("topic"));
    normalizeString(topic);

    QString result;
    const QStringList sentences = input.split(sentenceEnds(), Qt::SkipEmptyParts);
    for (int s = 0; s < sentences.size() && m_overLimit.empty(); ++s) {
        // The sentence's words in the patterns' form, and as typed for the captures.
        QStringList words;
        QStringList shown;
        for (const QString& token :
             sentences.at(s).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            QString word = token;
            normalizeString(word);
            // A token with no letters or digits is left out of both lists. They must stay
            // parallel, because the captures found in `words` are cut out of `shown` by index.
            if (word.isEmpty())
                continue;
            words << word;
            shown << shownWord(token);
        }
        if (!words.isEmpty()) {
            // Each stored answer has its last sentence first, so this is the last sentence said;
            // it is empty at the start of a conversation.
            const QString that =
                m_thatList.isEmpty() || m_thatList.first().isEmpty() ? QString() : m_thatList.first().first();
            QStringList thatStars;
            QStringList topicStars;
            QList<QPair<int, int>> taken;
            Leaf* leaf = nullptr;
            Node::startMatch();
            const bool matched = m_root.match(0, words, that, topic, thatStars, topicStars, leaf, taken);
            // Each match has its own step limit; this sum bounds the matching of the whole line,
            // over its sentences and srai calls.
            m_matchWork += Node::matchSteps();
            if (m_matchWork > MAX_MATCH_WORK)
                refuse("the patterns took more than " + std::to_string(MAX_MATCH_WORK) + " steps");
            if (!matched) {
                if (srai)
                    --m_depth;
                // One sentence without a match gives up the whole call, including the text
                // gathered from earlier sentences. The history of answers stays unchanged.
                return QString::fromLatin1(kNoMatch);
            }
            QStringList stars;
            // Turns the (start, count) pairs into the words as typed: the pair (1, 2) on "I",
            // "Like", "Tea" gives "Like Tea".
            for (const auto& t : taken)
                stars << QStringList(shown.mid(t.first, t.second)).join(QLatin1Char(' '));
            // Ends a chain of srai calls that lead back to themselves: the text is put in place of
            // a further evaluation, and the calls return normally.
            if (m_depth < MAX_DEPTH && m_nested <= MAX_NESTED)
                result += resolveNode(&leaf->templateNode, stars, thatStars, topicStars).trimmed();
            else
                result += QString::fromLatin1(kTooDeep);
            if (result.size() > MAX_TEXT)
                refuse("the answer grew longer than " + std::to_string(MAX_TEXT) + " characters");
        }
        if (s + 1 < sentences.size())
            result += QLatin1Char(' ');
    }
    // An exceeded budget gives an empty text here; the call for the typed line at the bottom of
    // the chain logs the reason and chooses the reply.
    if (srai) {
        --m_depth;
        return m_overLimit.empty() ? result : QString();
    }
    if (!m_overLimit.empty()) {
        if (mylb::Logger* log = mylb::Logger::pMe)
            log->printAlways("AIML:", ("no answer to \"" + input.left(80).toStdString() + "\": " + m_overLimit).c_str(),
                             "\n");
        result = QString::fromLatin1(REFUSED);
    }
    QStringList answer;
    // Stored in the patterns' form and in reverse order, for the `that` conditions: "Hello. How
    // are you?" is kept as "how are you", "hello".
    for (const QString& part : result.trimmed().split(sentenceEnds(), Qt::SkipEmptyParts)) {
        QString sentence = applySubstitutions(part);
        normalizeString(sentence);
        answer.prepend(sentence.trimmed());
    }
    m_thatList.prepend(answer);
    while (m_thatList.size() > HISTORY)
        m_thatList.removeLast();
    return result;
}

// Runs nothing, so a `system` element adds no text to the answer, although its content has been
// evaluated by then.
QString AIMLParser::executeCommand(const QString&) { return QString(); }

QString AIMLParser::content(QDomNode* node, const QStringList& stars, const QStringList& thatStars,
                            const QStringList& topicStars)
{
    QString text;
    // Evaluates the children from left to right, so a variable set by one element can be read by
    // the next. It stops as soon as a budget is exceeded.
    for (QDomNode child = node->firstChild(); !child.isNull() && m_overLimit.empty(); child = child.nextSibling()) {
        text += resolveNode(&child, stars, thatStars, topicStars);
        if (text.size() > MAX_TEXT) {
            refuse("a template's text grew longer than " + std::to_string(MAX_TEXT) + " characters");
            return QString();
        }
    }
    return text;
}

QString AIMLParser::condition(const QDomElement& element, const QStringList& stars, const QStringList& thatStars,
                              const QStringList& topicStars)
{
    const QString nameAttr = QStringLiteral("name");
    const QString valueAttr = QStringLiteral("value");
    // The wanted value acts as a pattern and the variable as the text, both in upper case so that
    // case doesn't matter. A value of "*" thus holds for a variable that has at least one word,
    // and fails for an empty one.
    auto holds = [this](const QString& variable, const QString& value) {
        QStringList ignored;
        return exactMatch(value.toUpper(), userVar(variable).toUpper(), ignored);
    };
    // The form with both attributes on the element itself: the whole content or nothing.
    if (element.hasAttribute(nameAttr) && element.hasAttribute(valueAttr)) {
        QDomNode node = element;
        return holds(element.attribute(nameAttr), element.attribute(valueAttr))
                   ? content(&node, stars, thatStars, topicStars)
                   : QString();
    }
    QDomNode self = element;
    // The list form: the first item that holds is evaluated and the rest are ignored.
    for (QDomNode li : elementsByTagName(&self, QStringLiteral("li"))) {
        const QDomElement item = li.toElement();
        // An item without a value is the default. It ends the search, so items placed after it are
        // not looked at.
        if (!item.hasAttribute(valueAttr))
            return resolveNode(&li, stars, thatStars, topicStars);
        // The variable is named once on the condition, or by each item for itself.
        const QString variable =
            element.hasAttribute(nameAttr) ? element.attribute(nameAttr) : item.attribute(nameAttr);
        if (holds(variable, item.attribute(valueAttr)))
            return resolveNode(&li, stars, thatStars, topicStars);
    }
    return QString();
}

// Adds a file to the set while an answer is being made. loadAiml extends the tree and deletes no
// node, so the leaf now being answered stays valid. The element itself gives no text.
QString AIMLParser::learn(const QString& fileName)
{
    if (fileName.isEmpty() || m_learnFolder.isEmpty())
        return QString();
    // Absolute names and Qt resource names are kept as they are, but they go through the same
    // folder check as relative ones.
    const QString path = QDir::isAbsolutePath(fileName) || fileName.startsWith(QLatin1Char(':'))
                             ? fileName
                             : m_learnFolder + QLatin1Char('/') + fileName;
    // Only files of the AIML folder: a template's text may carry the user's words.
    std::string why;
    if (mylb::chatFileReadable(path.toStdString(), m_learnFolder.toStdString() + "/", mylb::MAX_CHAT_FILE_BYTES,
                               why))
        loadAiml(path);
    else
        mylb::logRefusedChatFile(path.toStdString(), why);
    return QString();
}

// Evaluates one template node to text. Text nodes give their characters, elements act by name, and
// other nodes give nothing. With content() it recurses through the template and with getResponse()
// into further categories, so the limits at its head apply to the whole answer.
QString AIMLParser::resolveNode(QDomNode* node, const QStringList& capturedTexts, const QStringList& capturedThatTexts,
                                const QStringList& capturedTopicTexts)
{
    if (!node || node->isNull() || !m_overLimit.empty())
        return QString();
    // Bounds the total work, whereas the depth check below bounds the stack; a wide template can
    // exceed the first without the second.
    if (++m_evaluations > MAX_EVALUATIONS) {
        refuse("more than " + std::to_string(MAX_EVALUATIONS) + " template nodes were evaluated");
        return QString();
    }
    // Evaluation recurses into the elements and through srai: its depth is bounded.
    struct Depth {
        int& depth;
        // Raises the shared counter, and the destructor lowers it on each of the many returns
        // below.
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(m_evaluationDepth);
    if (m_evaluationDepth > MAX_EVALUATION_DEPTH) {
        refuse("template nodes nested deeper than " + std::to_string(MAX_EVALUATION_DEPTH));
        return QString();
    }
    if (node->isText())
        return node->toText().data();
    if (!node->isElement())
        return QString();
    const QDomElement element = node->toElement();
    const QString name = element.tagName();
    const QStringList& stars = capturedTexts;

    // This and `condition` are handled before content() is called, because just one of their items
    // may be evaluated. Otherwise each item's `set` and srai would take effect.
    if (name == QLatin1String("random")) {
        const QList<QDomNode> items = elementsByTagName(node, QStringLiteral("li"));
        if (items.isEmpty())
            return QString();
        QDomNode chosen = items.at(int(m_random() % unsigned(items.size())));
        return resolveNode(&chosen, capturedTexts, capturedThatTexts, capturedTopicTexts);
    }
    if (name == QLatin1String("condition"))
        return condition(element, capturedTexts, capturedThatTexts, capturedTopicTexts);

    // From here on the content is evaluated first, whatever the element does with the text.
    const QString text = content(node, capturedTexts, capturedThatTexts, capturedTopicTexts);
    // The answer is escaped as a whole on its way to the window, so markup elements give
    // their text only.
    if (name.startsWith(QLatin1String("html:")))
        return text;
    if (name == QLatin1String("set")) {
        // The variable gets the trimmed text, while the answer keeps the blanks around it.
        setUserVar(element.attribute(QStringLiteral("name")), text.trimmed());
        return text;
    }
    if (name == QLatin1String("srai"))
        return getResponse(text, true);
    // The content has been evaluated above, so its variables are set; just its text is dropped.
    if (name == QLatin1String("think"))
        return QString();
    if (name == QLatin1String("system"))
        return executeCommand(text);
    if (name == QLatin1String("learn"))
        return learn(text.trimmed());
    if (name == QLatin1String("uppercase"))
        return text.toUpper();
    if (name == QLatin1String("lowercase"))
        return text.toLower();
    if (name == QLatin1String("person") || name == QLatin1String("person2") || name == QLatin1String("gender")) {
        // An empty element stands for the first capture; value(0) gives an empty text when there
        // is none.
        const QString words = element.hasChildNodes() ? text : stars.value(0);
        const Swap* table = name == QLatin1String("person")    ? kPerson
                            : name == QLatin1String("person2") ? kPerson2
                                                               : kGender;
        return swapWords(words, table, name == QLatin1String("person"));
    }
    // Elements with content and no rule above give that content; `template`, `pattern` and `li`
    // pass through here. The elements below are therefore reached when they are empty.
    if (element.hasChildNodes())
        return text;

    if (name == QLatin1String("star"))
        return numbered(stars, indexOf(element, "1"));
    if (name == QLatin1String("thatstar"))
        return numbered(capturedThatTexts, indexOf(element, "1"));
    if (name == QLatin1String("topicstar"))
        return numbered(capturedTopicTexts, indexOf(element, "1"));
    // The index is "answer,sentence", both counted back from the latest: "2,1" is the last
    // sentence of the answer before the last. A single number counts sentences, so "2" is read as
    // "1,2". Anything that isn't a number becomes 0 and gives an empty text.
    if (name == QLatin1String("that")) {
        QString index = element.attribute(QStringLiteral("index"), QStringLiteral("1,1"));
        if (!index.contains(QLatin1Char(',')))
            index = QStringLiteral("1,") + index;
        const QStringList parts = index.split(QLatin1Char(','));
        const int n = parts.value(0).trimmed().toInt();
        const int m = parts.value(1).trimmed().toInt();
        if (n < 1 || n > m_thatList.size())
            return QString();
        return numbered(m_thatList.at(n - 1), m);
    }
    // Short for an srai of the first capture, so it counts against the same nesting limits.
    if (name == QLatin1String("sr"))
        return getResponse(stars.value(0), true);
    if (name == QLatin1String("br"))
        return QStringLiteral("\n");
    if (name == QLatin1String("get"))
        return userVar(element.attribute(QStringLiteral("name")));
    if (name == QLatin1String("bot"))
        return botVar(element.attribute(QStringLiteral("name")));
    if (name == QLatin1String("input"))
        return numbered(m_inputList, indexOf(element, "1"));
    return QString();
}

// ---------------------------------------------------------------------------------------
// The holder's share of the chat engine

namespace mylb {

namespace {
// How long the sign-on waits for a set that is still loading before it asks for the name.
constexpr int SIGNON_WAIT_MS = 3000;
}  // namespace

// Returns the shared interpreter and builds it at the first call. The result is null without a
// holder or while the loading thread is at work, so callers must test it.
AIMLParser* aimlInterpreter()
{
    MyAIML* holder = MyAIML::me();
    if (!holder)
        return nullptr;
    if (AIMLParser* parser = holder->m_parser.load())
        return parser;
    // The loading thread is building one: it stores it in the holder itself.
    MyAimlThread& thread = MyAimlThread::me();
    if (thread.isBusy() || thread.isRunning())
        return nullptr;
    AIMLParser* made = nullptr;
    // The application's own factory goes first, then the function set in the holder, and a plain
    // AIMLParser if neither gives one.
    if (MyQTAppl* appl = MyQTAppl::m_pMyQtAppl)
        made = appl->newAimlParser();
    else if (holder->m_newInterpreter)
        made = holder->m_newInterpreter();
    if (!made)
        made = new AIMLParser(false);
    AIMLParser* none = nullptr;
    // Two threads may get here together. The exchange lets one of them store its parser; for the
    // other, `none` then holds the stored one, which is returned after its own is deleted.
    if (!holder->m_parser.compare_exchange_strong(none, made)) {
        delete made;
        return none;
    }
    // Loading begins after the parser has been published, so another thread may get it half
    // loaded. That is why aimlSignon waits and aimlProcess checks isLoading.
    made->init(holder->m_folder, holder->m_listFile);
    if (made->m_loaded)
        made->setReady(true);
    return made;
}

// Writes a greeting and returns true if the person's name is known; otherwise it asks for the name
// and returns false.
bool aimlSignon(std::stringstream& out)
{
    AIMLParser* parser = aimlInterpreter();
    bool present = false;
    QString name;
    // `present` stays false when there is no parser or the wait runs out, so these cases lead to
    // the question as well.
    if (parser && parser->waitLoaded(SIGNON_WAIT_MS))
        name = parser->userVar(QStringLiteral("name"), &present);
    if (!present) {
        out << "<br>What is your name?<br>";
        return false;
    }
    // The name was typed by a person and goes into HTML, so it is escaped first. It may be stored
    // but empty, which two of the greetings allow for.
    const std::string shown = name.toHtmlEscaped().toStdString();
    switch (talkRandom() % 5) {
    case 0:
        out << "Hi " << shown;
        break;
    case 1: {
        MyDate now;
        now.now();
        // Evening runs from 21 to 4, afternoon from 13 to 20 and morning from 5 to 12. The evening
        // test comes first, since 21 and later would also pass the afternoon test.
        out << (now.m_hour >= 21 || now.m_hour < 5 ? "Good evening"
                : now.m_hour >= 13                 ? "Good afternoon"
                                                   : "Good morning");
        break;
    }
    case 2:
        out << "How are you";
        if (!shown.empty())
            out << ", " << shown;
        break;
    case 3:
        out << "Hey " << shown;
        break;
    default:
        out << "Hello " << (shown.empty() ? std::string(" user") : shown) << "<br>"
            << "You can enter moves here (e2-e4), give simple commands (back, forward, advise, …) or just talk with me";
        break;
    }
    return true;
}

bool aimlProcess(std::stringstream& out, const std::string& line)
{
    AIMLParser* parser = aimlInterpreter();
    // Doesn't wait as the sign-on does: until the set is ready, false leaves the line to the rule
    // set.
    if (!parser || !parser->m_loaded || parser->isLoading())
        return false;
    const QString answer = parser->getResponse(QString::fromUtf8(line.c_str()), false);
    // A line no category takes goes on to the rule set.
    if (answer.trimmed().isEmpty() || answer == QLatin1String(kNoMatch))
        return false;
    // The engine answers in rich text: what the person typed may come back in a capture.
    out << toRichText(answer.toStdString());
    return true;
}

void aimlSetUserName(const std::string& name)
{
    // May build the interpreter first. A name given during the load survives it, because
    // setUserVar keeps the value aside.
    if (AIMLParser* parser = aimlInterpreter())
        parser->setUserVar(QStringLiteral("name"), QString::fromUtf8(name.c_str()));
}

}  // namespace mylb
