// The chat companion's evaluator: values, the scanner, postfix order, evaluation, built-ins.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string>

#include "chat/builtins.h"
#include "chat/myTalkEngine.h"
#include "chat/scanner.h"

using namespace mylb;

namespace {

struct Case {
    const char* text;
    int code;           // the error code, 0 for a value
    const char* value;  // the value as the chat companion writes it
};

// Numbers, operators, precedence, texts and built-ins, with the arithmetic a person expects.
const Case kCases[] = {
    {"2+3*4", 0, "14"},
    {"(2+3)*4", 0, "20"},
    {"8-4-2", 0, "2"},
    {"2^10", 0, "1024"},
    {"2^3^2", 0, "64"},  // operators of one priority group from the left
    {"7/2", 0, "3.5"},
    {"-5", 0, "-5"},
    {"-5 + 1", 0, "-4"},
    {"2*-3", 0, "-6"},
    {"2 - -3", 0, "5"},
    {"-(3)", 0, "-3"},
    {"(-3)^2", 0, "9"},
    {"(+4)", 0, "4"},
    {"2 * (-3 + 1)", 0, "-4"},
    {"1 + \"2.5\"", 0, "3.5"},
    {"1 + \"0.1\"", 0, "1.1"},  // double precision throughout
    {"0.1 + 0.2", 0, "0.3"},
    {"1.5e", 15, ""},  // "e" is a name: words are not arithmetic
    {"3 < 4", 0, "1"},
    {"3 > 4", 0, "0"},
    {"2 >= 3", 0, "0"},
    {"3 <= 3", 0, "1"},
    {"3 < \"4\"", 0, "1"},
    {"5 == 5", 0, "1"},
    {"5 != 5", 0, "0"},
    {"5 <> 4", 0, "1"},
    {"1 && 0", 0, "0"},
    {"0 || 2", 0, "1"},
    {"1 AND 1", 0, "1"},
    {"0 OR 0", 0, "0"},
    {"!0", 0, "1"},
    {"!7", 0, "0"},
    {"5 = 3", 0, "3"},
    {"\"abc\" + 1", 0, "abc1.000000"},
    {"\"ab\" * \"cd\"", 0, "abcd"},
    {"\"a\" / 2", 9, ""},
    {"\"a\" ^ 2", 9, ""},
    {"-\"a\" + 1", 9, ""},
    {"4 / \"0\"", 10, ""},
    {"1/0", 10, ""},
    // Built-ins: arguments in the order written.
    {"sin(0)", 0, "0"},
    {"cos(0)", 0, "1"},
    {"exp(0)", 0, "1"},
    {"log(1)", 0, "0"},
    {"log(0)", 0, "-inf"},
    {"sqrt(4)", 0, "2"},
    {"if(5)", 0, "5"},
    {"pow(2, 3)", 0, "8"},
    {"pow(3, 2)", 0, "9"},
    {"pow(\"2\", 3)", 0, "8"},
    {"pow2(5)", 0, "32"},
    {"min(3, 5)", 0, "3"},
    {"max(-3, -5)", 0, "-3"},
    {"min(4, 4)", 0, "4"},
    {"max(2, 3)", 0, "3"},
    {"1 + max(2, 3)", 0, "4"},
    {"max(2, 3) * 2", 0, "6"},
    {"2*sin(0)", 0, "0"},
    {"2^sin(0)", 0, "1"},
    {"-sin(0) + 1", 0, "1"},
    {"max(1 + 1, pow(2, 2))", 0, "4"},
    {"sin (0)", 0, "0"},
    {"trim(\"  a b  \")", 0, "a b"},
    {"sqrt(-1)", 6, ""},
    {"log(-1)", 6, ""},
    {"sin()", 14, ""},
    {"min(1)", 14, ""},
    {"min(1, 2, 3)", 14, ""},
    {"10 + max(3)", 14, ""},
    {"foo(1)", 2, ""},
    // The built-ins that would show or ask something show and ask nothing.
    {"print(7)", 0, "0"},
    {"print(1, 2, 3, 4)", 0, "0"},
    {"1 + print(2)", 0, "1"},
    {"print(1, 2, 3, 4, 5)", 14, ""},
    {"msgbox(\"hi there\")", 0, "hi there"},
    {"msgbox(\"a\") + \"b\"", 0, "ab"},
    {"input(\"your name\")", 0, ""},
    {"msgbox()", 14, ""},
    // Built-ins that touched files or ran things are gone: a call of one is an error.
    {"exit()", 2, ""},
    {"system(\"ls\")", 2, ""},
    {"saveToFile(\"x\", \"y\")", 2, ""},
    {"exists(\"/\")", 2, ""},
    {"cd(\"/\")", 2, ""},
    {"delete(\"x\")", 2, ""},
    // Malformed input.
    {"2 3", 3, ""},
    {"2 +", 3, ""},
    {"* 2", 3, ""},
    {"1, 2", 3, ""},
    {"(2", 2, ""},
    {"2*(3+4", 2, ""},
    {")", 2, ""},
    {"2)", 2, ""},
    {"3 & 4", 2, ""},
    {"3 | 4", 2, ""},
    {"2 =", 2, ""},
    {".5", 2, ""},
    {"\"open", 7, ""},
    {"#", 2, ""},
    // Words are not arithmetic.
    {"OK", 15, ""},
    {"Abc", 15, ""},
    {"3 + Abc", 15, ""},
    {"hello world", 15, ""},
    {"ORE", 15, ""},
    {"", 2, ""},
    {"   ", 2, ""},
    {"\"just text\"", 2, ""},
};

}  // namespace

