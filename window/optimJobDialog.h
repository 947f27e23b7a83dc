// What the two optimiser job dialogs (compare, optimise) share: the Cancel and OK buttons
// below their form, and what the buttons do.
#pragma once

#include <QDialog>

#include "engine/zuTypes.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class XEngine;

class OptimJobDialog : public QDialog {
    Q_OBJECT
protected:
    OptimJobDialog(OptimizationMode job, QWidget* parent);

    // Writes the numbers of the form into the engine; called just before the job starts.
    virtual void writeFields(XEngine& engine) = 0;

private slots:
    // Clears the job code unless a job runs; closes.
    void on_cmdCancel_clicked();
    // Writes the fields and starts the job, then closes. While a job or a computer move
    // runs it changes nothing and stays open.
    void on_cmdOK_clicked();

private:
    const OptimizationMode m_job;
};

namespace zu {

// The Cancel and OK buttons of a job dialog with their icons, in a row added to `layout`.
QHBoxLayout* addJobButtons(QDialog* dialog, QVBoxLayout* layout, QPushButton*& cancel, QPushButton*& ok);

}  // namespace zu
