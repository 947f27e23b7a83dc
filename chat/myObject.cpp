/*
 * Looks up values in knowledge items and reads the items from XML. parseObjectData hands a disk
 * path or an opened resource to the reader; as elements open, onStartElement fills the scratch
 * records m_class and m_item, and onEndElement copies each finished one into the maps that
 * m_classes and m_objects point to. m_state tells whether a parameter belongs to a definition or
 * to an item.
 */
#include "chat/myObject.h"

#include <QFile>
#include <QString>

#include <cstring>

#include "base/myString.h"
#include "chat/myWord.h"

namespace mylb {

std::map<std::string, MyObject> MyObject::all;
std::map<std::string, MyClass> MyClass::all;

namespace {

std::string lower(const char* text) { return QString::fromUtf8(text ? text : "").toLower().toStdString(); }

// The value of the last attribute of that name; empty when there is none.
std::string attribute(const char** attributes, const char* name)
{
    std::string value;
    for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2)
        if (std::strcmp(attributes[i], name) == 0)
            value = attributes[i + 1];
    return value;
}

bool hasAttribute(const char** attributes, const char* name)
{
    for (int i = 0; attributes && attributes[i]; i += 2)
        if (std::strcmp(attributes[i], name) == 0)
            return true;
    return false;
}

// getValue returns a reference, so the text for "not found" must outlive the call.
const std::string kEmpty;

}  // namespace

const std::string& MyObject::getValue(const std::string& key) const
{
    auto it = m_parameters.find(key);
    if (it != m_parameters.end())
        return it->second;
    const MyWord* word = MyWord::find(key);
    if (!word)
        return kEmpty;
    // Goes from the last synonym to the first, so the last one that is a parameter wins; synonyms
    // of synonyms are not followed.
    for (auto s = word->m_synonyms.rbegin(); s != word->m_synonyms.rend(); ++s) {
        auto found = m_parameters.find(*s);
        if (found != m_parameters.end())
            return found->second;
    }
    return kEmpty;
}

int MyItemFile::onStartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "items") == 0) {
        m_state = 2;
    } else if (std::strcmp(name, "definition") == 0) {
        m_state = 1;
        m_class = MyClass();
        if (hasAttribute(attributes, "name"))
            m_class.m_name = lower(attribute(attributes, "name").c_str());
    } else if (std::strcmp(name, "item") == 0) {
        // Starts empty so that nothing of the item before stays. The class is that of the latest
        // definition, which must therefore stand before its items.
        m_item = MyObject();
        m_item.m_className = m_class.m_name;
        if (hasAttribute(attributes, "name")) {
            m_item.m_shownName = attribute(attributes, "name");
            m_item.m_name = lower(m_item.m_shownName.c_str());
        }
    } else if (std::strcmp(name, "parameter") == 0) {
        // A value is kept inside "items", just a name inside a definition; elsewhere the element
        // is ignored.
        if (m_state == 2) {
            const std::string key = lower(attribute(attributes, "name").c_str());
            if (!key.empty())
                m_item.m_parameters[key] = attribute(attributes, "value");
        } else if (m_state == 1 && hasAttribute(attributes, "name")) {
            m_class.m_parameterNames.insert(lower(attribute(attributes, "name").c_str()));
        }
    }
    return 0;
}

// A record whose lower-case name is already in the map replaces the earlier one.
int MyItemFile::onEndElement(const char* name, const char*)
{
    if (std::strcmp(name, "definition") == 0) {
        (*m_classes)[m_class.m_name] = m_class;
        m_state = 0;
    } else if (std::strcmp(name, "item") == 0) {
        (*m_objects)[m_item.m_name] = m_item;
    } else if (std::strcmp(name, "items") == 0) {
        m_state = 0;
    }
    return 0;
}

int parseObjectData(const char* path, MyItemFile& reader)
{
    if (!path)
        return MyParser::RESULT_OPEN_ERROR;
    // A resource path is known to Qt alone, so QFile opens it.
    if (path[0] == ':') {
        QFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::ReadOnly))
            return MyParser::RESULT_OPEN_ERROR;
        return reader.parse(&file);
    }
    return reader.parse(path);
}

int parseObjectData(const char* path)
{
    MyItemFile reader;
    return parseObjectData(path, reader);
}

}  // namespace mylb
