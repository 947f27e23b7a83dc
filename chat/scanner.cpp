/*
 * Turns a typed expression into a value in three passes: the constructor cuts the text into
 * tokens, make puts them in postfix order in m_polish, and execute runs that list on a stack.
 * countArguments comes before make because postfix order has no brackets, so each call must carry
 * its own argument count. An error while scanning or ordering is kept in m_errorCode and stops
 * what follows. Names are resolved during scanning, functions through VFunBase and variables
 * through the VVar registry. evaluateLine wraps all this for one line and refuses variables before
 * anything is executed.
 */
#include "chat/scanner.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chat/builtins.h"

namespace mylb {

const char* tokenErrorText(int code)
{
    switch (code) {
    case TOKEN_OK:
        return "no error";
    case TOKEN_SYNTAX:
        return "syntax error";
    case TOKEN_OPERANDS:
        return "an operator lacks its operands";
    case TOKEN_BAD_ARGUMENT:
        return "argument out of range";
    case TOKEN_OPEN_STRING:
        return "a text without its closing quote";
    case TOKEN_KIND:
        return "not an operation on a text";
    case TOKEN_DIVISION_BY_ZERO:
        return "division by zero";
    case TOKEN_ARGUMENT_COUNT:
        return "wrong number of arguments";
    case TOKEN_UNKNOWN_NAME:
        return "unknown name";
    case TOKEN_TOO_DEEP:
        return "brackets nest too deeply";
    default:
        return "error";
    }
}

std::string ShellBase::getFileName(std::string name) const
{
    if ((!name.empty() && name[0] == '/') || m_currentDir.empty())
        return name;
    std::string path = m_currentDir;
    if (path.back() != '/')
        path += '/';
    return path + name;
}

namespace {

// The cast matters: the C character tests are undefined for a negative char, which a byte of a
// non-ASCII letter can be.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether the text starts with the word, not followed by a letter or digit.
bool startsWithWord(std::string_view text, const char* word)
{
    const std::size_t n = std::char_traits<char>::length(word);
    return text.compare(0, n, word) == 0 && (text.size() == n || !isAlnum(text[n]));
}

// Tokens after which "+" and "-" are signs: nothing, an operator, "(", a comma.
bool takesOperand(const Token& previous)
{
    const int kind = previous.type_oper();
    return kind == OPER_UNARY || kind == OPER_BINARY || previous.m_id == TOKEN_OPEN || previous.m_id == TOKEN_COMMA;
}

}  // namespace

// Scans and orders the whole text, so that execute only has to run it. m_text is a view that
// shrinks over m_source as tokens are taken, so m_source must be set first and stay unchanged. An
// empty text gives no tokens and no error.
Scanner::Scanner(const std::string& text, int) : m_source(text), m_text(m_source)
{
    for (;;) {
        Token token = nextToken();
        // nextToken returns the same end token for a failure as for the end of the text, so the
        // error has to be tested first.
        if (m_errorCode != TOKEN_OK) {
            m_tokens.clear();
            return;
        }
        if (token.m_id == TOKEN_EOL)
            break;
        // Type words are counted although they are not stored; scanValue takes a sign into a
        // number only while this count is 0.
        ++m_tokenCount;
        if (token.m_id == TOKEN_TYPE)
            continue;
        // In "3-2" a value stands before the minus, which stays TOKEN_SUB; in "3*-2" and "(-2)" it
        // becomes TOKEN_UNARY_MINUS.
        if ((token.m_id == TOKEN_ADD || token.m_id == TOKEN_SUB) && (m_tokens.empty() || takesOperand(m_tokens.back())))
            token.setID(token.m_id == TOKEN_ADD ? TOKEN_UNARY_PLUS : TOKEN_UNARY_MINUS);
        m_tokens.push_back(token);
    }
    // make calls itself for each nested bracket, so the depth is limited before it runs.
    int depth = 0;
    for (const Token& token : m_tokens) {
        if (token.m_id == TOKEN_OPEN && ++depth > MAX_NESTING) {
            m_errorCode = TOKEN_TOO_DEEP;
            m_tokens.clear();
            return;
        }
        if (token.m_id == TOKEN_CLOSE)
            --depth;
    }
    countArguments();
    if (m_errorCode != TOKEN_OK)
        return;
    // On bad brackets make returns -1 and may already have written part of m_polish, which is why
    // the list is cleared below.
    const int end = make(0);
    if (end < 0 || end != static_cast<int>(m_tokens.size())) {
        // Unbalanced brackets: nothing of the text is evaluated.
        m_polish.clear();
        m_errorCode = TOKEN_SYNTAX;
    }
}

// ---------------------------------------------------------------------------------------
// The lexer

Token Scanner::nextToken()
{
    std::size_t blanks = 0;
    while (blanks < m_text.size() && isSpace(m_text[blanks]))
        ++blanks;
    m_text.remove_prefix(blanks);
    if (m_text.empty())
        return Token();

    auto take = [this](std::size_t n, TokenIdentity id) {
        m_text.remove_prefix(n);
        return Token(id);
    };
    auto fail = [this](int code) {
        m_errorCode = code;
        return Token();
    };
    const char c = m_text[0];
    // At the end of the text next is '\0', which matches no second character, so a final "<" is
    // read alone.
    const char next = m_text.size() > 1 ? m_text[1] : '\0';
    Token token;
    switch (c) {
    case '!':
        return next == '=' ? take(2, TOKEN_NE) : take(1, TOKEN_NOT);
    case '"':
        if (!scanString(token))
            return fail(TOKEN_OPEN_STRING);
        return token;
    case '&':
        return next == '&' ? take(2, TOKEN_AND) : fail(TOKEN_SYNTAX);
    case '|':
        return next == '|' ? take(2, TOKEN_OR) : fail(TOKEN_SYNTAX);
    case '(':
        return take(1, TOKEN_OPEN);
    case ')':
        return take(1, TOKEN_CLOSE);
    case '*':
        return take(1, TOKEN_MUL);
    case ',':
        return take(1, TOKEN_COMMA);
    case '/':
        return take(1, TOKEN_DIV);
    case '^':
        return take(1, TOKEN_POW);
    case '+':
    case '-':
        // A sign joins its number only at the start of the text, as in "-5 + 2"; later on
        // scanValue declines and the sign becomes an operator.
        if (scanValue(token))
            return token;
        return take(1, c == '+' ? TOKEN_ADD : TOKEN_SUB);
    case '<':
        if (next == '=')
            return take(2, TOKEN_LE);
        if (next == '<')
            return take(2, TOKEN_SHIFT_LEFT);
        if (next == '>')
            return take(2, TOKEN_NE);
        return take(1, TOKEN_LT);
    case '>':
        if (next == '=')
            return take(2, TOKEN_GE);
        if (next == '>')
            return take(2, TOKEN_SHIFT_RIGHT);
        return take(1, TOKEN_GT);
    case '=':
        if (m_text.size() == 1)
            return fail(TOKEN_SYNTAX);
        return next == '=' ? take(2, TOKEN_EQ) : take(1, TOKEN_ASSIGN);
    default:
        break;
    }
    // The words AND and OR, written in capitals, stand for the operators.
    if (startsWithWord(m_text, "AND"))
        return take(3, TOKEN_AND);
    // Both words are tested before names, or they would be scanned as variables. "ORDER" stays a
    // name because a letter follows the "OR".
    if (startsWithWord(m_text, "OR"))
        return take(2, TOKEN_OR);
    if (scanValue(token) || scanFunctionVar(token))
        return token;
    if (m_errorCode == TOKEN_OK)
        m_errorCode = TOKEN_SYNTAX;
    return Token();
}

bool Scanner::scanValue(Token& token)
{
    // Reads digits, then optionally a point and more digits: "2." is accepted, ".5" is not, and
    // "1e5" gives the number 1 followed by the name e5. m_text moves only on success, so the
    // caller can try another reading.
    std::size_t at = 0;
    if (m_tokenCount == 0 && !m_text.empty() && (m_text[0] == '+' || m_text[0] == '-'))
        at = 1;
    const std::size_t digits = at;
    while (at < m_text.size() && isDigit(m_text[at]))
        ++at;
    if (at == digits)
        return false;  // a number starts with a digit (after its sign)
    if (at < m_text.size() && m_text[at] == '.') {
        ++at;
        while (at < m_text.size() && isDigit(m_text[at]))
            ++at;
    }
    token = Token(MyValue::numberOfText(std::string(m_text.substr(0, at))));
    m_text.remove_prefix(at);
    return true;
}

bool Scanner::scanString(Token& token)
{
    for (std::size_t i = 1; i < m_text.size(); ++i) {
        // A quote after a backslash does not close the text, and the backslash is passed on as
        // part of it.
        if (m_text[i] == '"' && m_text[i - 1] != '\\') {
            token = Token(std::string(m_text.substr(1, i - 1)));
            m_text.remove_prefix(i + 1);
            return true;
        }
    }
    return false;
}

bool Scanner::scanFunctionVar(Token& token)
{
    if (m_text.empty() || !isAlpha(m_text[0]))
        return false;
    std::size_t at = 1;
    while (at < m_text.size() && isAlnum(m_text[at]))
        ++at;
    const std::string name(m_text.substr(0, at));
    if (at < m_text.size() && isSpace(m_text[at]))
        ++at;  // one blank may stand between a name and its bracket
    m_text.remove_prefix(at);
    // The bracket decides between call and variable: "f(" and "f (" need a known function or fail,
    // while with two blanks f is taken as a variable.
    if (!m_text.empty() && m_text[0] == '(') {
        VFunBase* function = VFunBase::find(name);
        if (!function) {
            m_errorCode = TOKEN_SYNTAX;
            return false;
        }
        token = Token(MyFunction{name, function});
        return true;
    }
    if (name == "int" || name == "integer" || name == "str" || name == "string" || name == "u64") {
        // The kind stays in force for the rest of the text, so in "int a, b" it is passed to make
        // for both names.
        m_declType = name[0] == 'i' ? VALUE_INT : name[0] == 's' ? VALUE_STRING : VALUE_U64;
        token = Token(TOKEN_TYPE);
        return true;
    }
    // Scanning alone enters an unknown name in the registry, even when the text is refused
    // afterwards.
    token = Token(MyVar{name, VVar::make(name, m_declType)});
    return true;
}

// Each call knows its number of arguments: the commas between its brackets, plus one, or
// none for empty brackets.
void Scanner::countArguments()
{
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i].m_id != TOKEN_FUNCTION)
            continue;
        // Only commas at depth 1 belong to this call: in f(1,g(2,3)) f gets 2 arguments, and the
        // inner comma, at depth 2, is counted when the loop reaches g.
        int depth = 0, commas = 0;
        std::size_t j = i + 1;
        for (; j < m_tokens.size(); ++j) {
            const int id = m_tokens[j].m_id;
            if (id == TOKEN_OPEN)
                ++depth;
            else if (id == TOKEN_CLOSE && --depth == 0)
                break;
            else if (id == TOKEN_COMMA && depth == 1)
                ++commas;
        }
        if (j >= m_tokens.size()) {
            m_errorCode = TOKEN_SYNTAX;  // the call's bracket is not closed
            return;
        }
        // A closing bracket two places after the name means "f()", which would otherwise count as
        // one argument.
        m_tokens[i].m_argCount = j == i + 2 ? 0 : commas + 1;
    }
}

