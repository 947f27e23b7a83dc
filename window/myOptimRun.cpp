/*
 * Builds the optimiser form, fills it from the engine's settings and writes the user's entries
 * back. The constructor has setupUi create the widgets, then copies the steps, the games and the
 * remembered weight into them. The weight is kept as an index in m_attribute, and its name in the
 * form is for display. writeFields goes the other way, where -1 stands for every weight.
 */
#include "window/myOptimRun.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "window/optimizationJobs.h"

namespace {
// Weight `index` of the current game; null when it has none of that index.
EvalAttribute const* currentWeight(XBase const& core, int index)
{
    BaseGame const* game = core.getGame();
    // The range is checked on the signed value, because a cast of -1 to size_t would give a huge
    // index. With 10 weights, 0 to 9 pass and 10 gives null.
    if (!game || index < 0 || index >= static_cast<int>(game->m_vecEAttributes.size()))
        return nullptr;
    return &game->m_vecEAttributes[static_cast<std::size_t>(index)];
}
}  // namespace

void Ui_MyOptimRun::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromUtf8("MyOptimRun"));
    dialog->setWindowModality(Qt::NonModal);
    dialog->resize(400, 300);
    verticalLayout = new QVBoxLayout(dialog);
    gridLayout = new QGridLayout();
    label = new QLabel(dialog);
    label->setObjectName(QString::fromUtf8("label"));
    gridLayout->addWidget(label, 0, 0);
    txtSteps = new QLineEdit(dialog);
    txtSteps->setObjectName(QString::fromUtf8("txtSteps"));
    gridLayout->addWidget(txtSteps, 0, 1);
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QString::fromUtf8("label_2"));
    gridLayout->addWidget(label_2, 1, 0);
    txtGamesPerSteps = new QLineEdit(dialog);
    txtGamesPerSteps->setObjectName(QString::fromUtf8("txtGamesPerSteps"));
    gridLayout->addWidget(txtGamesPerSteps, 1, 1);
    chkAll = new QCheckBox(dialog);
    chkAll->setObjectName(QString::fromUtf8("chkAll"));
    gridLayout->addWidget(chkAll, 2, 1);
    lblAttribute = new QLabel(dialog);
    lblAttribute->setObjectName(QString::fromUtf8("lblAttribute"));
    gridLayout->addWidget(lblAttribute, 3, 0);
    txtEA = new QLineEdit(dialog);
    txtEA->setObjectName(QString::fromUtf8("txtEA"));
    gridLayout->addWidget(txtEA, 3, 1);
    verticalLayout->addLayout(gridLayout);
    verticalLayout->addStretch();
    // Has to come before retranslateUi, which sets the texts of cmdCancel and cmdOK; both are null
    // until this call.
    buttonLayout = zu::addJobButtons(dialog, verticalLayout, cmdCancel, cmdOK);
    label->setBuddy(txtSteps);
    label_2->setBuddy(txtGamesPerSteps);
    lblAttribute->setBuddy(txtEA);

    retranslateUi(dialog);
    // Matches slots to children by object name, so the widgets must have been named by now.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_MyOptimRun::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MyOptimRun", "Start optimization"));
    cmdCancel->setText(QCoreApplication::translate("MyOptimRun", "Cancel"));
    cmdOK->setText(QCoreApplication::translate("MyOptimRun", "OK"));
    label->setText(QCoreApplication::translate("MyOptimRun", "Steps:"));
    label_2->setText(QCoreApplication::translate("MyOptimRun", "Games per step:"));
    chkAll->setText(QCoreApplication::translate("MyOptimRun", "All attribute"));
    lblAttribute->setText(QCoreApplication::translate("MyOptimRun", "Attribute:"));
}

MyOptimRun::MyOptimRun(QWidget* parent) : OptimJobDialog(3, parent), m_ui(new Ui_MyOptimRun)
{
    m_ui->setupUi(this);
    XBase const* core = XBase::me();
    // Without a core the edits stay empty and m_attribute keeps its -1.
    if (!core)
        return;
    XEngine const& engine = core->m_engine;
    m_ui->txtSteps->setText(QString::number(engine.m_optimSteps));
    m_ui->txtGamesPerSteps->setText(QString::number(engine.m_compareGames));
    // A remembered row that is no weight of the current game offers every weight.
    EvalAttribute const* weight = currentWeight(*core, engine.m_optimAttribute);
    // For example, a remembered index of 40 in a game with 30 weights gives -1 here, a checked box
    // and an empty name.
    m_attribute = weight ? engine.m_optimAttribute : -1;
    m_ui->chkAll->setChecked(weight == nullptr);
    m_ui->txtEA->setText(weight ? QString::fromStdString(weight->m_name) : QString());
}

// Frees only the struct of pointers; the widgets belong to the dialog, which deletes them as its
// children.
MyOptimRun::~MyOptimRun() { delete m_ui; }

void MyOptimRun::writeFields(XEngine& engine)
{
    engine.m_optimSteps = zu::leadingInteger(m_ui->txtSteps->text());
    engine.m_compareGames = zu::leadingInteger(m_ui->txtGamesPerSteps->text());
    // The checked box wins over the weight shown. Unchecking it in a dialog that opened without a
    // weight still gives -1, since m_attribute is -1 then.
    engine.m_optimAttribute = m_ui->chkAll->isChecked() ? -1 : m_attribute;
}
