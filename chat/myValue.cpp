/*
 * Holds the values, variables and tokens that expressions are computed with. A value is a number
 * or a text, and the type of the left operand decides what an operation does: the right one is
 * converted to it and the result replaces the left. Variables live in one shared map. A variable
 * token points into that map, so reading or setting the token's value reaches the variable itself,
 * while other tokens carry their own value. Operator class and priority come from a table indexed
 * by the token's identity.
 */
#include "chat/myValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mylb {

// A std::map keeps its elements in place when others are added, so pointers from find and make
// stay valid until their entry is erased.
std::map<std::string, VVar> VVar::s_map;

// ---------------------------------------------------------------------------------------
// Values

void MyValue::clear() { *this = MyValue(); }

// Reads the leading number and ignores the rest: "12abc" gives 12, and "abc" gives 0 with no sign
// of an error.
double MyValue::numberOfText(const std::string& text) { return std::atof(text.c_str()); }

std::string MyValue::textOfNumber(double x)
{
    // The first call only measures the length, as "%f" writes out all digits: 1e300 needs 308
    // characters, of which 255 are kept. 2.5 becomes "2.500000".
    const int needed = std::snprintf(nullptr, 0, "%f", x);
    std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", x);
    if (text.size() > 255)
        text.resize(255);
    return text;
}

double MyValue::numberOf(const MyValue& r) { return r.m_type == VALUE_STRING ? numberOfText(r.m_string) : r.m_double; }

std::string MyValue::textOf(const MyValue& r)
{
    return r.m_type == VALUE_STRING ? r.m_string : textOfNumber(r.m_double);
}

void MyValue::setDouble(double x)
{
    // m_double and m_int are set together here. The range check is needed because converting NaN
    // or a number too large for an int is undefined.
    m_double = x;
    // Truncated toward zero where it fits an int; a number beyond that keeps 0.
    m_int = std::isfinite(x) && std::fabs(x) < 2147483648.0 ? static_cast<int>(x) : 0;
}

// The target keeps its own type: a number takes 12 from the text "12", and a text takes "3.000000"
// from the number 3.
bool MyValue::setVal(const MyValue& r)
{
    if (m_type == VALUE_STRING) {
        m_string = textOf(r);
        return true;
    }
    setDouble(numberOf(r));
    return true;
}

// For a text this appends, so "a" plus 1 gives "a1.000000".
bool MyValue::addVal(const MyValue& r)
{
    if (m_type == VALUE_STRING) {
        m_string += textOf(r);
        return true;
    }
    setDouble(m_double + numberOf(r));
    return true;
}

bool MyValue::subVal(const MyValue& r)
{
    if (m_type == VALUE_STRING) {
        m_string += textOf(r);  // a text has no difference: it appends, as "add" does
        return true;
    }
    setDouble(m_double - numberOf(r));
    return true;
}

bool MyValue::mulVal(const MyValue& r)
{
    if (m_type == VALUE_STRING) {
        m_string += textOf(r);
        return true;
    }
    setDouble(m_double * numberOf(r));
    return true;
}

// Returns 1 when divided, 0 for a zero divisor and -1 for a text; in the last two cases the value
// is unchanged. A divisor text that does not start with a number counts as zero.
int MyValue::divVal(const MyValue& r)
{
    if (m_type == VALUE_STRING)
        return -1;
    const double divisor = numberOf(r);
    if (divisor == 0.0)
        return 0;
    setDouble(m_double / divisor);
    return 1;
}

int MyValue::powVal(const MyValue& r)
{
    if (m_type == VALUE_STRING)
        return -1;
    setDouble(std::pow(m_double, numberOf(r)));
    return 1;
}

// Returns -1, 0 or 1. Texts are compared character by character, not by amount: the text "10"
// against the number 9 is compared with "9.000000" and gives -1, as '1' comes before '9'. A NaN on
// either side of a numeric comparison gives 0.
int MyValue::cmpVal(const MyValue& r) const
{
    if (m_type == VALUE_STRING) {
        const int c = m_string.compare(textOf(r));
        return (c > 0) - (c < 0);
    }
    const double right = numberOf(r);
    return (m_double > right) - (m_double < right);
}

// ---------------------------------------------------------------------------------------
// Variables

VVar* VVar::find(const std::string& name)
{
    auto it = s_map.find(name);
    return it == s_map.end() ? nullptr : &it->second;
}

// An existing variable is returned as it is, with its type and value; kind counts only for a new
// one.
VVar* VVar::make(const std::string& name, int kind)
{
    auto [it, added] = s_map.try_emplace(name);
    if (added) {
        it->second.m_name = name;
        it->second.m_value.m_type = kind;
    }
    return &it->second;
}

// ---------------------------------------------------------------------------------------
// Tokens