// ---------------------------------------------------------------------------------------
// Postfix order

int Scanner::make(std::size_t from)
{
    // Writes one bracket level to m_polish and returns the index of its closing bracket, or the
    // token count at the outermost level. Operands pass through the stack just as operators do.
    // Each level has a stack of its own, so outer operators wait while the inner part is written:
    // 2*(3+4) comes out as 2 3 4 + *.
    std::vector<Token> stack;
    std::size_t i = from;
    while (i < m_tokens.size()) {
        const Token& token = m_tokens[i];
        if (token.m_id == TOKEN_OPEN) {
            const int close = make(i + 1);
            if (close < 0 || close >= static_cast<int>(m_tokens.size()) || m_tokens[close].m_id != TOKEN_CLOSE)
                return -1;
            i = static_cast<std::size_t>(close) + 1;
            continue;
        }
        if (token.m_id == TOKEN_CLOSE) {
            if (from == 0)
                return -1;  // a closing bracket without its opening one
            break;
        }
        if (token.m_id == TOKEN_COMMA) {
            // An argument is complete: everything pending goes out before the comma.
            while (!stack.empty()) {
                m_polish.push_back(stack.back());
                stack.pop_back();
            }
            // The comma goes into the postfix list as well, since callFunction uses it to tell the
            // arguments apart.
            m_polish.push_back(token);
            ++i;
            continue;
        }
        // Prefix operators (signs, not, calls) wait for their operand; the others first
        // write out what binds at least as tightly.
        const bool prefix = token.type_oper() == OPER_UNARY || token.type_oper() == OPER_FUNCTION;
        if (!prefix) {
            // The "<=" groups operators of equal priority from the left: 8-3-2 becomes 8 3 - 2 -,
            // which is 3. With "<" it would become 8 3 2 - -, which is 7.
            while (!stack.empty() && token.prior_oper() <= stack.back().prior_oper()) {
                m_polish.push_back(stack.back());
                stack.pop_back();
            }
        }
        stack.push_back(token);
        ++i;
    }
    while (!stack.empty()) {
        m_polish.push_back(stack.back());
        stack.pop_back();
    }
    return static_cast<int>(i);
}

