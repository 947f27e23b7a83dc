// The built-in functions of the expression evaluator. Each is one static object that
// registers itself by name while the statics are built; the registry is read-only after that.
#pragma once

#include <map>
#include <string>

#include "chat/myValue.h"

namespace mylb {

class ShellBase;

class VFunBase {
public:
    VFunBase(const std::string& name, int kind);
    virtual ~VFunBase() = default;

    // Runs on `count` argument values, args[0] the first argument; the result in m_result.
    virtual void exec(ShellBase& shell, MyValue* args, int count) = 0;
    // An error code the evaluator returns after a text or general built-in ran.
    virtual int postCode() { return 0; }

    static VFunBase* find(const std::string& name);

    std::string m_name;
    MyValue m_result;  // its kind is the function's kind
    int m_minArgs = 0, m_maxArgs = 0;

    static std::map<std::string, VFunBase*> s_map;
};

// The base of the one-argument built-ins; the evaluator picks the handler by the kind.
class VFunOne : public VFunBase {
public:
    VFunOne(const std::string& name, int kind);

    void exec(ShellBase& shell, MyValue* args, int count) override;
    virtual double onDouble(ShellBase&, double) { return 0.0; }
    virtual int onInt(ShellBase&, int) { return 0; }
    virtual void onBool(ShellBase&, bool) {}
    virtual std::string onString(ShellBase&, const std::string&) { return std::string(); }
    virtual bool checkDouble(double) { return true; }
    virtual bool checkString(const std::string&) { return true; }
};

}  // namespace mylb