TEST(Expression, TableOfValuesAndErrors)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        std::string value;
        int code = -1;
        const bool ok = evaluateLine(c.text, value, &code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(ok, c.code == 0);
        if (ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(Expression, TheScannerSplitsSignsNumbersAndNames)
{
    // A sign is part of a number only at the start; elsewhere it is an operator.
    Scanner a("2-3");
    ASSERT_EQ(a.m_tokens.size(), 3u);
    EXPECT_EQ(a.m_tokens[1].m_id, TOKEN_SUB);
    Scanner b("-5 + 1");
    EXPECT_EQ(b.m_tokens[0].m_id, TOKEN_VALUE);
    EXPECT_EQ(b.m_tokens[0].getDValue(), -5.0);
    Scanner c("2*-3");
    EXPECT_EQ(c.m_tokens[2].m_id, TOKEN_UNARY_MINUS);
    // "1e5" is 1 and the name "e5"; "AND"/"OR" are operators only as whole words.
    Scanner d("1e5");
    ASSERT_EQ(d.m_tokens.size(), 2u);
    EXPECT_EQ(d.m_tokens[1].m_id, TOKEN_VARIABLE);
    EXPECT_EQ(d.m_tokens[1].getName(), "e5");
    Scanner e("ORE");
    ASSERT_EQ(e.m_tokens.size(), 1u);
    EXPECT_EQ(e.m_tokens[0].m_id, TOKEN_VARIABLE);
    // Lower-case and/or are names.
    Scanner f("1 and 2");
    EXPECT_TRUE(f.isTokenID(TOKEN_VARIABLE));
    // One blank between a name and its bracket makes a call; two make a name.
    EXPECT_TRUE(Scanner("sin (0)").isTokenID(TOKEN_FUNCTION));
    EXPECT_TRUE(Scanner("sin  (0)").isTokenID(TOKEN_VARIABLE));
    // A string literal keeps its backslashes and ends at an unescaped quote.
    Scanner g(R"("a\"b" + 1)");
    ASSERT_EQ(g.m_errorCode, 0);
    EXPECT_EQ(g.m_tokens[0].getSValue(), R"(a\"b)");
}

TEST(Expression, NamesBecomeVariablesOfTheDeclaredKind)
{
    Scanner words("hello world");
    EXPECT_TRUE(words.isTokenID(TOKEN_VARIABLE));
    ASSERT_NE(VVar::find("hello"), nullptr);
    EXPECT_EQ(VVar::find("hello")->m_value.m_type, VALUE_DOUBLE);
    Scanner declared("int counterOfTest");
    ASSERT_NE(VVar::find("counterOfTest"), nullptr);
    EXPECT_EQ(VVar::find("counterOfTest")->m_value.m_type, VALUE_INT);
    EXPECT_EQ(declared.m_tokens.size(), 1u) << "the keyword is dropped";
    Scanner text("string textOfTest");
    EXPECT_EQ(VVar::find("textOfTest")->m_value.m_type, VALUE_STRING);
    EXPECT_EQ(VVar::find("nothingOfTheKind"), nullptr);
}

TEST(Expression, AnExpressionIsEvaluatedOnce)
{
    // A built-in that counts its runs shows how often the evaluator calls it.
    struct Counter : VFunOne {
        Counter() : VFunOne("countRunsOfTest", VALUE_DOUBLE) {}
        double onDouble(ShellBase&, double x) override { return ++runs + x; }
        int runs = 0;
    } counter;
    Scanner s("countRunsOfTest(10) * 2");
    EXPECT_EQ(s.execute(), 0);
    EXPECT_EQ(s.execute(), 0);
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(s.m_result.getDValue(), 22.0);
    VFunBase::s_map.erase("countRunsOfTest");

    // A failed run gives its code again without evaluating.
    Scanner z("1/0");
    EXPECT_EQ(z.execute(), 10);
    EXPECT_EQ(z.execute(), 10);
}

TEST(Expression, LongLinesAndLongArgumentsHaveNoFixedBound)
{
    std::string sum = "1";
    for (int i = 0; i < 60; ++i)
        sum += " + 1";
    std::string value;
    ASSERT_TRUE(evaluateLine(sum, value));
    EXPECT_EQ(value, "61");

    const std::string longText(2000, 'x');
    ASSERT_TRUE(evaluateLine("trim(\"" + longText + "\") + 1", value));
    EXPECT_EQ(value, longText + "1.000000");

    std::string deep(500, '(');
    deep += "7" + std::string(500, ')');
    ASSERT_TRUE(evaluateLine(deep, value));
    EXPECT_EQ(value, "7");
}

TEST(ExpressionValues, ConversionsAndOperationsByKind)
{
    MyValue number;
    number.m_double = 5;
    MyValue text;
    text.m_type = VALUE_STRING;
    text.m_string = "x";
    EXPECT_TRUE(text.setVal(number));
    EXPECT_EQ(text.m_string, "5.000000");
    EXPECT_EQ(MyValue::textOfNumber(1e300).size(), 255u);
    MyValue left;
    left.m_double = 7.9;
    MyValue half;
    half.m_double = 2;
    EXPECT_EQ(left.divVal(half), 1);
    EXPECT_DOUBLE_EQ(left.m_double, 3.95);
    EXPECT_EQ(left.m_int, 3) << "the integer follows the number, truncated toward zero";
    MyValue zero;
    EXPECT_EQ(left.divVal(zero), 0);
    EXPECT_DOUBLE_EQ(left.m_double, 3.95) << "a zero divisor changes nothing";
    EXPECT_EQ(text.divVal(half), -1);
    EXPECT_EQ(text.powVal(half), -1);
    MyValue b;
    b.m_type = VALUE_STRING;
    b.m_string = "y";
    EXPECT_LT(text.cmpVal(b), 0);
    left.clear();
    EXPECT_EQ(left.m_type, VALUE_DOUBLE);
    EXPECT_EQ(left.m_double, 0.0);
}

TEST(ExpressionValues, TokensTakeTheirNamesAndPriorities)
{
    EXPECT_EQ(Token().getName(), "EOL");
    EXPECT_EQ(Token(2.5).getName(), "2.500000");
    EXPECT_EQ(Token(TOKEN_MUL).getName(), "mul");
    EXPECT_EQ(Token(TOKEN_MUL).prior_oper(), 20);
    EXPECT_EQ(Token(TOKEN_POW).prior_oper(), 30);
    EXPECT_EQ(Token(TOKEN_UNARY_MINUS).type_oper(), OPER_UNARY);
    EXPECT_EQ(Token(TOKEN_ASSIGN).prior_oper(), 1);
    EXPECT_EQ(Token(TOKEN_COMMA).prior_oper(), 90);
    EXPECT_TRUE(Token(std::string("t")).isStringData());
    // A variable token without an entry reads 0 and refuses to store.
    Token orphan(MyVar{"orphan", nullptr});
    EXPECT_EQ(orphan.getDValue(), 0.0);
    EXPECT_FALSE(orphan.setValue(1.0));
}

// The command-line evaluator gives the same values, one line each.
TEST(Expression, TheCommandLineEvaluatorAnswersLineByLine)
{
    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-chat"), QStringList{"--eval"});
    ASSERT_TRUE(tool.waitForStarted(10000));
    tool.write("2*-3\npow(2,3)\n1 + \"0.1\"\nOK\n1/0\n2 3\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).toStdString(),
              "-6\n8\n1.1\nerror: unknown name\nerror: division by zero\nerror: an operator lacks its operands\n");
}

// Brackets nested deeper than the limit are refused with their reason, however deep: the
// tool, which took a line of 60,000 of them down with its stack, answers it and goes on.
TEST(Expression, BracketsNestedTooDeeplyAreRefused)
{
    auto nested = [](int n) { return std::string(n, '(') + "1" + std::string(n, ')'); };
    std::string value;
    int code = 0;
    ASSERT_TRUE(evaluateLine(nested(Scanner::MAX_NESTING), value, &code));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(evaluateLine(nested(Scanner::MAX_NESTING + 1), value, &code));
    EXPECT_EQ(code, TOKEN_TOO_DEEP);
    EXPECT_FALSE(evaluateLine(std::string(100000, '('), value, &code));
    EXPECT_EQ(code, TOKEN_TOO_DEEP);

    QProcess tool;
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/zuvel-chat"), QStringList{"--eval"});
    ASSERT_TRUE(tool.waitForStarted(10000));
    tool.write((nested(60000) + "\n" + "sin(((0)))+1\n").c_str());
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).toStdString(), "error: brackets nest too deeply\n1\n");
}

TEST(Expression, TheChatEngineAnswersArithmeticOnly)
{
    std::string answer;
    EXPECT_TRUE(MyTalkEngine::calculate("2+3", answer));
    EXPECT_EQ(answer, "5");
    EXPECT_FALSE(MyTalkEngine::calculate("OK", answer));
    EXPECT_FALSE(MyTalkEngine::calculate("Are you there", answer));
    EXPECT_FALSE(MyTalkEngine::calculate("& so on", answer));
}
