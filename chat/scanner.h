// The chat companion's expression evaluator: a text split into tokens, put into postfix
// order and evaluated on a value stack. Arithmetic and text only: no built-in touches a file
// or runs anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chat/myValue.h"

namespace mylb {

// Every failure is a code; nothing is thrown, shown or logged.
enum TokenErrorCode {
    TOKEN_OK = 0,
    TOKEN_SYNTAX = 2,        // a character that starts no token, unbalanced brackets, "=" at the end, no such built-in
    TOKEN_OPERANDS = 3,      // an operator without its operands, more than one value left, a misplaced comma
    TOKEN_BAD_ARGUMENT = 6,  // a built-in's check refuses its argument
    TOKEN_OPEN_STRING = 7,   // a string literal without its closing quote
    TOKEN_KIND = 9,          // an operation the operands' kinds do not support
    TOKEN_DIVISION_BY_ZERO = 10,
    TOKEN_ARGUMENT_COUNT = 14,
    TOKEN_UNKNOWN_NAME = 15,  // a name that is no built-in, where a value is wanted
    TOKEN_TOO_DEEP = 16,      // brackets inside one another deeper than Scanner::MAX_NESTING
};

// The reason of an error code, in words.
const char* tokenErrorText(int code);

class ShellBase {
public:
    int m_errorCode = TOKEN_OK;
    std::string m_currentDir;

    // A name made absolute against m_currentDir (names only: nothing is looked up).
    std::string getFileName(std::string name) const;
};

class Scanner : public ShellBase {
public:
    // Brackets inside one another: the postfix order is made by recursion, one level a
    // bracket, so a deeper text is refused before it is ordered (well within the stack of
    // any thread).
    static constexpr int MAX_NESTING = 1000;

    // Scans the whole text and puts it into postfix order; a scanning error stops both and
    // leaves its code. `level` is a trace level, unused.
    explicit Scanner(const std::string& text, int level = 0);
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Whether the postfix list holds a token of that identity.
    bool isTokenID(int id) const;
    // Evaluates the postfix list once; the code, 0 on success with the value in m_result. A
    // later call gives the same code and result without evaluating again.
    int execute();

    std::string m_source;
    std::string_view m_text;  // what is left of m_source to scan
    std::vector<Token> m_tokens;
    std::vector<Token> m_polish;
    Token m_result;
    int m_tokenCount = 0;
    int m_declType = VALUE_DOUBLE;

private:
    Token nextToken();
    bool scanValue(Token& token);
    bool scanString(Token& token);
    bool scanFunctionVar(Token& token);
    void countArguments();
    // Puts m_tokens from `from` into m_polish; the index of the ")" that ended it, the
    // token count at the end, or -1 on failure.
    int make(std::size_t from);
    int perform_oper(Token& token, std::vector<Token>& stack);
    int callFunction(Token& token, std::vector<Token>& stack);

    bool m_executed = false;
    int m_executeCode = TOKEN_OK;
};

// A typed line taken as arithmetic: true, with the value as text (a number in its shortest
// exact form up to 15 digits, or the text of a text result), when the line is an
// expression of numbers, texts, operators and built-in calls that evaluates without error.
// False with the reason's code otherwise (TOKEN_UNKNOWN_NAME for a line of words).
// `number` (when given) gets the result's number, NaN for a text result.
bool evaluateLine(const std::string& line, std::string& value, int* code = nullptr, double* number = nullptr);

// A number as the chat companion writes it: "8", "3.5", "-6", "1.1".
std::string formatNumber(double x);

}  // namespace mylb
