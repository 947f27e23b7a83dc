// The driver of an external engine program (UCI, USI, UCCI) and the engine manager dialog.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <string>
#include <vector>

class BaseGame;
class ExternalEngine;
class QTableWidget;

// The command texts of one protocol.
struct EngineProtocol {
    std::string name;
    std::string init;     // greeting
    std::string newGame;  // empty: none
    std::string ready = "isready\n";
    std::string quit = "quit\n";
    std::string bestMove = "bestmove";
    std::string position;            // "fen" or "sfen"
    bool newGameAfterReady = false;  // USI: usinewgame follows readyok

    // The line that sets an engine option. UCCI names an option by one word, so the
    // spaces of the name become underscores (as UCCI engines list them); the others
    // write "setoption name <name> value <value>".
    std::string optionLine(std::string const& option, std::string const& value) const;

    // The protocol of a record's type: "usi", "ucci", anything else UCI.
    static EngineProtocol const& forType(std::string const& type);
};

class MyUCIEngine : public QObject {
    Q_OBJECT
public:
    explicit MyUCIEngine(QObject* parent = nullptr);
    ~MyUCIEngine() override;

    // The engine record the next search runs.
    void setEngine(ExternalEngine* engine) { m_engine = engine; }
    ExternalEngine* engine() const { return m_engine; }
    // Starts the engine program for the record's request and plays its answer on the
    // GUI thread; every failure ends the computer's turn through the record's searchFail.
    void search();
    bool isSearching() const { return m_process != nullptr; }

    // The depth asked for: (offset + level x factor + 1) x levelScale (at least 1).
    static int depthFor(BaseGame const& game, int levelScale);
    // Score ("score cp") and expected line (after the word "pv") of one info line.
    static bool readInfo(std::string const& line, int& score, bool& hasScore, std::string& forecast, bool& hasForecast);

    // How the last search ended.
    enum class Outcome { None, Played, NoStart, NoHandshake, Ended, Silent, NoMove, Undecodable, Illegal };
    Outcome outcome() const { return m_outcome; }

    // Options sent before the ready question, as "name=value" ("Skill Level=5").
    std::vector<std::string> m_options;
    // When positive, the search command asks for this many milliseconds instead of a depth.
    int m_moveTimeMs = 0;
    // Milliseconds past the time limit the program may stay silent before it is given up.
    int m_graceMs = 10000;
    // Milliseconds the program may take to answer its greeting and the ready question.
    int m_handshakeMs = 10000;
    // Milliseconds a program told to quit may take to leave before it is asked to end
    // (SIGTERM), and then before it and every process it started are killed.
    int m_quitGraceMs = 3000;
    int m_termGraceMs = 2000;
    // Every line written to the program, for the tests and the log.
    std::vector<std::string> m_sent;

private slots:
    void rightMessage();
    void wrongMessage();
    void processError(QProcess::ProcessError error);
    void processFinished();
    void checkStop();
    void step();

private:
    void write(std::string const& text);
    void onLine(std::string const& line);
    void sendPositionAndGo();
    void endOfSearch(std::string const& move);
    void fail(Outcome outcome, std::string const& text);
    // Leaves the process to finish on its own (quit written) and forgets it.
    void release(bool sendQuit);

    QProcess* m_process = nullptr;
    qint64 m_group = 0;  // the program's process group, which it leads
    QTimer m_stopTimer;
    QElapsedTimer m_clock;    // since the program was started
    QElapsedTimer m_goClock;  // since the search command
    EngineProtocol const* m_protocol = nullptr;
    ExternalEngine* m_engine = nullptr;
    std::string m_pendingCommand;
    std::string m_buffer;  // a line not yet complete
    bool m_handshakeBegun = false;
    bool m_ready = false;
    bool m_searching = false;
    bool m_stopSent = false;
    Outcome m_outcome = Outcome::None;
};

class MyEngineManager : public QDialog {
    Q_OBJECT
public:
    explicit MyEngineManager(QWidget* parent = nullptr);
    ~MyEngineManager() override;

    // Binds the game, lists its engines and shows the dialog.
    void start(BaseGame* game);
    // The record of a row; null without one.
    ExternalEngine* recordOf(int row) const;
    int currentRow() const;
    QTableWidget* table() const { return m_table; }

public slots:
    void closeMe();
    void openWeb();
    void comment();
    // Makes the row's engine the bound game's choice when that game is current.
    void select();

signals:
    // The current game's choice changed (the window shows it in its combo).
    void engineSelected();

public:
    BaseGame* m_game = nullptr;

private:
    void message(char const* text);
    void readSettings();
    void writeSettings();

    QTableWidget* m_table = nullptr;
};
