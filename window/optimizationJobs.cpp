/*
 * Guards and starts the optimiser jobs. The state is read afresh from the core at each call, and a
 * start passes through the refusal test first, which shows its reason to the user. Without a core
 * nothing counts as running, and nothing is started.
 */
#include "window/optimizationJobs.h"

#include <climits>

#include "base/myMessages.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace zu {

char const* const kOptimizationRunning = "Optimization running";
char const* const kOptimizationIsRunning = "Optimization is running";

bool isOptimizationRunning()
{
    XBase const* core = XBase::me();
    if (!core)
        return false;
    XEngine const& engine = core->m_engine;
    return core->m_mode.load() == MODE_OPTIMIZE || engine.m_optimMode.load() != 0 || engine.isOptimizing();
}

bool isComputerMoveRunning()
{
    XBase const* core = XBase::me();
    return core && (core->m_engine.m_thinking.load() || core->m_engine.m_computerDue.load());
}

void showEnvMessage(char const* text)
{
    XBase const* core = XBase::me();
    // The core's own environment comes first, then the global one; with neither the text is
    // dropped.
    MyEnv* env = core && core->m_pEnv ? core->m_pEnv : MyEnv::pMe;
    if (env)
        env->message(text);
}

bool refuseOptimizationStart(char const* runningText)
{
    if (isOptimizationRunning()) {
        showEnvMessage(runningText);
        return true;
    }
    if (isComputerMoveRunning()) {
        showEnvMessage(mylb::getMessage(MSG_WAIT));
        return true;
    }
    return false;
}

int leadingInteger(QString const& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Capped at each digit so that long input cannot overflow. The cap is 2147483648, one
        // above INT_MAX, so that -2147483648 can still be reached; a positive value is cut to
        // 2147483647 at the end.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

bool startOptimizationJob(OptimizationMode job, char const* runningText)
{
    if (refuseOptimizationStart(runningText))
        return false;
    XBase* core = XBase::me();
    // Needed because the refusal test also lets a call pass when there is no core.
    if (!core)
        return false;
    core->m_engine.startOptimization(job);
    return true;
}

}  // namespace zu
