// Event-driven XML reader on expat: a stack of open elements with their attributes and
// collected text, and three virtual hooks for subclasses.
#pragma once

#include <cstdio>
#include <string>

class QFile;
class QTextStream;

namespace mylb {

// One open element: its name, its attributes (the first 15 are kept) and the character
// data collected for it.
struct MyParserElement {
    static constexpr int MAX_ATTRIBUTES = 15;

    std::string m_name;
    std::string m_text;
    int m_attrCount = 0;
    std::string m_attrs[MAX_ATTRIBUTES][2];  // name, value

    const std::string& attrName(int i) const;
    const std::string& attrValue(int i) const;
    // Value of the named attribute, or null when the element has none of that name.
    const std::string* attr(const std::string& name) const;
};

// Line source of MyParser::parse(MyXmlReader*).
class MyXmlReader {
public:
    virtual ~MyXmlReader() = default;
    // Reads the next line (at most size - 1 bytes and the terminator); null when none was read.
    virtual char* readLine(char* buffer, int size) = 0;
    virtual bool atEnd() = 0;
    virtual bool isError() = 0;
};

// Line source over a QTextStream. Lines reach the buffer as UTF-8, without their line end;
// a line longer than the buffer is handed out in consecutive pieces, so nothing is lost.
class MyXmlQTReader : public MyXmlReader {
public:
    explicit MyXmlQTReader(QTextStream* stream) : m_stream(stream) {}
    char* readLine(char* buffer, int size) override;
    bool atEnd() override;
    bool isError() override { return m_error; }

private:
    QTextStream* m_stream;
    bool m_error = false;
    std::string m_pending;  // rest of a line longer than the last buffer
    size_t m_pendingPos = 0;
};

class MyParser {
public:
    // Result codes of the parse operations.
    enum Result {
        RESULT_OK = 0,
        RESULT_NO_PARSER = -1,  // expat could not create a parser
        RESULT_XML_ERROR = -2,  // expat's error text and line are kept
        RESULT_READ_ERROR = -3,
        RESULT_OPEN_ERROR = -4,
    };
    static constexpr int MAX_LEVELS = 24;
    static constexpr int LINE_BUFFER_SIZE = 4096;

    MyParser();
    virtual ~MyParser();
    MyParser(const MyParser&) = delete;
    MyParser& operator=(const MyParser&) = delete;

    int parse(const char* path);
    int parse(FILE* stream);
    int parse(QFile* file);
    int parse(MyXmlReader* reader);
    // Parses one text in memory without the end flag: only errors inside the text count.
    int parseBuffer(const char* text);

    const std::string& errorText() const { return m_errorText; }
    int errorLine() const { return m_errorLine; }
    int depth() const { return m_depth; }
    MyParserElement* currentElement() const { return m_current; }

    // Hooks; `attributes` is expat's null-terminated list of names and values (all of them).
    virtual int onStartElement(const char* name, const char** attributes);
    virtual int onEndElement(const char* name, const char* text);
    virtual void onChildElement(MyParserElement* parent, MyParserElement* child);

private:
    class LineSource;
    class FileSource;
    class ReaderSource;

    int runLines(LineSource& source);
    void reset();
    void startElement(const char* name, const char** attributes);
    void endElement(const char* name);
    void characterData(const char* data, int length);

    static void startHandler(void* self, const char* name, const char** attributes);
    static void endHandler(void* self, const char* name);
    static void dataHandler(void* self, const char* data, int length);

    std::string m_errorText;
    int m_errorLine = 0;
    MyParserElement* m_current = nullptr;
    int m_depth = 0;
    MyParserElement m_elements[MAX_LEVELS];
};

}  // namespace mylb
