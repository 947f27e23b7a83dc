/*
 * Starts worker threads through replaceable functions, one for a move and one for an optimiser
 * run. Each launch looks at the installed starter first and takes the default only if that one is
 * empty, so replacing one kind leaves the other on its default.
 */
#include "engine/launchers.h"

#include <utility>

namespace {
struct Starters {
    zu::ThreadStarter run;
    zu::ThreadStarter optimize;
};
Starters& installed()
{
    static Starters starters;
    return starters;
}
Starters& defaults()
{
    static Starters starters;
    return starters;
}
bool start(zu::ThreadStarter const& starter, zu::ThreadStarter const& fallback)
{
    // An installed starter's answer is final: if it returns false, the fallback is not tried.
    if (starter)
        return starter();
    return fallback && fallback();
}
}  // namespace

namespace zu {
void setZuThreadStarter(ThreadStarter starter) { installed().run = std::move(starter); }
void setZuOptimizeThreadStarter(ThreadStarter starter) { installed().optimize = std::move(starter); }
void setDefaultThreadStarters(ThreadStarter run, ThreadStarter optimize)
{
    defaults().run = std::move(run);
    defaults().optimize = std::move(optimize);
}
}  // namespace zu

bool launchZuThread() { return start(installed().run, defaults().run); }

bool launchZuOptimizeThread() { return start(installed().optimize, defaults().optimize); }
