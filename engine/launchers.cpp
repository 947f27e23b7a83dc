#include "engine/launchers.h"

#include "window/mainWindow.h"

void launchZuThread()
{
    if (g_pWindow)
        g_pWindow->launchZuThread();
}

void launchZuOptimizeThread()
{
    if (g_pWindow)
        g_pWindow->launchZuOptimizeThread();
}
