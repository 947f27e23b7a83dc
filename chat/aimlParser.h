// The AIML interpreter: loads an AIML set into a word tree, keeps the user's variables, the
// bot's properties and the input substitutions, and answers a line of text.
#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <sstream>
#include <string>

#include "base/myAIML.h"

class Node;

// One category: where its pattern ends in the tree, its template and its that and topic.
class Leaf {
public:
    Node* parentNode = nullptr;
    QDomNode templateNode;
    QString topicPattern;
    QString thatPattern;
};

// One word of the patterns; the root has an empty word.
class Node {
public:
    Node() = default;
    ~Node() { clear(); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Whether the words from `at` on match a path below this node whose leaf accepts the
    // current that and topic; `leaf`, the that and topic captures and the words each
    // wildcard of the path took (`stars`, in pattern order) then tell the category.
    bool match(int at, const QStringList& inputWords, const QString& currentThat, const QString& currentTopic,
               QStringList& capturedThatTexts, QStringList& capturedTopicTexts, Leaf*& leaf,
               QList<QPair<int, int>>& stars) const;
    // Starts the step count of a match from the root on this thread.
    static void startMatch();
    // The steps of the match since then.
    static long matchSteps();
    void clear();
    // Nodes and leaves below this one, this one included.
    int countNodes() const;
    int countLeaves() const;

    Node* parentNode = nullptr;
    QString patternWord;
    QList<Node*> childNodes;  // "_" first, then words, "*" last
    QList<Leaf*> leafList;    // by falling rank; among equals, the one added last first
};

// Word-wise wildcard match of `pattern` on `text`, both split at spaces: "*" and "_" take
// the fewest words that let the rest match (none before a word, at least one at the end);
// appends one capture per wildcard to `capturedText` when it matches.
bool exactMatch(QString pattern, QString text, QStringList& capturedText);

// The child elements of `node` named `tagName`, in document order (not deeper ones).
QList<QDomNode> elementsByTagName(QDomNode* node, const QString& tagName);

class AIMLParser : public QObject, public mylb::MyAimlInterpreter {
    Q_OBJECT
public:
    explicit AIMLParser(bool displayTree);
    ~AIMLParser() override;

    // Loads from the AIML folder or, when it is empty, from the items of the talk list.
    void init(const std::string& aimlFolder, const std::string& listFile) override;
    bool saveVars(const QString& fileName) override;
    // Sets the chat engine's AIML-ready flag.
    void setReady(bool ready) override;

    bool loadAIMLSetFromDir(const QString& name);
    QString getAIMLSetDirectory() const;
    bool loadAIMLSetFromList(const char* listFile);
    bool loadAiml(const QString& fileName);
    bool loadVars(const QString& fileName, const bool& bot);
    bool loadSubstitutions(const QString& fileName);

    // The answer to a line; `srai` for the nested calls of the templates.
    QString getResponse(QString input, const bool& srai);
    QString resolveNode(QDomNode* node, const QStringList& capturedTexts, const QStringList& capturedThatTexts,
                        const QStringList& capturedTopicTexts);
    void parseCategory(QDomNode* category);
    // The hook of the element "system": runs nothing.
    QString executeCommand(const QString& command);
    static void normalizeString(QString& text);

    // The user's variables, from any thread: a value set while the set is loading wins over
    // the one the files give.
    QString userVar(const QString& name, bool* present = nullptr);
    void setUserVar(const QString& name, const QString& value);
    QMap<QString, QString> userVars() const;
    QString botVar(const QString& name);
    // Waits up to `ms` until no load runs; true when none runs.
    bool waitLoaded(int ms);
    bool isLoading() const { return m_loading; }
    void setRandomSeed(unsigned seed) { m_random.seed(seed); }
    int categoryCount() const { return m_root.countLeaves(); }
    int nodeCount() const { return m_root.countNodes(); }
    // The folder whose files "learn" may load (empty: none).
    const QString& learnFolder() const { return m_learnFolder; }

    static constexpr int MAX_DEPTH = 50;     // nesting of "srai" and "sr"
    static constexpr int MAX_NESTED = 2000;  // nested answers within one answer
    static constexpr int HISTORY = 50;       // inputs and answers kept

    // What a set may hold and an answer may do, far above what sets in use need (their
    // templates nest a few levels, their answers are a few sentences): past a limit a file
    // is not read, or the answer is refused, and the log says so.
    static constexpr int MAX_NESTING = 64;                  // elements inside one another in a file
    static constexpr long long MAX_SET_BYTES = 64LL << 20;  // all files of a set together
    static constexpr int MAX_CATEGORIES = 300000;
    static constexpr int MAX_TEXT = 16384;             // characters of a line, an srai's text or an answer
    static constexpr long MAX_EVALUATIONS = 200000;    // template nodes evaluated for one answer
    static constexpr long MAX_MATCH_WORK = 1000000;    // pattern-tree steps for one answer
    static constexpr long MAX_SUBSTITUTED = 200000;    // characters the substitutions go over for one answer
    static constexpr int MAX_EVALUATION_DEPTH = 1000;  // template nodes inside one another, srai included
    // The answer given instead of one past a limit.
    static const char* const REFUSED;

signals:
    void aboutToLoadAIMLFile(const QString& name);

private:
    void resetSet();
    void startLoading();
    void endLoading();
    QString applySubstitutions(QString text) const;
    QString condition(const QDomElement& element, const QStringList& stars, const QStringList& thatStars,
                      const QStringList& topicStars);
    QString content(QDomNode* node, const QStringList& stars, const QStringList& thatStars,
                    const QStringList& topicStars);
    QString learn(const QString& fileName);

public:
    QMap<QString, QString> m_botVars;
    QList<QRegularExpression> m_subOld;
    QStringList m_subNew;
    QStringList m_inputList;        // newest first
    QList<QStringList> m_thatList;  // newest first; each answer's sentences, last first
    Node m_root;
    int m_depth = 0;
    QString m_folder;

private:
    mutable std::mutex m_varsMutex;
    QMap<QString, QString> m_userVars;
    QMap<QString, QString> m_setWhileLoading;
    std::atomic<bool> m_loading{false};
    std::mutex m_loadMutex;
    std::condition_variable m_loadEnded;
    QList<QDomDocument> m_documents;  // the templates live in them
    QString m_learnFolder;
    std::mt19937 m_random;
    int m_nested = 0;  // nested answers of the current answer
    // The work of the current answer, and the limit it passed (null while none).
    long m_evaluations = 0;
    long m_matchWork = 0;
    long m_substituted = 0;
    int m_evaluationDepth = 0;
    std::string m_overLimit;
    long long m_setBytes = 0;  // of the files of the set read so far
    int m_categories = 0;
    void refuse(const std::string& limit);
};

namespace mylb {

// The AIML holder's share of the chat engine, on the GUI thread. The interpreter of the
// holder, built and loaded here when there is none and no loading thread is building one.
AIMLParser* aimlInterpreter();
// The greeting (true: the user's name is known) or the question for the name, as rich text.
bool aimlSignon(std::stringstream& out);
// The interpreter's answer to `line` (plain text, "\n" between lines); false while no set
// is loaded, when the answer is empty or when no category takes the line.
bool aimlProcess(std::stringstream& out, const std::string& line);
// Stores the user's name in the interpreter's variables.
void aimlSetUserName(const std::string& name);

}  // namespace mylb