namespace {

// One table row for each identity. The row's position is the identity's number, so inserting or
// moving a row shifts the meaning of those after it.
struct Identity {
    const char* name;
    int type;
    int priority;
};

// Display name, operator class and priority of identities 0..21.
const Identity kIdentities[] = {
    {"not", OPER_UNARY, 40},  {"-", OPER_UNARY, 40},    {"+", OPER_UNARY, 40},    {"=", OPER_BINARY, 1},
    {"add", OPER_BINARY, 10}, {"sub", OPER_BINARY, 10}, {"mul", OPER_BINARY, 20}, {"div", OPER_BINARY, 20},
    {"pow", OPER_BINARY, 30}, {"<", OPER_BINARY, 5},    {">", OPER_BINARY, 5},    {"<=", OPER_BINARY, 5},
    {">=", OPER_BINARY, 5},   {"eq", OPER_BINARY, 5},   {"ne", OPER_BINARY, 5},   {"and", OPER_BINARY, 2},
    {"or", OPER_BINARY, 2},   {"(", OPER_OPERAND, 90},  {")", OPER_OPERAND, 90},  {">>", OPER_OPERAND, 90},
    {"<<", OPER_OPERAND, 90}, {"", OPER_FUNCTION, 30},
};
// Taken from the table itself, so the bounds checks below follow its length. Its priorities rise
// from 1 for "=" through 2 for "and" and "or", 5 for comparisons, 10 for "add" and 20 for "mul" to
// 30 for "pow" and 40 for the unary signs.
constexpr int kNamedIdentities = static_cast<int>(sizeof kIdentities / sizeof kIdentities[0]);

// Shortens the number for use as a token's name; the value itself keeps its full precision.
std::string fixed(double x)
{
    std::string text = MyValue::textOfNumber(x);
    if (text.size() > 60)
        text.resize(60);
    return text;
}

}  // namespace

// Unlike setDouble, this stores no truncated form, so getIValue gives 0 for a new number token.
Token::Token(double x) : m_id(TOKEN_VALUE), m_name(fixed(x))
{
    m_value.m_double = x;
    m_value.m_int = 0;
}

Token::Token(const std::string& text) : m_id(TOKEN_STRING), m_name(text)
{
    m_value.m_string = text;
    m_value.m_type = VALUE_STRING;
}

Token::Token(TokenIdentity id) { setID(id); }

Token::Token(const MyFunction& function) : m_id(TOKEN_FUNCTION), m_name(function.m_name), m_function(function) {}

Token::Token(const MyVar& var) : m_id(TOKEN_VARIABLE), m_name(var.m_name), m_var(var) {}

// Copies the function or the variable only for a token of that kind. What the target held of the
// other kind stays, but the accessors look at m_id first and do not read it.
Token& Token::operator=(const Token& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_value = other.m_value;
    m_argCount = other.m_argCount;
    if (m_id == TOKEN_FUNCTION)
        m_function = other.m_function;
    else if (m_id == TOKEN_VARIABLE)
        m_var = other.m_var;
    m_name = other.m_name;
    return *this;
}

// A value's or text's name is made from m_value, so the value has to be set first. TOKEN_FUNCTION
// is left out because its table name is empty and would wipe the function's own; an identity not
// handled here keeps the old name.
void Token::setID(int id)
{
    m_id = id;
    if (id >= 0 && id < kNamedIdentities && id != TOKEN_FUNCTION)
        m_name = kIdentities[id].name;
    else if (id == TOKEN_VALUE)
        m_name = fixed(m_value.m_double);
    else if (id == TOKEN_STRING)
        m_name = m_value.m_string;
    else if (id == TOKEN_EOL)
        m_name = "EOL";
}

const MyValue& Token::value() const
{
    // Static because a reference to it is returned; a variable token bound to no variable reads as
    // this default value.
    static const MyValue none;
    if (m_id == TOKEN_VARIABLE)
        return m_var.m_pVar ? m_var.m_pVar->m_value : none;
    return m_value;
}

// The getters return the stored field without converting: a text token holding "12" does not give
// 12 here.
double Token::getDValue() const { return value().m_double; }
int Token::getIValue() const { return value().m_int; }
std::string Token::getSValue() const { return value().m_string; }

// Converts to the target's type and fails for an unbound variable. The name is not renewed, so a
// number token shows its old one until setID is called.
bool Token::setValue(const MyValue& v)
{
    if (m_id == TOKEN_VARIABLE)
        return m_var.m_pVar && m_var.m_pVar->m_value.setVal(v);
    return m_value.setVal(v);
}

// This and the next two overloads write one field and leave the type and the other fields alone;
// setting 2.5 here does not change m_int.
bool Token::setValue(double x)
{
    MyValue* target = m_id == TOKEN_VARIABLE ? (m_var.m_pVar ? &m_var.m_pVar->m_value : nullptr) : &m_value;
    if (!target)
        return false;
    target->m_double = x;
    return true;
}

bool Token::setValue(int n)
{
    MyValue* target = m_id == TOKEN_VARIABLE ? (m_var.m_pVar ? &m_var.m_pVar->m_value : nullptr) : &m_value;
    if (!target)
        return false;
    target->m_int = n;
    return true;
}

bool Token::setValue(std::string& s)
{
    MyValue* target = m_id == TOKEN_VARIABLE ? (m_var.m_pVar ? &m_var.m_pVar->m_value : nullptr) : &m_value;
    if (!target)
        return false;
    target->m_string = s;
    return true;
}

std::string Token::getName() const
{
    if (m_id == TOKEN_FUNCTION)
        return m_function.m_name;
    if (m_id == TOKEN_VARIABLE)
        return m_var.m_name;
    return m_name;
}

// A variable is judged by the type of the value it is bound to, so the answer can differ between
// two variable tokens.
bool Token::isStringData() const
{
    if (m_id == TOKEN_STRING)
        return true;
    return m_id == TOKEN_VARIABLE && m_var.m_pVar && m_var.m_pVar->m_value.m_type == VALUE_STRING;
}

// Identities outside the table count as operands, with priority 90 like the parentheses.
int Token::type_oper() const { return m_id >= 0 && m_id < kNamedIdentities ? kIdentities[m_id].type : OPER_OPERAND; }

int Token::prior_oper() const { return m_id >= 0 && m_id < kNamedIdentities ? kIdentities[m_id].priority : 90; }

}  // namespace mylb
