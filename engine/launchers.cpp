#include "engine/launchers.h"

#include <utility>

#include "window/mainWindow.h"

namespace {
zu::ThreadStarter& threadStarter()
{
    static zu::ThreadStarter starter;
    return starter;
}
zu::ThreadStarter& optimizeStarter()
{
    static zu::ThreadStarter starter;
    return starter;
}
}  // namespace

namespace zu {
void setZuThreadStarter(ThreadStarter starter) { threadStarter() = std::move(starter); }
void setZuOptimizeThreadStarter(ThreadStarter starter) { optimizeStarter() = std::move(starter); }
}  // namespace zu

bool launchZuThread()
{
    if (threadStarter())
        return threadStarter()();
    if (!g_pWindow)
        return false;
    g_pWindow->launchZuThread();
    return true;
}

bool launchZuOptimizeThread()
{
    if (optimizeStarter())
        return optimizeStarter()();
    if (!g_pWindow)
        return false;
    g_pWindow->launchZuOptimizeThread();
    return true;
}
