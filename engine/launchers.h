// How the search engine asks the main window for a worker thread.
#pragma once

// Starts one worker thread for a computer move; nothing while no main window exists.
void launchZuThread();
// Starts one worker thread for an optimiser run; nothing while no main window exists.
void launchZuOptimizeThread();
