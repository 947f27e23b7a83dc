// What the chat commands ask of the program around the core. The defaults work on the core
// alone (a program without a window, the chat's own tests); the main window installs a host
// that runs its own commands instead, so that its controls follow what the chat did.
#pragma once

class BaseGame;

namespace zu {

class TalkHost {
public:
    virtual ~TalkHost() = default;

    // Makes the game current.
    virtual void selectGame(BaseGame& game);
    // A new game of the current game.
    virtual void restart();
    // One move back or forward.
    virtual void back();
    virtual void forward();
    // A hint for the side to move.
    virtual void advise();
    // Who plays each side: true for the computer.
    virtual void setPlayers(bool firstComputer, bool secondComputer);
    virtual void setSound(bool on);
    // Turns the board upside down.
    virtual void turnBoard();
    // The level of the current game, from 0; false when the game has no such level.
    virtual bool setLevel(int level);
    // The current game's help.
    virtual void help();
    // Shows a page of the program's own resources ("qrc:///..."); false when nothing shows it.
    virtual bool showPage(const char* url);
    // Empties the store's weights, quotes and openings; false on failure.
    virtual bool resetDatabase();
    // Deletes the stored openings of the current game; false on failure.
    virtual bool deleteOpenings();
    // Starts the weight optimisation against the recorded game on the optimiser's thread;
    // false when it cannot start now (the reason is told by the host).
    virtual bool optimizeForGame(int steps);
};

TalkHost& talkHost();
// The host the chat commands use; null puts the default back.
void setTalkHost(TalkHost* host);

}  // namespace zu
