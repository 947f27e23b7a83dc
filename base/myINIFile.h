// INI reader on top of the line reader, its static writers, and the configuration service
// that keeps a whole settings file as sections of key/value pairs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/myTextFile.h"

namespace mylb {

class MyDate;

class MyINIFile : public MyTextFile {
public:
    MyINIFile();

    bool onLine(char* line) override;

    virtual void onSection(const std::string& section);
    virtual void onKeyValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void onTextLine(const std::string& section, const std::string& line);
    virtual void onBadSection(char* line);

    // One line each, ended by a line feed, in the syntax the reader reads.
    static void writeSection(FILE* fp, const char* name);
    static void writeKeyValue(FILE* fp, const char* key, const char* value);
    static void writeKeyValue(FILE* fp, const char* key, const std::string& value);
    static void writeKeyValue(FILE* fp, const char* key, bool value);
    static void writeKeyValue(FILE* fp, const char* key, int value);
    // The date formatted by MyDate::toString (a null format: the application's date format).
    static void writeKeyValue(FILE* fp, const char* key, const MyDate& date, const char* format);

    std::string m_section;  // current section
};

struct KeyValue {
    std::string key;
    std::string value;

    // Splits "key<sep>value": both trimmed, the value cut at its first blank.
    void setFor(const char* text, char separator);
};

struct ConfigSection {
    std::string name;
    std::vector<KeyValue> pairs;  // in file order

    // The value of the last pair with this key, or the shared empty text.
    const std::string& getValue(const std::string& key) const;
};

class ServiceBase {
public:
    // Appends the sections and pairs of the file to those already held.
    void readConfig(const char* path);
    // The last section of that name decides; in it the last pair of that key.
    const std::string& getValue(const std::string& section, const std::string& key) const;
    int getIntValue(const std::string& section, const std::string& key) const;
    void clear() { m_sections.clear(); }

    static ServiceBase* me();

    std::vector<ConfigSection> m_sections;  // in file order
};

extern ServiceBase g_serviceBase;

// Reads a file into a configuration service; "${section.key}" in a line is replaced by a
// value read before it.
class ConfigFile : public MyINIFile {
public:
    explicit ConfigFile(ServiceBase* target);

    void onDecodeLine(char* line) override;
    void onSection(const std::string& section) override;
    void onKeyValue(const std::string& section, const std::string& key, const std::string& value) override;

    ConfigSection* m_current = nullptr;
    ServiceBase* m_target;
    // Values put into lines while reading: a line that names a key takes its newest value,
    // then older values of that key too while the name stands in the line.
    std::size_t m_substitutions = 0;
};

}  // namespace mylb
