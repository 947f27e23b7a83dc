/*
 * Builds the compare form in code, fills it from the engine and writes the numbers back.
 * compareComputers makes the dialog on demand; its constructor lays out the form and copies the
 * engine's two numbers into the edits. writeFields, an override of the base dialog's hook, carries
 * the texts the other way.
 */
#include "window/runCompareEV.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/xbase.h"
#include "engine/xengine.h"
#include "window/optimizationJobs.h"

namespace {
// At most four characters fit in an edit, so 9999 is the largest number that can be typed.
constexpr int kEditLength = 4;
}  // namespace

void Ui_RunCompareEV::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromUtf8("RunCompareEV"));
    dialog->resize(357, 198);
    verticalLayout = new QVBoxLayout(dialog);
    gridLayout = new QGridLayout();
    label = new QLabel(dialog);
    label->setObjectName(QString::fromUtf8("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label, 0, 0);
    txtSteps = new QLineEdit(dialog);
    txtSteps->setObjectName(QString::fromUtf8("txtSteps"));
    txtSteps->setMaxLength(kEditLength);
    gridLayout->addWidget(txtSteps, 0, 1);
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QString::fromUtf8("label_2"));
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(label_2, 1, 0);
    txtMoves = new QLineEdit(dialog);
    txtMoves->setObjectName(QString::fromUtf8("txtMoves"));
    txtMoves->setMaxLength(kEditLength);
    gridLayout->addWidget(txtMoves, 1, 1);
    verticalLayout->addLayout(gridLayout);
    // cmdCancel and cmdOK start as null and are set nowhere else here, so this call has to come
    // before retranslateUi, which writes their texts.
    buttonLayout = zu::addJobButtons(dialog, verticalLayout, cmdCancel, cmdOK);
    label->setBuddy(txtSteps);
    label_2->setBuddy(txtMoves);

    retranslateUi(dialog);
    // Qt matches slots to children by object name, so the names have to be set before this call.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_RunCompareEV::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("RunCompareEV", "Compare Evaluation Attributes"));
    label->setText(QCoreApplication::translate("RunCompareEV", "Steps:"));
    label_2->setText(QCoreApplication::translate("RunCompareEV", "Moves:"));
    cmdCancel->setText(QCoreApplication::translate("RunCompareEV", "Cancel"));
    cmdOK->setText(QCoreApplication::translate("RunCompareEV", "OK"));
}

RunCompareEV::RunCompareEV(QWidget* parent) : OptimJobDialog(1, parent), m_ui(new Ui_RunCompareEV)
{
    m_ui->setupUi(this);
    // Without a core the edits stay empty.
    if (XBase const* core = XBase::me()) {
        m_ui->txtSteps->setText(QString::number(core->m_engine.m_compareGames));
        m_ui->txtMoves->setText(QString::number(core->m_engine.m_compareMaxMoves));
    }
}

// Frees only the struct of pointers; the widgets are children of the dialog and go with it.
RunCompareEV::~RunCompareEV() { delete m_ui; }

void RunCompareEV::writeFields(XEngine& engine)
{
    engine.m_compareGames = zu::leadingInteger(m_ui->txtSteps->text());
    engine.m_compareMaxMoves = zu::leadingInteger(m_ui->txtMoves->text());
}

namespace zu {

void compareComputers(std::unique_ptr<RunCompareEV>& dialog)
{
    if (isOptimizationRunning()) {
        showEnvMessage(kOptimizationRunning);
        return;
    }
    // The caller's pointer keeps the dialog, so the constructor's fill from the engine happens
    // once, not at each command.
    if (!dialog)
        dialog = std::make_unique<RunCompareEV>();
    dialog->show();
    dialog->raise();
}

}  // namespace zu
