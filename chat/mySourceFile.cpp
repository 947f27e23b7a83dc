/*
 * Reads the talk list and the rule files it names into one TalkData. The list's readFile must come
 * first: it sets m_folder and collects the items, each with the type of the header above it, which
 * loadItems then reads in list order. For a rule file, onLine sends each line by section to a
 * table or to onRuleLine, which gathers one rule in m_rule until flush stores it. The stop flag
 * and data.full, shared by both readers, end the work early, and what was stored by then stays.
 */
#include "chat/mySourceFile.h"

#include <QFileInfo>
#include <QString>

#include <cstring>

#include "base/Logger.h"
#include "chat/chatFiles.h"

namespace mylb {

namespace {

std::string lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// The "[...]" pairs of an A or E line up to its first ":": the texts between the brackets;
// a "]" before any "[" gives an empty one.
std::vector<std::string> bracketed(const std::string& line)
{
    std::vector<std::string> names;
    // Brackets after the first ":" belong to the text and are not read. "A[x][y]: z" gives "x" and
    // "y".
    const std::string head = line.substr(0, line.find(':'));
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '[') {
            open = i;
        } else if (head[i] == ']') {
            names.push_back(open == std::string::npos ? std::string() : head.substr(open + 1, i - open - 1));
            open = std::string::npos;
        }
    }
    return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The talk list

MySourceFileList::MySourceFileList()
{
    m_commentChars = ";";
    m_decode = true;
    m_variables = true;
}

bool MySourceFileList::readFile(const char* path)
{
    const std::string list = path ? path : "";
    m_folder = folderOfFile(list);
    std::string why;
    if (!regularFileOfSize(list, MAX_TALK_LIST_BYTES, why)) {
        logRefusedChatFile(list, why);
        return false;
    }
    return MyTextFile::readFile(list.c_str());
}

std::string MySourceFileList::pathOf(const Item& item) const
{
    if (!item.path.empty() && (item.path[0] == '/' || item.path[0] == ':'))
        return item.path;
    return m_folder + item.path;
}

bool MySourceFileList::onLine(char* line)
{
    if (line[0] == '~') {
        m_ended = true;
        return false;
    }
    if (line[0] == '[') {
        static const char* const kinds[Item::KINDS] = {"rules", "data", "aiml", "vars", "bots", "subs"};
        // The index found becomes the item type, so the table must keep the order of Item's
        // constants. The first kind found in the line wins; a header with none of them leaves the
        // earlier type in force.
        for (int kind = 0; kind < Item::KINDS; ++kind) {
            if (std::strstr(line, kinds[kind])) {
                m_type = kind;
                break;
            }
        }
        return true;
    }
    m_items.push_back({line, m_type});
    return true;
}

void MySourceFileList::loadItems(TalkData& data, const std::atomic<bool>* stop)
{
    for (const Item& item : m_items) {
        // Asked again for each item, since the rule reader below can set data.full.
        if ((stop && *stop) || data.full)
            return;
        if (item.type != Item::RULES && item.type != Item::DATA)
            continue;  // the AIML interpreter's files
        const std::string path = pathOf(item);
        // Only files of the list's folder: a list must not show any other file in the chat.
        std::string why;
        if (!chatFileReadable(path, m_folder, MAX_CHAT_FILE_BYTES, why)) {
            logRefusedChatFile(path, why);
            data.unread.push_back(path);
            continue;
        }
        const long long size = QFileInfo(QString::fromUtf8(path.c_str())).size();
        // The size is counted before reading. The first file that would pass the limit ends the
        // loading, even if a later one were small enough.
        if (data.bytes + size > MAX_TALK_BYTES) {
            logRefusedChatFile(path, "the files of the talk list hold more than " + std::to_string(MAX_TALK_BYTES) +
                                         " bytes together");
            data.full = true;
            return;
        }
        data.bytes += size;
        if (item.type == Item::RULES) {
            // A new reader for each file, so no open rule, section, default or line code passes
            // from one file to the next.
            MySourceFile rules(data, stop);
            if (!rules.readFile(path.c_str())) {
                data.unread.push_back(path);
                if (Logger* log = Logger::pMe)
                    log->write("Cannot read file: " + path, Logger::eol);
            }
        } else if (item.type == Item::DATA) {
            // Only the data items hold knowledge items; AIML and variable files hold none.
            MyItemFile reader;
            // Keeps the items out of the shared registries, the reader's default targets.
            reader.m_objects = &data.objects;
            reader.m_classes = &data.classes;
            // Items stored before a failure stay in data.
            if (parseObjectData(path.c_str(), reader) < 0)
                data.unread.push_back(path);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Rule files

MySourceFile::MySourceFile(TalkData& data, const std::atomic<bool>* stop) : m_data(data), m_stop(stop)
{
    m_commentChars = ";";
    m_decode = true;
}

bool MySourceFile::readFile(const char* path)
{
    m_path = path ? path : "";
    return MyTextFile::readFile(m_path.c_str());
}

// `size` is the table's size before the new entry. One full table ends the reading of the whole
// rule set, as onLine and loadItems stop on data.full; the log line is written while that flag is
// still false, so it is not repeated.
bool MySourceFile::room(std::size_t size)
{
    if (size < MAX_TABLE_ENTRIES)
        return true;
    if (!m_data.full)
        logRefusedChatFile(m_path, "a table of the rule set is full; the rest of the rule files is left out");
    m_data.full = true;
    return false;
}

// Called when a new rule starts, at a "#" line and at the end of the file.
void MySourceFile::flush()
{
    if (m_rule.m_keys.empty())
        return;  // what it holds joins the next rule that gets a key
    if (m_data.rules.size() >= MAX_RULES) {
        if (!m_data.full)
            logRefusedChatFile(m_path, "the rule set holds " + std::to_string(MAX_RULES) +
                                           " rules; the rest of the rule files is left out");
        m_data.full = true;
    } else {
        m_data.rules.push_back(m_rule);
    }
    m_rule.clear();
}

bool MySourceFile::onLine(char* raw)
{
    if ((m_stop && *m_stop) || m_data.full)
        return false;
    const std::string line = raw;
    // Step 1. A block collects its lines.
    if (m_inBlock) {
        // Blocks are handled before the other steps, so a "~" or "[" at the start of a line inside
        // one is plain text.
        if (line[0] == '}')
            m_inBlock = false;
        else
            m_block += line;
        return true;
    }
    // Step 2. A "~" line ends the file.
    if (line[0] == '~') {
        m_ended = true;
        return false;
    }
    // Step 3. Section headers.
    if (line[0] == '[') {
        onSectionHeader(line);
        return true;
    }
    // Step 4. By section.
    if (m_section == CATEGORIES)
        onRuleLine(line);
    else
        onTableLine(line);
    return true;
}

void MySourceFile::onSectionHeader(const std::string& line)
{
    // The letters after the bracket decide: "[RA" is random phrases, another "[R" replacements; an
    // unknown header keeps the section.
    const char second = line.size() > 1 ? line[1] : '\0';
    if (second == 'C')
        m_section = CATEGORIES;
    else if (second == 'R')
        m_section = line.size() > 2 && line[2] == 'A' ? RANDOM_PHRASES : REPLACEMENTS;
    else if (second == 'T')
        m_section = TRANSPOSITIONS;
    else if (second == 'U')
        m_section = USER_VARIABLES;
    // A "D" line holds up to the next header, whichever it is.
    m_defaults.clear();
}

void MySourceFile::onTableLine(const std::string& line)
{
    auto split = [&line](char at, std::string& a, std::string& b) {
        // Cuts at the first separator: "a=b=c" gives "a" and "b=c".
        const std::size_t p = line.find(at);
        if (p == std::string::npos)
            return false;
        a = lower(line.substr(0, p));
        b = lower(line.substr(p + 1));
        return true;
    };
    std::string a, b;
    switch (m_section) {
    case TRANSPOSITIONS:
        // split is asked first, since room may mark the rule set full, which a line that adds
        // nothing must not do.
        if (split(',', a, b) && room(m_data.transpositions.size()))
            m_data.transpositions.emplace_back(a, b);
        break;
    case USER_VARIABLES:
        // A later line with the same name replaces the value.
        if (split('=', a, b) && room(m_data.userVarTexts.size()))
            m_data.userVarTexts[a] = b;
        break;
    case REPLACEMENTS:
        if (split('=', a, b) && room(m_data.replace.size()))
            m_data.replace[a] = b;
        break;
    case RANDOM_PHRASES:
        if (room(m_data.randomPhrases.size()))
            m_data.randomPhrases.push_back(line);
        break;
    default:
        break;
    }
}

void MySourceFile::onRuleLine(const std::string& line)
{
    char code;
    std::string text;
    // With a line code set by "%" the whole line is text, and its first letter is not read as a
    // code.
    if (m_defaultCode) {
        code = m_defaultCode;
        text = line;
    } else {
        code = line[0];
        const std::size_t colon = line.find(':');
        text = colon != std::string::npos ? line.substr(colon + 1) : line.substr(1);
    }
    auto addResponse = [this](std::string const& t, bool plain, bool forward) {
        MyTalkResponse r;
        r.m_text = t;
        // A collected block takes the place of the line's own text, once.
        if (!m_block.empty()) {
            r.m_text = m_block;
            m_block.clear();
        }
        r.m_plain = plain;
        r.m_forward = forward;
        m_rule.m_responses.push_back(r);
    };
    switch (code) {
    // "k" opens a rule, "K" adds a key to the open one: "k:hello", "K:hi", "R:Good day" make one
    // rule with two keys.
    case 'k':
        flush();
        [[fallthrough]];
    case 'K': {
        const char secondAsRead =
            m_defaultCode ? (text.size() > 1 ? text[1] : '\0') : (line.size() > 1 ? line[1] : '\0');
        if (secondAsRead == 'A')
            m_rule.m_wholeInputOnly = true;
        // Just the first key brings the defaults in, so further keys do not double them.
        if (m_rule.m_keys.empty())
            for (const std::string& d : m_defaults) {
                MyTalkResponse r;
                r.m_text = d;
                m_rule.m_responses.push_back(r);
            }
        m_rule.m_keys.emplace_back(lower(text));
        break;
    }
    case 'R':
        addResponse(text, true, false);
        break;
    case 'r':
        addResponse(text, false, false);
        break;
    case 'F':
        addResponse(text, true, true);
        break;
    case 'A':
        // One response for each bracketed name, all with the same text; a line without brackets
        // adds none.
        for (const std::string& name : bracketed(line)) {
            MyTalkResponse r;
            r.m_type = 1;
            r.m_text = text;
            r.m_varName = name;
            m_rule.m_responses.push_back(r);
        }
        break;
    case 'C':
        m_rule.m_context.push_back(text);
        break;
    case 'D':
        m_defaults.push_back(text);
        break;
    case 'E':
        for (const std::string& key : bracketed(line))
            m_rule.addExplantion(key.c_str(), text.c_str());
        break;
    case 'T':
        // A topic file of the rule file's own folder; its lines are shown in the chat.
        if (!m_rule.m_keys.empty()) {
            // A key is needed first, so a "T" line stands after its "k" line; a refusal leaves
            // m_topicFile as it was.
            const std::string folder = folderOfFile(m_path);
            const std::string topic = folder + text;
            std::string why;
            if (chatFileReadable(topic, folder, MAX_CHAT_FILE_BYTES, why))
                m_rule.m_topicFile = topic;
            else
                logRefusedChatFile(topic, why);
        }
        break;
    case '#':
        flush();
        break;
    case '%':
        // A "%" alone gives 0, which means no line code.
        m_defaultCode = line.size() > 1 ? line[1] : 0;
        break;
    case '{':
        // The block's text goes to the next "R", "r" or "F" line; the rest of this line is
        // dropped.
        m_inBlock = true;
        m_block.clear();
        break;
    default:
        break;
    }
}

// The last rule may have no "k" or "#" line after it to store it.
void MySourceFile::onClose() { flush(); }

}  // namespace mylb
