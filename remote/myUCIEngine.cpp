#include "remote/myUCIEngine.h"

#include "engine/externalEngine.h"

MyUCIEngine::MyUCIEngine(QObject* parent) : QObject(parent) {}

void MyUCIEngine::search()
{
    if (m_engine)
        m_engine->searchFail("The engine program cannot be started.");
}

MyEngineManager::MyEngineManager(QWidget* parent) : QDialog(parent) { setWindowTitle("Engine Manager"); }

void MyEngineManager::start(BaseGame* game)
{
    m_game = game;
    show();
}
