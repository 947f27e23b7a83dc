// The product description of the version check: an XML file in the PAD (Portable
// Application Description) format, of which the program version and the SHA-256 checksum of
// the installer archive are read.
#pragma once

#include <string>

#include "base/myParser.h"

class MyPadFile {
public:
    static const char* const VERSION_ELEMENT;  // "Program_Version"
    static const char* const SHA256_ELEMENT;   // "File_SHA256", in File_Info

    // Parses the text; true when it is well-formed XML. Element names match exactly, with
    // case; of several equal elements the last one wins.
    bool load(const char* xml);

    std::string m_version;  // "a.b.c", empty when the description names none
    std::string m_sha256;   // as written, blanks around it removed
};

class PadParser : public mylb::MyParser {
public:
    explicit PadParser(MyPadFile* pad) : m_pPad(pad) {}

    int onStartElement(const char* name, const char** attributes) override;
    int onEndElement(const char* name, const char* text) override;

    MyPadFile* m_pPad;
};