bool Scanner::isTokenID(int id) const
{
    for (const Token& token : m_polish)
        if (token.m_id == id)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Evaluation

int Scanner::execute()
{
    if (m_errorCode != TOKEN_OK)
        return m_errorCode;
    // The list runs only once; later calls repeat the stored code, so functions are not called a
    // second time.
    if (m_executed)
        return m_executeCode;
    m_executed = true;
    if (m_polish.empty())
        return m_executeCode = TOKEN_OK;
    std::vector<Token> stack;
    for (const Token& original : m_polish) {
        // perform_oper overwrites the token with its result, so it gets a copy and m_polish stays
        // as it was.
        Token token = original;
        const int code = perform_oper(token, stack);
        if (code != TOKEN_OK) {
            m_errorCode = code;
            return m_executeCode = code;
        }
        stack.push_back(token);
    }
    // A complete expression leaves exactly one value. "2 3" leaves two, and "1,2" leaves three
    // elements, the comma among them.
    if (stack.size() != 1 || stack.front().m_id == TOKEN_COMMA)
        return m_executeCode = TOKEN_OPERANDS;
    m_result = stack.front();
    return m_executeCode = TOKEN_OK;
}

// Takes the operands off the stack and turns the operator or call into the value it gives, which
// execute then pushes; an operand passes unchanged. After an error the stack may be partly
// emptied, so execute must stop there.
int Scanner::perform_oper(Token& token, std::vector<Token>& stack)
{
    auto pop = [&stack]() {
        Token top = stack.back();
        stack.pop_back();
        return top;
    };
    // A comma is no operand of an operator.
    auto operand = [&stack](std::size_t fromTop) { return stack[stack.size() - fromTop].m_id != TOKEN_COMMA; };

    switch (token.type_oper()) {
    case OPER_OPERAND:
        return TOKEN_OK;
    case OPER_UNARY: {
        if (stack.empty() || !operand(1))
            return TOKEN_OPERANDS;
        const Token value = pop();
        double x = value.getDValue();
        // Minus refuses a text, while "not" and plus read it as a number: +"12" gives 12.
        if (token.m_id == TOKEN_UNARY_MINUS) {
            if (value.isStringData())
                return TOKEN_KIND;
            x = -x;
        } else if (token.m_id == TOKEN_NOT) {
            x = MyValue::numberOf(value.value()) == 0.0 ? 1.0 : 0.0;
        } else {
            x = MyValue::numberOf(value.value());
        }
        token = Token(x);
        return TOKEN_OK;
    }
    case OPER_BINARY: {
        if (stack.size() < 2 || !operand(1) || !operand(2))
            return TOKEN_OPERANDS;
        const Token right = pop();
        Token left = pop();
        const MyValue& r = right.value();
        MyValue result = left.value();
        switch (token.m_id) {
        case TOKEN_ASSIGN:
            if (!result.setVal(r))
                return TOKEN_KIND;
            break;
        case TOKEN_ADD:
            if (!result.addVal(r))
                return TOKEN_KIND;
            break;
        case TOKEN_SUB:
            if (!result.subVal(r))
                return TOKEN_KIND;
            break;
        case TOKEN_MUL:
            if (!result.mulVal(r))
                return TOKEN_KIND;
            break;
        case TOKEN_DIV: {
            const int done = result.divVal(r);
            if (done < 0)
                return TOKEN_KIND;
            if (done == 0)
                return TOKEN_DIVISION_BY_ZERO;
            break;
        }
        case TOKEN_POW:
            if (result.powVal(r) < 0)
                return TOKEN_KIND;
            break;
        case TOKEN_AND:
        case TOKEN_OR: {
            // Both sides have been evaluated by now, so 0 && (1/0) ends as a division by zero. The
            // left side must be a number, while a text on the right is read as one.
            if (left.isStringData())
                return TOKEN_KIND;
            const bool a = result.m_double != 0.0, b = MyValue::numberOf(r) != 0.0;
            token = Token((token.m_id == TOKEN_AND ? a && b : a || b) ? 1.0 : 0.0);
            return TOKEN_OK;
        }
        default: {
            // The sign of c answers the comparison: for 5 <= 5 it is 0, so the result is 1.
            const int c = result.cmpVal(r);
            bool holds = false;
            switch (token.m_id) {
            case TOKEN_LT:
                holds = c < 0;
                break;
            case TOKEN_GT:
                holds = c > 0;
                break;
            case TOKEN_LE:
                holds = c <= 0;
                break;
            case TOKEN_GE:
                holds = c >= 0;
                break;
            case TOKEN_EQ:
                holds = c == 0;
                break;
            default:
                holds = c != 0;
                break;
            }
            token = Token(holds ? 1.0 : 0.0);
            return TOKEN_OK;
        }
        }
        // The left operand's kind stays: a text on the left gives a text.
        if (result.m_type == VALUE_STRING) {
            token = Token(result.m_string);
        } else {
            // The constructor sees only a double; storing result afterwards keeps the int or u64
            // kind and its bits for the next operator.
            token = Token(result.m_double);
            token.m_value = result;
        }
        return TOKEN_OK;
    }
    default:
        return callFunction(token, stack);
    }
}

int Scanner::callFunction(Token& token, std::vector<Token>& stack)
{
    VFunBase* f = token.m_function.m_pFunction;
    if (!f)
        return TOKEN_SYNTAX;
    const int count = token.m_argCount;
    if (count < f->m_minArgs || count > f->m_maxArgs)
        return TOKEN_ARGUMENT_COUNT;
    // The arguments stand on the stack with a comma between each two: value, comma, value.
    const std::size_t elements = count > 0 ? static_cast<std::size_t>(2 * count - 1) : 0;
    if (stack.size() < elements)
        return TOKEN_OPERANDS;
    std::vector<MyValue> args(static_cast<std::size_t>(count));
    // For 1+f(2,3) the stack holds 1, 2, comma, 3: elements is 3 and base is 1, so the arguments
    // stand at 1 and 3. The 1 below base is left for the addition.
    const std::size_t base = stack.size() - elements;
    for (int a = 0; a < count; ++a) {
        const Token& value = stack[base + 2 * static_cast<std::size_t>(a)];
        if (value.m_id == TOKEN_COMMA || (a > 0 && stack[base + 2 * a - 1].m_id != TOKEN_COMMA))
            return TOKEN_OPERANDS;
        args[static_cast<std::size_t>(a)] = value.value();
    }
    stack.resize(base);

    // These functions read args[0] without a further test, so their m_minArgs must be at least 1.
    if (auto* one = dynamic_cast<VFunOne*>(f)) {
        if (f->m_result.m_type == VALUE_STRING) {
            const std::string text = MyValue::textOf(args[0]);
            if (!one->checkString(text))
                return TOKEN_BAD_ARGUMENT;
            token = Token(one->onString(*this, text));
            return f->postCode();
        }
        const double x = MyValue::numberOf(args[0]);
        if (!one->checkDouble(x))
            return TOKEN_BAD_ARGUMENT;
        token = Token(one->onDouble(*this, x));
        return TOKEN_OK;
    }
    // m_result belongs to the function object and may still hold the last call's answer, so number
    // and text are wiped. The kind is left alone, as it selects the token made after exec.
    f->m_result.m_double = 0.0;
    f->m_result.m_string.clear();
    f->exec(*this, args.data(), count);
    if (f->m_result.m_type == VALUE_DOUBLE)
        token = Token(f->m_result.m_double);
    else
        token = Token(MyValue::textOf(f->m_result));
    return f->postCode();
}

// ---------------------------------------------------------------------------------------
// A typed line as arithmetic

std::string formatNumber(double x)
{
    if (x == 0.0)
        return "0";  // also for -0
    char text[64];
    // The shortest form that reads back as the same number, up to 15 digits, without an
    // exponent where the number has at most 15 digits before its point.
    const bool plain = std::fabs(x) < 1e15 && std::fabs(x) >= 1e-6;
    // 1500 shows why the exponent is tested: two digits give "1.5e+03", which reads back correctly
    // but is refused, and four digits give "1500".
    for (int digits = 1; digits <= 15; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, x);
        if (std::strtod(text, nullptr) == x && (!plain || !std::strchr(text, 'e')))
            return text;
    }
    // Reached when no accepted form reads back exactly: 0.1+0.2 is slightly more than 0.3 and
    // needs 17 digits, so it is shown as "0.3".
    std::snprintf(text, sizeof text, "%.15g", x);
    return text;
}

