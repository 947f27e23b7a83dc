/*
 * Holds the built-in functions and the registry that finds them by name. Each built-in is a static
 * object: its constructor passes a name and result kind to VFunBase, which enters the object in
 * s_map, and find hands back that same object. A call runs exec, which leaves the result in the
 * object's own m_result, so the next call of the same function overwrites it. For one-argument
 * functions VFunOne::exec converts the argument and passes it to onString or onDouble, so a
 * subclass supplies little more than a formula.
 */
#include "chat/builtins.h"

#include <algorithm>
#include <cmath>

#include "chat/scanner.h"

namespace mylb {

// Defined before the built-ins below, which fill it as they are built.
std::map<std::string, VFunBase*> VFunBase::s_map;

// The map keeps a plain pointer and the destructor does not take it out, so an object must live as
// long as lookups go on. A second object of the same name replaces the first.
VFunBase::VFunBase(const std::string& name, int kind) : m_name(name)
{
    m_result.m_type = kind;
    s_map[name] = this;
}

VFunBase* VFunBase::find(const std::string& name)
{
    auto it = s_map.find(name);
    return it == s_map.end() ? nullptr : it->second;
}

VFunOne::VFunOne(const std::string& name, int kind) : VFunBase(name, kind) { m_minArgs = m_maxArgs = 1; }

void VFunOne::exec(ShellBase& shell, MyValue* args, int count)
{
    // Without an argument there is no args[0] to read; m_result then keeps its earlier value.
    if (count < 1)
        return;
    // The function's own kind decides, not the argument's type: text given to a numeric function
    // goes through numberOf. checkDouble and checkString are not called here.
    if (m_result.m_type == VALUE_STRING)
        m_result.m_string = onString(shell, MyValue::textOf(args[0]));
    else
        m_result.m_double = onDouble(shell, MyValue::numberOf(args[0]));
}

namespace {

class VFIf : public VFunOne {
public:
    VFIf() : VFunOne("if", VALUE_DOUBLE) {}
    double onDouble(ShellBase&, double x) override { return x; }
};
// Nothing refers to this object by name; building it is what registers it.
VFIf vIf;

}  // namespace

// The arithmetic and text built-ins.
namespace mylb {

class VFSin : public VFunOne {
public:
    VFSin() : VFunOne("sin", VALUE_DOUBLE) {}
    double onDouble(ShellBase&, double x) override { return std::sin(x); }
    static VFSin vSin;
};

class VFCos : public VFunOne {
public:
    VFCos() : VFunOne("cos", VALUE_DOUBLE) {}
    double onDouble(ShellBase&, double x) override { return std::cos(x); }
    static VFCos vCos;
};

class VFTg : public VFunOne {
public:
    VFTg() : VFunOne("tan", VALUE_DOUBLE) {}
    bool checkDouble(double x) override { return std::cos(x) != 0.0; }
    double onDouble(ShellBase&, double x) override { return std::tan(x); }
    static VFTg vTan;
};

class VFSqr : public VFunOne {
public:
    VFSqr() : VFunOne("sqrt", VALUE_DOUBLE) {}
    bool checkDouble(double x) override { return x >= 0.0; }
    double onDouble(ShellBase&, double x) override { return std::sqrt(x); }
    static VFSqr vSqr;
};

class VFLog : public VFunOne {
public:
    VFLog() : VFunOne("log", VALUE_DOUBLE) {}
    bool checkDouble(double x) override { return x >= 0.0; }
    double onDouble(ShellBase&, double x) override { return std::log(x); }
    static VFLog vLog;
};

class VFExp : public VFunOne {
public:
    VFExp() : VFunOne("exp", VALUE_DOUBLE) {}
    double onDouble(ShellBase&, double x) override { return std::exp(x); }
    static VFExp vExp;
};

// Two to the power of the whole part of the argument, taken modulo 32.
class VFPow2 : public VFunOne {
public:
    VFPow2() : VFunOne("pow2", VALUE_DOUBLE) {}
    bool checkDouble(double x) override { return std::isfinite(x); }
    double onDouble(ShellBase& shell, double x) override
    {
        // fmod runs before the cast, so that a large x still fits an int, and it keeps the sign.
        // 35.7 gives 3.7, then 3, then 8; -1.0 gives -1, which the mask in onInt turns into 31, so
        // 2147483648. The cast to unsigned keeps that value positive.
        return static_cast<double>(static_cast<unsigned>(onInt(shell, static_cast<int>(std::fmod(x, 32.0)))));
    }
    int onInt(ShellBase&, int n) override { return static_cast<int>(1u << (static_cast<unsigned>(n) & 31u)); }
    static VFPow2 vPow2;
};

// pow(x, y): x raised to the power y.
class VFPow : public VFunBase {
public:
    VFPow() : VFunBase("pow", VALUE_DOUBLE) { m_minArgs = m_maxArgs = 2; }
    void exec(ShellBase&, MyValue* args, int) override
    {
        // Reads both arguments without looking at the count, so the caller must hold to m_minArgs.
        m_result.m_double = std::pow(MyValue::numberOf(args[0]), MyValue::numberOf(args[1]));
    }
    static VFPow vPow;
};

class VFMin : public VFunBase {
public:
    VFMin() : VFunBase("min", VALUE_DOUBLE) { m_minArgs = m_maxArgs = 2; }
    void exec(ShellBase&, MyValue* args, int) override
    {
        // When the comparison fails the first argument is kept: min(NaN, 1) is NaN, min(1, NaN) is
        // 1.
        m_result.m_double = std::min(MyValue::numberOf(args[0]), MyValue::numberOf(args[1]));
    }
    static VFMin vMin;
};

class VFMax : public VFunBase {
public:
    VFMax() : VFunBase("max", VALUE_DOUBLE) { m_minArgs = m_maxArgs = 2; }
    void exec(ShellBase&, MyValue* args, int) override
    {
        m_result.m_double = std::max(MyValue::numberOf(args[0]), MyValue::numberOf(args[1]));
    }
    static VFMax vMax;
};

// The text without its leading and trailing blanks.
class VFTrim : public VFunOne {
public:
    VFTrim() : VFunOne("trim", VALUE_STRING) {}
    std::string onString(ShellBase&, const std::string& text) override
    {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        // For blank or empty text substr would be given npos and throw.
        if (first == std::string::npos)
            return std::string();
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }
    static VFTrim vTrin;
};

// The built-ins that in a window would show or ask something: the chat shows nothing of its
// own, so each gives what the text would have been, and asks nothing.
class VFMsg : public VFunOne {
public:
    VFMsg() : VFunOne("msgbox", VALUE_STRING) {}
    std::string onString(ShellBase&, const std::string& text) override { return text; }
    static VFMsg vMsg;
};

// onString is not overridden, so the base's empty text is the result.
class VFInputBox : public VFunOne {
public:
    VFInputBox() : VFunOne("input", VALUE_STRING) {}
    static VFInputBox vInput;
};

// print(a[, b[, c[, d]]]): writes nothing; 0.
class VFPrint : public VFunBase {
public:
    VFPrint() : VFunBase("print", VALUE_DOUBLE)
    {
        m_minArgs = 1;
        m_maxArgs = 4;
    }
    void exec(ShellBase&, MyValue*, int) override { m_result.m_double = 0.0; }
    static VFPrint vPrint;
};

// These definitions build the objects, after s_map because it stands higher in this file. No order
// is set against the statics of other files, so find is dependable only after static
// initialisation.
VFSin VFSin::vSin;
VFCos VFCos::vCos;
VFTg VFTg::vTan;
VFSqr VFSqr::vSqr;
VFLog VFLog::vLog;
VFExp VFExp::vExp;
VFPow2 VFPow2::vPow2;
VFPow VFPow::vPow;
VFMin VFMin::vMin;
VFMax VFMax::vMax;
VFTrim VFTrim::vTrin;
VFMsg VFMsg::vMsg;
VFInputBox VFInputBox::vInput;
VFPrint VFPrint::vPrint;

}  // namespace mylb

}  // namespace mylb
