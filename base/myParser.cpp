#include "base/myParser.h"

#include <QFile>
#include <QTextStream>

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace mylb {

namespace {

const std::string kEmpty;

const char kNoParser[] = "Couldn't allocate memory for parser";
const char kReadError[] = "Reading error";
const char kCannotOpen[] = "Cannot open file: ";
const char kTooDeep[] = "Too many leveles";
const char kUnbalanced[] = "Unbalanced file";

// Lines the reader never hands to expat: DOCTYPE declarations and "<?xml-...?>" processing
// instructions (style sheets and the like). The XML declaration itself goes through.
bool isSkippedLine(const char* line, size_t length)
{
    if (length < 2 || line[0] != '<')
        return false;
    const std::string_view rest(line + 2, length - 2);
    if (line[1] == '!')
        return rest.find("DOCTYPE") != std::string_view::npos;
    if (line[1] == '?')
        return rest.find("xml-") != std::string_view::npos;
    return false;
}

// Largest piece handed to expat in one call (its length parameter is an int).
constexpr size_t kMaxChunk = size_t(1) << 30;

}  // namespace

const std::string& MyParserElement::attrName(int i) const { return i >= 0 && i < m_attrCount ? m_attrs[i][0] : kEmpty; }

const std::string& MyParserElement::attrValue(int i) const
{
    return i >= 0 && i < m_attrCount ? m_attrs[i][1] : kEmpty;
}

const std::string* MyParserElement::attr(const std::string& name) const
{
    for (int i = 0; i < m_attrCount; ++i)
        if (m_attrs[i][0] == name)
            return &m_attrs[i][1];
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// MyXmlQTReader

char* MyXmlQTReader::readLine(char* buffer, int size)
{
    if (!buffer || size < 2)
        return nullptr;
    if (m_pendingPos >= m_pending.size()) {
        if (!m_stream || m_stream->atEnd())
            return nullptr;
        m_pending = m_stream->readLine().toUtf8().toStdString();
        m_pendingPos = 0;
    }
    const size_t n = std::min(m_pending.size() - m_pendingPos, size_t(size - 1));
    std::memcpy(buffer, m_pending.data() + m_pendingPos, n);
    buffer[n] = '\0';
    m_pendingPos += n;
    if (m_pendingPos >= m_pending.size()) {
        m_pending.clear();
        m_pendingPos = 0;
    }
    return buffer;
}

bool MyXmlQTReader::atEnd() { return m_pendingPos >= m_pending.size() && (!m_stream || m_stream->atEnd()); }

// ---------------------------------------------------------------------------------------
// Line sources of the line loop

class MyParser::LineSource {
public:
    virtual ~LineSource() = default;
    // Reads one line into the buffer; returns its length, or -1 when no line was read.
    virtual long readLine(char* buffer, int size) = 0;
    virtual bool atEnd() = 0;
    virtual bool isError() = 0;
};

// C stream lines of at most size - 1 bytes, line feed included; embedded NUL bytes are
// kept, so expat sees (and rejects) them.
class MyParser::FileSource : public LineSource {
public:
    explicit FileSource(FILE* f) : m_file(f) {}
    long readLine(char* buffer, int size) override
    {
        long n = 0;
        while (n < size - 1) {
            const int c = std::getc(m_file);
            if (c == EOF)
                break;
            buffer[n++] = char(c);
            if (c == '\n')
                break;
        }
        buffer[n] = '\0';
        return n > 0 ? n : -1;
    }
    bool atEnd() override { return std::feof(m_file) != 0; }
    bool isError() override { return std::ferror(m_file) != 0; }

private:
    FILE* m_file;
};

class MyParser::ReaderSource : public LineSource {
public:
    explicit ReaderSource(MyXmlReader* r) : m_reader(r) {}
    long readLine(char* buffer, int size) override
    {
        buffer[0] = '\0';
        if (!m_reader->readLine(buffer, size))
            return -1;
        buffer[size - 1] = '\0';
        return long(std::strlen(buffer));
    }
    bool atEnd() override { return m_reader->atEnd(); }
    bool isError() override { return m_reader->isError(); }

private:
    MyXmlReader* m_reader;
};

// ---------------------------------------------------------------------------------------
// MyParser

MyParser::MyParser() = default;
MyParser::~MyParser() = default;

int MyParser::onStartElement(const char*, const char**) { return 0; }
int MyParser::onEndElement(const char*, const char*) { return 0; }
void MyParser::onChildElement(MyParserElement*, MyParserElement*) {}

void MyParser::reset()
{
    m_errorText.clear();
    m_errorLine = 0;
    m_current = nullptr;
    m_depth = 0;
}

int MyParser::parse(const char* path)
{
    FILE* f = path ? std::fopen(path, "r") : nullptr;
    if (!f) {
        m_errorText = kCannotOpen;
        if (path)
            m_errorText += path;
        return RESULT_OPEN_ERROR;
    }
    const int result = parse(f);
    std::fclose(f);
    return result;
}

int MyParser::parse(FILE* stream)
{
    if (!stream) {
        m_errorText = kCannotOpen;
        return RESULT_OPEN_ERROR;
    }
    FileSource source(stream);
    return runLines(source);
}

int MyParser::parse(MyXmlReader* reader)
{
    if (!reader) {
        m_errorText = kReadError;
        return RESULT_READ_ERROR;
    }
    ReaderSource source(reader);
    return runLines(source);
}

int MyParser::parse(QFile* file)
{
    if (!file)
        return RESULT_OPEN_ERROR;
    bool opened = false;
    if (!file->isOpen()) {
        if (!file->open(QIODevice::ReadOnly))
            return RESULT_OPEN_ERROR;
        opened = true;
    }
    QTextStream stream(file);
    stream.setCodec("UTF-8");
    MyXmlQTReader reader(&stream);
    const int result = parse(&reader);
    if (opened)
        file->close();
    return result;
}

int MyParser::runLines(LineSource& source)
{
    reset();
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        m_errorText = kNoParser;
        return RESULT_NO_PARSER;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &MyParser::startHandler, &MyParser::endHandler);
    XML_SetCharacterDataHandler(parser, &MyParser::dataHandler);

    // Lines reach expat without their line feeds, so expat's own line count stays at 1: the
    // error line is found from the byte index of the error and the start of each piece fed
    // (an error at the end of the text is on the last line that held any).
    std::vector<std::pair<XML_Index, int>> pieces;  // first byte of a piece, its source line
    XML_Index fedBytes = 0;
    auto xmlError = [&]() {
        const XML_Index at = XML_GetCurrentByteIndex(parser);
        auto it = std::upper_bound(pieces.begin(), pieces.end(), std::make_pair(at, INT32_MAX));
        m_errorLine = it == pieces.begin() ? 1 : std::prev(it)->second;
        const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(parser));
        m_errorText = text ? text : "XML error";
        return RESULT_XML_ERROR;
    };

    int result = RESULT_OK;
    bool fed = false;       // some text reached expat
    bool finished = false;  // expat was given the end flag
    if (!source.atEnd()) {
        std::vector<char> line(LINE_BUFFER_SIZE);
        int lineNo = 0;
        bool lineOpen = false;  // the last piece read did not end its line
        for (;;) {
            long length = source.readLine(line.data(), LINE_BUFFER_SIZE);
            if (length < 0) {
                if (source.isError()) {
                    m_errorText = kReadError;
                    result = RESULT_READ_ERROR;
                }
                break;
            }
            if (!lineOpen)
                ++lineNo;
            lineOpen = length == LINE_BUFFER_SIZE - 1 && line[length - 1] != '\n';
            if (isSkippedLine(line.data(), size_t(length)))
                continue;
            if (source.isError()) {
                m_errorText = kReadError;
                result = RESULT_READ_ERROR;
                break;
            }
            const bool end = source.atEnd();
            if (length > 0 && line[length - 1] == '\n')
                --length;
            if (length > 0) {
                fed = true;
                pieces.emplace_back(fedBytes, lineNo);
                fedBytes += length;
                if (XML_Parse(parser, line.data(), int(length), end) == XML_STATUS_ERROR) {
                    result = xmlError();
                    break;
                }
                finished = end;
            }
            if (end)
                break;
        }
        // A source that ended after a blank or skipped line never passed the end flag: finish
        // the document now, so a truncated file is reported like any other broken one.
        if (result == RESULT_OK && fed && !finished && XML_Parse(parser, "", 0, 1) == XML_STATUS_ERROR)
            result = xmlError();
    }
    XML_ParserFree(parser);
    return result;
}

