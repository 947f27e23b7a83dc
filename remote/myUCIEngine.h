// The driver of an external engine program and the engine manager dialog.
#pragma once

#include <QDialog>
#include <QObject>

class BaseGame;
class ExternalEngine;

class MyUCIEngine : public QObject {
    Q_OBJECT
public:
    explicit MyUCIEngine(QObject* parent = nullptr);

    // The engine record the next search runs.
    void setEngine(ExternalEngine* engine) { m_engine = engine; }
    ExternalEngine* engine() const { return m_engine; }
    // Starts the engine program for the record and plays its answer. Until a driver exists
    // the computer's turn ends through the failure path.
    void search();

private:
    ExternalEngine* m_engine = nullptr;
};

class MyEngineManager : public QDialog {
    Q_OBJECT
public:
    explicit MyEngineManager(QWidget* parent = nullptr);

    // Binds the game and shows the dialog.
    void start(BaseGame* game);

    BaseGame* m_game = nullptr;
};
