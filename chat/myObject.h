// Knowledge items: named records of facts (a state with its abbreviation and capital) read
// from XML files and made or changed by the chat rules.
#pragma once

#include <map>
#include <set>
#include <string>

#include "base/myParser.h"

namespace mylb {

class MyObject {
public:
    std::string m_className;
    std::string m_name;                               // lower case
    std::string m_shownName;                          // as the file writes it ("Ohio")
    std::map<std::string, std::string> m_parameters;  // lower-case name to value

    // A parameter's value, or through the lexicon the value of a synonym of the key that is
    // a parameter; the shared empty text when there is none.
    const std::string& getValue(const std::string& key) const;

    static std::map<std::string, MyObject> all;
};

class MyClass {
public:
    std::string m_name;
    std::set<std::string> m_parameterNames;

    static std::map<std::string, MyClass> all;
};

// The knowledge-item file reader.
class MyItemFile : public MyParser {
public:
    int onStartElement(const char* name, const char** attributes) override;
    int onEndElement(const char* name, const char* text) override;

    // Where the items go (the registries unless a loader collects them apart).
    std::map<std::string, MyObject>* m_objects = &MyObject::all;
    std::map<std::string, MyClass>* m_classes = &MyClass::all;

private:
    MyClass m_class;
    MyObject m_item;
    int m_state = 0;  // 0 outside, 1 in a definition, 2 in "items"
};

// Reads a knowledge-item file, on disk or compiled in (a path beginning with ":"); 0, or
// the reader's negative code.
int parseObjectData(const char* path);
int parseObjectData(const char* path, MyItemFile& reader);

}  // namespace mylb
