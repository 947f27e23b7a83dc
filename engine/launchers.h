// How the search engine asks for a worker thread: the main window installs the default
// starters; a program without a window (and a test) installs its own starter.
#pragma once

#include <functional>

// Starts one worker thread for a computer move, whose body is XEngine::runThread. True
// when a thread was asked for; false (and nothing starts) without a starter.
bool launchZuThread();
// Starts one worker thread for an optimiser run (XEngine::runOptimization); false without
// a starter.
bool launchZuOptimizeThread();

namespace zu {

// A starter replaces the main window until it is reset with an empty function. Set it
// on the thread that drives the core, while no worker runs.
using ThreadStarter = std::function<bool()>;
void setZuThreadStarter(ThreadStarter starter);
void setZuOptimizeThreadStarter(ThreadStarter starter);
// The starters used while no starter of the two above is set (the main window's).
void setDefaultThreadStarters(ThreadStarter run, ThreadStarter optimize);

}  // namespace zu
