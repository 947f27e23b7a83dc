/*
 * Sorts the lines of an INI text into headers, pairs and plain text, and keeps a settings file as
 * an ordered list that is searched from its end. onLine remembers the current section and passes
 * each finding to a virtual hook. ConfigFile fills those hooks by appending to the ServiceBase it
 * was given, where sections of the same name are not merged. The same store feeds onDecodeLine, so
 * a line can only take values that were stored before it.
 */
#include "base/myINIFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/myDate.h"
#include "base/myString.h"

namespace mylb {

ServiceBase g_serviceBase;

namespace {
// Lacks the vertical tab and form feed that trimSpace removes, so a value keeps these at its ends
// while a key loses them.
const char* const BLANKS = " \t\r\n";
const size_t DATE_TEXT_SIZE = 56;

// The C library's white-space class.
std::string trimSpace(const std::string& text) { return mylb::trim(text, " \t\n\v\f\r"); }
}  // namespace

// ---------------------------------------------------------------- MyINIFile

MyINIFile::MyINIFile()
{
    m_decode = true;
    m_variables = true;
}

void MyINIFile::onSection(const std::string&) {}
void MyINIFile::onTextLine(const std::string&, const std::string&) {}
void MyINIFile::onBadSection(char*) {}

bool MyINIFile::onLine(char* line)
{
    const std::size_t length = std::strlen(line);
    if (line[0] == '[') {
        // The bracket must be the very last character: "[a] " is a bad header, while "[]" is
        // accepted and gives an empty section name.
        if (length < 2 || line[length - 1] != ']') {
            onBadSection(line);
            return false;  // an unclosed header ends the file
        }
        m_section.assign(line + 1, length - 2);
        onSection(m_section);
        return true;
    }
    if (const char* eq = std::strchr(line, '=')) {
        const std::string key = trimSpace(std::string(line, eq - line));
        // The value is everything after the first "=", so it may hold "=" itself.
        const std::string value = mylb::trim(std::string(eq + 1), BLANKS);
        onKeyValue(m_section, key, value);
        return true;
    }
    onTextLine(m_section, line);
    return true;
}

void MyINIFile::writeSection(FILE* fp, const char* name) { std::fprintf(fp, "[%s]\n", name ? name : ""); }

void MyINIFile::writeKeyValue(FILE* fp, const char* key, const char* value)
{
    std::fprintf(fp, "%s=%s\n", key ? key : "", value ? value : "");
}

void MyINIFile::writeKeyValue(FILE* fp, const char* key, const std::string& value)
{
    writeKeyValue(fp, key, value.c_str());
}

// getIntValue reads both "yes" and "no" as 0, so a flag written here has to be read back as text.
void MyINIFile::writeKeyValue(FILE* fp, const char* key, bool value) { writeKeyValue(fp, key, value ? "yes" : "no"); }

void MyINIFile::writeKeyValue(FILE* fp, const char* key, int value)
{
    std::fprintf(fp, "%s=%d\n", key ? key : "", value);
}

void MyINIFile::writeKeyValue(FILE* fp, const char* key, const MyDate& date, const char* format)
{
    char text[DATE_TEXT_SIZE];
    date.toString(text, sizeof(text), format);
    writeKeyValue(fp, key, text);
}

// ---------------------------------------------------------------- KeyValue, ConfigSection

void KeyValue::setFor(const char* text, char separator)
{
    // A null text, or one without the separator in its first 255 bytes, leaves key and value as
    // they were. With '=' the text " depth = 12 plies" gives "depth" and, after the cut at the
    // space, "12".
    if (!text)
        return;
    const std::string whole(text, strnlen(text, 255));
    const std::string::size_type at = whole.find(separator);
    if (at == std::string::npos)
        return;
    key = trimSpace(whole.substr(0, at));
    value = trimSpace(whole.substr(at + 1));
    const std::string::size_type blank = value.find(' ');
    if (blank != std::string::npos)
        value.erase(blank);
}

const std::string& ConfigSection::getValue(const std::string& key) const
{
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        if (it->key == key)
            return it->value;
    }
    return g_empty_string;
}

// ---------------------------------------------------------------- ServiceBase

ServiceBase* ServiceBase::me() { return &g_serviceBase; }

void ServiceBase::readConfig(const char* path)
{
    ConfigFile file(this);
    file.readFile(path);
}

// If two files both hold [net] and only the first sets port, the port is no longer found once the
// second is read. The reference stays good until m_sections changes.
const std::string& ServiceBase::getValue(const std::string& section, const std::string& key) const
{
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it) {
        if (it->name == section)
            return it->getValue(key);  // an earlier section of that name is not consulted
    }
    return g_empty_string;
}

int ServiceBase::getIntValue(const std::string& section, const std::string& key) const
{
    const std::string& value = getValue(section, key);
    // A missing key, a text without leading digits and a real 0 all give 0; "12ms" gives 12.
    return value.empty() ? 0 : std::atoi(value.c_str());
}

// ---------------------------------------------------------------- ConfigFile

ConfigFile::ConfigFile(ServiceBase* target) : m_target(target) {}

void ConfigFile::onSection(const std::string& section)
{
    m_target->m_sections.push_back(ConfigSection{section, {}});
    // push_back may move all sections to new storage, so the pointer is taken again after every
    // header.
    m_current = &m_target->m_sections.back();
}

void ConfigFile::onKeyValue(const std::string&, const std::string& key, const std::string& value)
{
    if (m_current)  // pairs before the first header are dropped
        m_current->pairs.push_back(KeyValue{key, value});
}

void ConfigFile::onDecodeLine(char*)
{
    // Values that name their own key would be put in again for every older pair of that
    // key: a line takes at most this many values.
    constexpr int MAX_VALUES_PER_LINE = 100;
    int taken = 0;
    const auto& sections = m_target->m_sections;
    // Unlike getValue, this walk goes on into older sections of the same name. With host=a stored
    // under [net], "url=${net.host}/x" becomes "url=a/x", and the next check finds no "${" and
    // stops. A value that itself names an older pair is filled in as the walk reaches that pair.
    for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
        for (auto p = s->pairs.rbegin(); p != s->pairs.rend(); ++p) {
            if (!std::strstr(m_line, "${"))
                return;
            const std::string token = "${" + s->name + "." + p->key + "}";
            if (!std::strstr(m_line, token.c_str()))
                continue;
            if (++taken > MAX_VALUES_PER_LINE)
                return;
            ++m_substitutions;
            substitute(token.c_str(), p->value.c_str());
        }
    }
}

}  // namespace mylb
