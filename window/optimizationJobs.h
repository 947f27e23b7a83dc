// What the window's optimiser commands share: whether a job runs, the refusal message,
// the numbers typed into their edits, and the start of a job on the optimiser thread.
#pragma once

#include <QString>

#include "engine/zuTypes.h"

namespace zu {

// A job was started and has not ended yet: the application mode is 9, or the engine holds
// a job code or plays the games of a job. Also true in the moment between the start and
// the optimiser thread's switch to mode 9.
bool isOptimizationRunning();

// A computer move is being searched or is due: a job would play on the same board.
bool isComputerMoveRunning();

// Shows a text through the core's environment (a message box with OK).
void showEnvMessage(char const* text);

// When a job runs, or a computer move, shows why nothing starts (`runningText` for a job)
// and returns true.
bool refuseOptimizationStart(char const* runningText);

// The leading decimal integer of a text: white space skipped, an optional sign, the
// digits; 0 when there is none. Out-of-range numbers are clamped to int.
int leadingInteger(QString const& text);

// Starts the job on the optimiser thread through the engine. False, with the reason shown,
// when another job or a computer move runs; nothing is changed then.
bool startOptimizationJob(OptimizationMode job, char const* runningText);

// The refusal texts of the commands.
extern char const* const kOptimizationRunning;    // the main window's compare command
extern char const* const kOptimizationIsRunning;  // "Optimize", "Optimize for game", the dialogs

}  // namespace zu
