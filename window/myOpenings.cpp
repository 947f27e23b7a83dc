/*
 * Lets the user browse, rename and delete the openings of the core's current game. A name picked
 * in the box is looked up in the game's list, and the opening found fills the move text and the
 * three counters. Between events the dialog keeps only the name in m_selectedName, not a pointer,
 * so an action finds the game and the opening again under the store mutex. Rename and delete
 * return at once while the engine is busy, ask the user before they take the mutex, and refill the
 * box after a change.
 */
#include "window/myOpenings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>

#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "store/opening.h"
#include "store/zuDB.h"
#include "window/applBoxes.h"

namespace {

BaseGame* currentGame()
{
    XBase* core = XBase::me();
    return core ? core->getGame() : nullptr;
}

// The game's list and its openings are the worker's too while a computer move runs.
bool engineBusy()
{
    XBase* core = XBase::me();
    return core && core->m_engine.isBusy();
}

// QString::fromStdString reads UTF-8, so this is its inverse and a name outside ASCII survives the
// way into the box and back to a lookup.
std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

MyOpenings::MyOpenings()
{
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setToolTip(tr("Close"));
    m_pOpenings = new QComboBox(this);
    m_pOpenings->setObjectName(QStringLiteral("cmbOpenings"));
    m_pDelete = new QPushButton(tr("Delete"), this);
    m_pDelete->setObjectName(QStringLiteral("cmdDelete"));
    m_pRename = new QPushButton(tr("Rename"), this);
    m_pRename->setObjectName(QStringLiteral("cmdRename"));
    top->addWidget(close);
    top->addWidget(m_pOpenings, 1);
    top->addWidget(m_pDelete);
    top->addWidget(m_pRename);
    layout->addLayout(top);

    m_pMoves = new QTextEdit(this);
    m_pMoves->setObjectName(QStringLiteral("txtMoves"));
    m_pMoves->setReadOnly(true);
    layout->addWidget(m_pMoves);

    auto* counters = new QHBoxLayout();
    // Captions, object names and the values in showOpening share one index, so the three arrays
    // must keep the same order: index 1 is the first player's wins, filled from m_xWin.
    const QString captions[3] = {tr("Games:"), tr("Victory for 1st player:"), tr("Victory for 2nd player:")};
    const char* const names[3] = {"lblGames", "lblFirstWins", "lblSecondWins"};
    for (int i = 0; i < 3; ++i) {
        m_pCaptions[i] = new QLabel(captions[i], this);
        m_pCounts[i] = new QLabel(QStringLiteral("0"), this);
        m_pCounts[i]->setObjectName(QLatin1String(names[i]));
        counters->addWidget(m_pCaptions[i]);
        counters->addWidget(m_pCounts[i]);
    }
    layout->addLayout(counters);

    connect(close, &QToolButton::clicked, this, &MyOpenings::closeMe);
    connect(m_pDelete, &QPushButton::released, this, &MyOpenings::deleteOpening);
    connect(m_pRename, &QPushButton::released, this, &MyOpenings::renameOpening);
    // textActivated comes only from a choice by the user, so clearing and refilling the box in
    // loadOpenings does not run selectItem.
    connect(m_pOpenings, &QComboBox::textActivated, this, &MyOpenings::selectItem);

    loadOpenings();
}

void MyOpenings::showOpening(Opening const* opening)
{
    m_pMoves->setPlainText(opening ? QString::fromStdString(opening->m_moves) : QString());
    const int values[3] = {opening ? opening->m_nGames : 0, opening ? opening->m_xWin : 0,
                           opening ? opening->m_oWin : 0};
    for (int i = 0; i < 3; ++i)
        m_pCounts[i]->setText(QString::number(values[i]));
}

void MyOpenings::loadOpenings() { loadOpenings(std::string()); }

void MyOpenings::loadOpenings(std::string const& keep)
{
    // Held to the end of the method, because the pointers below refer to entries of the game's
    // list.
    std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
    BaseGame* game = currentGame();
    if (game && !game->m_openingsLoaded && game->m_openings.empty())
        zu::loadOpenings(*game);

    m_pOpenings->clear();
    if (!game || game->m_openings.empty()) {
        // Nothing of an opening that is gone stays on show.
        m_selectedName.clear();
        showOpening(nullptr);
        m_pDelete->setEnabled(false);
        m_pRename->setEnabled(false);
        return;
    }
    // The opening asked for stays on show (found as the box finds names), else the first.
    Opening const* wanted = keep.empty() ? nullptr : game->getOpeningConst(keep.c_str());
    // If keep is empty or not found, wanted is null and matches no entry. The first opening is
    // then shown, which is also where the box stands after its first item is added.
    Opening const* shown = &game->m_openings.front();
    for (Opening const& opening : game->m_openings) {
        m_pOpenings->addItem(QString::fromStdString(opening.m_name));
        if (&opening == wanted) {
            shown = wanted;
            // The item just added is the last one: when the third opening is wanted, count() is 3
            // and the index 2.
            m_pOpenings->setCurrentIndex(m_pOpenings->count() - 1);
        }
    }
    // Takes the spelling from the list, not the one passed in keep.
    m_selectedName = shown->m_name;
    showOpening(shown);
    m_pDelete->setEnabled(true);
    m_pRename->setEnabled(true);
}

void MyOpenings::selectItem(QString name)
{
    const std::string wanted = utf8(name);
    std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
    BaseGame const* game = currentGame();
    showOpening(game ? game->getOpeningConst(wanted.c_str()) : nullptr);
    m_selectedName = wanted;
}

void MyOpenings::renameOpening()
{
    if (engineBusy())
        return;
    QString answer = QString::fromStdString(m_selectedName);
    if (!zu::inputTextBox(this, tr("New name:"), answer))
        return;
    const std::string newName = utf8(answer);
    // An answer that differs only in case counts as unchanged: with "Gambit" selected, "gambit"
    // ends here without a message.
    if (answer.compare(QString::fromStdString(m_selectedName), Qt::CaseInsensitive) == 0)
        return;
    // Carries the result out of the locked block, so that the message box opens after the mutex is
    // released.
    bool used = false;
    {
        std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
        BaseGame* game = currentGame();
        if (!game)
            return;
        used = game->getOpening(newName.c_str()) != nullptr;
        if (!used) {
            Opening* opening = game->getOpening(m_selectedName.c_str());
            if (!opening)
                return;  // the game changed while the dialog was open
            zu::renameOpening(*opening, newName.c_str());
        }
    }
    if (used) {
        zu::messageBox(tr("Name is used"));
        return;
    }
    loadOpenings(newName);
}

void MyOpenings::deleteOpening()
{
    if (engineBusy())
        return;
    if (!zu::askBox(tr("Delete the opening \"%1\"?").arg(QString::fromStdString(m_selectedName))))
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(zu::storeMutex());
        BaseGame* game = currentGame();
        if (!game || !game->getOpening(m_selectedName.c_str()))
            return;
        // Every opening of the name goes from the store; the list shows the change at once.
        bool deleted = true;
        // The delete call stands left of the &&, so one failure does not keep the later openings
        // from being tried; results of true, false, true still leave deleted false.
        for (Opening const& opening : game->m_openings)
            if (QString::fromStdString(opening.m_name)
                    .compare(QString::fromStdString(m_selectedName), Qt::CaseInsensitive) == 0)
                deleted = zu::deleteOpening(opening) && deleted;
        // After a failure the game's list stays as it was, and the refill below still offers the
        // name.
        if (deleted)
            game->delOpening(m_selectedName.c_str());
    }
    loadOpenings();
}

void MyOpenings::closeMe() { close(); }
