// The evaluation weights window: the current game's weights with both sets, loaded from
// and saved to the store, reset, swapped, copied, written to and read from weight files,
// and the compare and optimiser jobs started from it.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "view/myAttrGrid.h"
#include "view/myGridModel.h"

class BaseGame;
class MyOptimRun;
class QModelIndex;
class QTableView;
class RunCompareEV;

// The dialog's grid: after a value was edited it refreshes the table model and repaints
// the dialog.
class MyEVGrid : public MyAttrGrid {
public:
    void repaint() override;

    QWidget* m_owner = nullptr;
    MyGridModel* m_model = nullptr;
};

class MyEVGridDialog : public QDialog {
    Q_OBJECT
public:
    // Built hidden and without parent; takes its place and size from the settings.
    MyEVGridDialog();
    ~MyEVGridDialog() override;

    // Shows the game's weights: binds the grid, recounts its rows and fits the columns.
    // The openers call it before they show the window.
    void refresh(BaseGame* game);

    void readSettings();
    void writeSettings();

    // Reads or writes one weight set of the game through a file dialog over this window.
    // Cancelled dialogs and files that cannot be opened change nothing and say nothing.
    void loadGameEAToFile(BaseGame& game, int set);
    void saveGameEAToFile(BaseGame const& game, int set);

    // The row of the last clicked cell, -1 before the first click.
    int selectedRow() const { return m_selectedRow; }
    QTableView* table() const { return m_table; }
    MyEVGrid& grid() { return m_grid; }
    MyGridModel& model() { return m_model; }

    // What the "Compare" button runs: the main window sets its compare command here.
    // Without one the window keeps a compare dialog of its own.
    std::function<void()> m_compareCommand;

public slots:
    void closeMe();
    // Both sets from the store, then the game takes set 0 and set 1 over.
    void load();
    // Both sets of every weight into the store.
    void save();
    void swap();
    void compare();
    // Asks for the steps and starts the game optimisation (job 2).
    void optimForGame();
    // Opens an optimiser dialog for the weight of the last clicked row (-1: every weight).
    void optimize();
    void onTableMoveClicked(QModelIndex const& index);
    // Over a value column: Copy, Save, Load or Set to 0 for that column's set.
    void showContextMenu(QPoint const& pos);
    // Set 0 back to the game's built-in values; set 1 keeps its values.
    void setEVToDefault();

private:
    // The core's current game, with the grid bound to it; null when there is none.
    BaseGame* currentGame();
    // A job changes the weights on the optimiser thread: commands that change them refuse.
    bool refuseWhileOptimizing() const;
    void refreshViews();

    MyEVGrid m_grid;  // before the model, so that the model never outlives its grid
    MyGridModel m_model;
    QTableView* m_table = nullptr;
    int m_selectedRow = -1;
    std::unique_ptr<RunCompareEV> m_compareDialog;
    std::vector<QPointer<MyOptimRun>> m_optimRuns;
};
