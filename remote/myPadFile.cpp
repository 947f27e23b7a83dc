/*
 * Reads two values from an XML text: PadParser copies the text of the matching elements into the
 * MyPadFile that started it.
 */
#include "remote/myPadFile.h"

#include <cstring>
#include <string>

#include "base/myString.h"

const char* const MyPadFile::VERSION_ELEMENT = "Program_Version";
const char* const MyPadFile::SHA256_ELEMENT = "File_SHA256";

bool MyPadFile::load(const char* xml)
{
    // Emptied first, so nothing of an earlier load remains; a null text is parsed as an empty one.
    m_version.clear();
    m_sha256.clear();
    PadParser parser(this);
    return parser.parseBuffer(xml ? xml : "") == mylb::MyParser::RESULT_OK;
}

int PadParser::onStartElement(const char*, const char**) { return 0; }

int PadParser::onEndElement(const char* name, const char* text)
{
    if (std::strcmp(name, MyPadFile::VERSION_ELEMENT) == 0) {
        m_pPad->m_version = text;
    } else if (std::strcmp(name, MyPadFile::SHA256_ELEMENT) == 0) {
        m_pPad->m_sha256 = mylb::trim(std::string(text));
    }
    return 0;
}