bool evaluateLine(const std::string& line, std::string& value, int* code, double* number)
{
    // value and number are written only on success, so after a failure the caller's old contents
    // remain; code, if given, is set either way.
    Scanner scanner(line, 0);
    auto fail = [code](int c) {
        if (code)
            *code = c;
        return false;
    };
    if (scanner.m_errorCode != TOKEN_OK)
        return fail(scanner.m_errorCode);
    if (scanner.isTokenID(TOKEN_VARIABLE))
        return fail(TOKEN_UNKNOWN_NAME);  // words, not arithmetic
    bool calculates = false;              // a number, an operator or a call: a lone text is no sum
    // A lone "5" passes and a lone quoted text does not, but two texts joined by + do. A blank
    // line has no tokens and is refused here as well.
    for (const Token& token : scanner.m_polish)
        calculates = calculates || token.m_id == TOKEN_VALUE || token.type_oper() != OPER_OPERAND;
    if (!calculates)
        return fail(TOKEN_SYNTAX);
    const int c = scanner.execute();
    if (c != TOKEN_OK)
        return fail(c);
    if (code)
        *code = TOKEN_OK;
    const bool text = scanner.m_result.isStringData();
    value = text ? scanner.m_result.getSValue() : formatNumber(scanner.m_result.getDValue());
    // A text result has no number, which NaN reports to the caller.
    if (number)
        *number = text ? std::nan("") : scanner.m_result.getDValue();
    return true;
}

}  // namespace mylb
