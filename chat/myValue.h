// Values and tokens of the chat companion's expression evaluator, and its variable registry.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace mylb {

// The kinds of a value.
enum ValueKind { VALUE_DOUBLE = 0, VALUE_BOOL = 1, VALUE_INT = 2, VALUE_STRING = 3, VALUE_U64 = 4 };

class MyValue {
public:
    double m_double = 0.0;
    int m_int = 0;  // m_double truncated toward zero, for the double kind
    std::uint64_t m_bits = 0;
    std::string m_string;
    int m_type = VALUE_DOUBLE;

    void clear();
    void copy(const MyValue& r) { *this = r; }

    // This value := r converted to this value's kind.
    bool setVal(const MyValue& r);
    // Arithmetic by this value's kind; false when the kinds do not support it. On a text
    // the three append r's text.
    bool addVal(const MyValue& r);
    bool subVal(const MyValue& r);
    bool mulVal(const MyValue& r);
    // 1 done, 0 division by zero, -1 not supported.
    int divVal(const MyValue& r);
    int powVal(const MyValue& r);
    // Negative, zero or positive as this value is less than, equal to or greater than r.
    int cmpVal(const MyValue& r) const;

    // r's number: its m_double, or the number its text reads as.
    static double numberOf(const MyValue& r);
    // r's text: its m_string, or the text of its number.
    static std::string textOf(const MyValue& r);
    // The number a text reads as (the C library's atof, in double precision).
    static double numberOfText(const std::string& text);
    // A number as text in fixed notation with six decimals, at most 255 characters.
    static std::string textOfNumber(double x);

private:
    void setDouble(double x);
};

class VFunBase;

struct MyFunction {
    std::string m_name;
    VFunBase* m_pFunction = nullptr;
};

class VVar;

struct MyVar {
    std::string m_name;
    VVar* m_pVar = nullptr;
};

class VVar {
public:
    std::string m_name;
    MyValue m_value;

    static VVar* find(const std::string& name);
    // The entry of that name, made with a cleared value of the kind when there is none.
    static VVar* make(const std::string& name, int kind);

    static std::map<std::string, VVar> s_map;
};

enum TokenIdentity {
    TOKEN_NOT = 0,
    TOKEN_UNARY_MINUS = 1,
    TOKEN_UNARY_PLUS = 2,
    TOKEN_ASSIGN = 3,
    TOKEN_ADD = 4,
    TOKEN_SUB = 5,
    TOKEN_MUL = 6,
    TOKEN_DIV = 7,
    TOKEN_POW = 8,
    TOKEN_LT = 9,
    TOKEN_GT = 10,
    TOKEN_LE = 11,
    TOKEN_GE = 12,
    TOKEN_EQ = 13,
    TOKEN_NE = 14,
    TOKEN_AND = 15,
    TOKEN_OR = 16,
    TOKEN_OPEN = 17,
    TOKEN_CLOSE = 18,
    TOKEN_SHIFT_RIGHT = 19,
    TOKEN_SHIFT_LEFT = 20,
    TOKEN_FUNCTION = 21,
    TOKEN_VARIABLE = 22,
    TOKEN_VALUE = 23,
    TOKEN_STRING = 26,
    TOKEN_EOL = 27,
    TOKEN_COMMA = 28,
    TOKEN_TYPE = 29,
};

// Operator classes.
enum { OPER_OPERAND = 0, OPER_UNARY = 1, OPER_BINARY = 2, OPER_FUNCTION = 3 };

class Token {
public:
    int m_id = TOKEN_EOL;
    MyValue m_value;
    std::string m_name = "EOL";
    MyFunction m_function;
    MyVar m_var;
    int m_argCount = 0;  // a call's arguments, counted when the text is scanned

    Token() = default;
    explicit Token(double x);
    explicit Token(const std::string& text);
    explicit Token(TokenIdentity id);
    explicit Token(const MyFunction& function);
    explicit Token(const MyVar& var);
    Token(const Token& other) { *this = other; }
    Token& operator=(const Token& other);

    void setID(int id);
    double getDValue() const;
    int getIValue() const;
    std::string getSValue() const;
    bool setValue(const MyValue& v);
    bool setValue(double x);
    bool setValue(int n);
    bool setValue(std::string& s);
    std::string getName() const;
    bool isStringData() const;
    bool isNumericData() const { return !isStringData(); }
    int type_oper() const;
    int prior_oper() const;

    // The value the token stands for: the variable's for a variable token.
    const MyValue& value() const;
};

}  // namespace mylb