int MyParser::parseBuffer(const char* text)
{
    reset();
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        m_errorText = kNoParser;
        return RESULT_NO_PARSER;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &MyParser::startHandler, &MyParser::endHandler);
    XML_SetCharacterDataHandler(parser, &MyParser::dataHandler);

    int result = RESULT_OK;
    size_t length = text ? std::strlen(text) : 0;
    if (length > 0 && text[length - 1] == '\n')
        --length;
    for (size_t pos = 0; pos < length;) {
        const size_t n = std::min(length - pos, kMaxChunk);
        if (XML_Parse(parser, text + pos, int(n), 0) == XML_STATUS_ERROR) {
            m_errorLine = int(XML_GetCurrentLineNumber(parser));
            const XML_LChar* error = XML_ErrorString(XML_GetErrorCode(parser));
            m_errorText = error ? error : "XML error";
            result = RESULT_XML_ERROR;
            break;
        }
        pos += n;
    }
    XML_ParserFree(parser);
    return result;
}

// ---------------------------------------------------------------------------------------
// Element events

void MyParser::startElement(const char* name, const char** attributes)
{
    const int level = m_depth++;
    // The last record stays unused: an element at that level is refused, with everything in it.
    if (level >= MAX_LEVELS - 1) {
        m_errorText = kTooDeep;
        m_current = nullptr;
        return;
    }
    MyParserElement& e = m_elements[level];
    e.m_name = name;
    e.m_text.clear();
    e.m_attrCount = 0;
    for (int i = 0; attributes && attributes[2 * i] && i < MyParserElement::MAX_ATTRIBUTES; ++i) {
        e.m_attrs[i][0] = attributes[2 * i];
        e.m_attrs[i][1] = attributes[2 * i + 1] ? attributes[2 * i + 1] : "";
        e.m_attrCount = i + 1;
    }
    m_current = &e;
    if (level > 0)
        onChildElement(&m_elements[level - 1], &e);
    onStartElement(name, attributes);
}

void MyParser::endElement(const char* name)
{
    if (m_depth <= 0) {
        m_errorText = kUnbalanced;
        m_current = nullptr;
        return;
    }
    const int level = --m_depth;
    if (level >= MAX_LEVELS - 1) {
        m_current = nullptr;
        return;
    }
    m_current = &m_elements[level];
    onEndElement(name, m_current->m_text.c_str());
}

void MyParser::characterData(const char* data, int length)
{
    if (m_current && data && length > 0)
        m_current->m_text.append(data, size_t(length));
}

void MyParser::startHandler(void* self, const char* name, const char** attributes)
{
    static_cast<MyParser*>(self)->startElement(name, attributes);
}

void MyParser::endHandler(void* self, const char* name) { static_cast<MyParser*>(self)->endElement(name); }

void MyParser::dataHandler(void* self, const char* data, int length)
{
    static_cast<MyParser*>(self)->characterData(data, length);
}

}  // namespace mylb
