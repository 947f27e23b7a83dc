/*
 * Holds what the optimiser job dialogs do on OK and Cancel, and builds the two buttons. Their
 * object names match the slots here, for a form that connects its slots by name. OK asks for leave
 * to start before it touches the engine, so a refusal leaves the engine's fields as they were.
 */
#include "window/optimJobDialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/xbase.h"
#include "engine/xengine.h"
#include "window/optimizationJobs.h"

namespace {
QIcon formIcon(char const* path)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(path), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}
}  // namespace

OptimJobDialog::OptimJobDialog(OptimizationMode job, QWidget* parent) : QDialog(parent), m_job(job) {}

void OptimJobDialog::on_cmdOK_clicked()
{
    XBase* core = XBase::me();
    if (!core || zu::refuseOptimizationStart(zu::kOptimizationIsRunning))
        return;
    XEngine& engine = core->m_engine;
    // The form's numbers have to be in the engine before the job is started by the next call.
    writeFields(engine);
    engine.startOptimization(m_job);
    close();
}

void OptimJobDialog::on_cmdCancel_clicked()
{
    // A running job keeps its code: the job ends by itself.
    if (XBase* core = XBase::me(); core && !zu::isOptimizationRunning())
        core->m_engine.m_optimMode = 0;
    close();
}

namespace zu {

// The two button pointers are results, set here for the caller; the buttons get no text.
QHBoxLayout* addJobButtons(QDialog* dialog, QVBoxLayout* layout, QPushButton*& cancel, QPushButton*& ok)
{
    auto* row = new QHBoxLayout();
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QString::fromUtf8("cmdCancel"));
    cancel->setIcon(formIcon(":/images/cancel.png"));
    row->addWidget(cancel);
    ok = new QPushButton(dialog);
    ok->setObjectName(QString::fromUtf8("cmdOK"));
    ok->setIcon(formIcon(":/images/yes.png"));
    row->addWidget(ok);
    layout->addLayout(row);
    return row;
}

}  // namespace zu
