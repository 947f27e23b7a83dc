// The openings browser: the current game's openings one at a time (name, move text, games
// and wins per side), with rename and delete in the store and in the game's list.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

class BaseGame;
class Opening;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

class MyOpenings : public QDialog {
    Q_OBJECT
public:
    MyOpenings();

    // Refills the box from the current game's opening list (read from the store first when
    // the game has not looked for its openings yet) and shows the first opening, or the
    // one named `keep` when the game has it.
    void loadOpenings();
    void loadOpenings(std::string const& keep);

    const std::string& selectedName() const { return m_selectedName; }

public slots:
    void selectItem(QString name);
    void closeMe();
    void renameOpening();
    void deleteOpening();

private:
    // Shows the opening's move text and counters; null shows an empty text and zeros.
    void showOpening(Opening const* opening);

    std::string m_selectedName;
    QComboBox* m_pOpenings = nullptr;
    QTextEdit* m_pMoves = nullptr;
    QLabel* m_pCaptions[3] = {};
    QLabel* m_pCounts[3] = {};  // games, first-player wins, second-player wins
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pRename = nullptr;
};
