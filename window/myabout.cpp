/*
 * Builds a fixed-size modal dialog and fills it from the running application. The form class
 * creates the widgets at absolute positions, gives them placeholder texts and connects the slots
 * by object name; the dialog's constructor then overwrites the name, version and date labels when
 * an application object exists. The two buttons reach their slots only through their object names,
 * so renaming a button or its slot alone cuts the connection. The widgets belong to the dialog
 * through the parent chain, while the form object holds bare pointers and is deleted by the
 * dialog.
 */
#include "window/myabout.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "base/myQTAppl.h"
#include "base/myUrl.h"
#include "engine/webLinks.h"

namespace {

// The OK button's own look: a small blue pill.
const char* const OK_BUTTON_STYLE = "color: white;"
                                    "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
                                    " stop: 0 #88d, stop: 0.1 #99e, stop: 0.49 #77c, stop: 0.5 #66b, stop: 1 #77c);"
                                    "border: 1px solid #339;"
                                    "border-radius: 7px;"
                                    "padding: 3px;"
                                    "padding-left: 5px;"
                                    "padding-right: 5px;"
                                    "font-size: 12px;"
                                    "min-width: 60px;"
                                    "max-width: 60px;"
                                    "min-height: 16px;"
                                    "max-height: 16px;";

const Qt::Alignment VALUE_ALIGNMENT = Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter;

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place)
{
    // The parent owns the label, and the place is relative to that parent: inside a frame, 0,0 is
    // the frame's corner and not the dialog's.
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

}  // namespace

void Ui_myabout::setupUi(QDialog* myabout)
{
    if (myabout->objectName().isEmpty())
        myabout->setObjectName(QStringLiteral("myabout"));
    myabout->setWindowModality(Qt::ApplicationModal);
    myabout->resize(WIDTH, HEIGHT);
    myabout->setModal(true);

    lblApplName = makeLabel(myabout, "lblApplName", QRect(10, 6, 436, 34));
    // font() gives a copy, so the enlarged bold font has to be set back on the label. The size is
    // relative: a 9 point default becomes 15.
    QFont nameFont = lblApplName->font();
    nameFont.setPointSize(nameFont.pointSize() + 6);
    nameFont.setBold(true);
    lblApplName->setFont(nameFont);
    lblApplName->setAlignment(Qt::AlignCenter);

    // Left: the version and the two dates.
    frame = makeFrame(myabout, "frame", QRect(10, 46, 252, 128));
    frame->setLineWidth(5);
    // Three rows 34 pixels apart, each 24 high. Captions end at x 98 and values begin at 100, so a
    // longer caption needs both columns moved.
    label_5 = makeLabel(frame, "label_5", QRect(12, 16, 86, 24));
    label_6 = makeLabel(frame, "label_6", QRect(12, 50, 86, 24));
    label_7 = makeLabel(frame, "label_7", QRect(12, 84, 86, 24));
    lblVersion = makeLabel(frame, "lblVersion", QRect(100, 16, 144, 24));
    lblReleaseDate = makeLabel(frame, "lblReleaseDate", QRect(100, 50, 144, 24));
    lblInstallDate = makeLabel(frame, "lblInstallDate", QRect(100, 84, 144, 24));
    for (QLabel* value : {lblVersion, lblReleaseDate, lblInstallDate})
        value->setAlignment(VALUE_ALIGNMENT);

    // Right: the maker and the logo.
    frame_2 = makeFrame(myabout, "frame_2", QRect(270, 46, 176, 128));
    label_2 = makeLabel(frame_2, "label_2", QRect(10, 10, 100, 22));
    label_3 = makeLabel(frame_2, "label_3", QRect(10, 34, 104, 44));
    label_3->setWordWrap(true);
    cmdWeb = new QPushButton(frame_2);
    cmdWeb->setObjectName(QStringLiteral("cmdWeb"));
    cmdWeb->setGeometry(QRect(8, 88, 160, 28));
    label = makeLabel(frame_2, "label", QRect(116, 12, 52, 64));
    label->setPixmap(QPixmap(QStringLiteral(":/images/zu.png")));
    label->setAlignment(Qt::AlignCenter);

    // The OK button, bottom centre: its style sheet makes it 72 by 24 in all.
    cmdCancel = new QPushButton(myabout);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The width follows from the style sheet: 60 of content, 5 + 5 of padding and 1 + 1 of border
    // make 72; the height is 16 + 3 + 3 + 1 + 1 = 24. With WIDTH 456 the left edge is at 192. A
    // change in the style has to be repeated here.
    cmdCancel->setGeometry(QRect((WIDTH - 72) / 2, 188, 72, 24));
    cmdCancel->setIcon(QIcon(QStringLiteral(":/images/yes.png")));
    cmdCancel->setStyleSheet(QString::fromLatin1(OK_BUTTON_STYLE));
    cmdCancel->setDefault(true);

    // This writes the placeholders into the version and date labels, so a later call would also
    // wipe the values that the constructor has filled in.
    retranslateUi(myabout);
    // Looks for slots named on_<object name>_<signal>, so it has to come after the buttons exist
    // and have their names. It runs from the body of the myabout constructor, where the meta
    // object is already that of myabout and its private slots are found.
    QMetaObject::connectSlotsByName(myabout);
}

void Ui_myabout::retranslateUi(QDialog* myabout)
{
    myabout->setWindowTitle(QCoreApplication::translate("myabout", "About"));
    lblApplName->setText(QCoreApplication::translate("myabout", "Zuvel"));
    label_5->setText(QCoreApplication::translate("myabout", "Version:"));
    label_6->setText(QCoreApplication::translate("myabout", "Released:"));
    label_7->setText(QCoreApplication::translate("myabout", "Installed:"));
    lblVersion->setText(QCoreApplication::translate("myabout", "TextLabel"));
    lblReleaseDate->setText(QCoreApplication::translate("myabout", "TextLabel"));
    lblInstallDate->setText(QCoreApplication::translate("myabout", "TextLabel"));
    label_2->setText(QCoreApplication::translate("myabout", "Made by"));
    label_3->setText(QCoreApplication::translate("myabout", "The Zuvel developers"));
    cmdWeb->setText(QCoreApplication::translate("myabout", "Pellworth, Inc"));
    label->setText(QString());
    cmdCancel->setText(QCoreApplication::translate("myabout", "OK"));
}

myabout::myabout(QWidget* parent) : QDialog(parent), ui(new Ui_myabout)
{
    // The form with its fixed texts.
    ui->setupUi(this);

    // A larger dialog font on dense screens.
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl) {
        // Zero means that no size is set and the default font stays. The font passes down to the
        // child widgets, but the heading keeps the size and weight set on it in setupUi.
        const int size = appl->getDialogFontSize();
        if (size != 0)
            setFont(QFont(QStringLiteral("Arial"), size));
    }

    // Name, version, release and installation date of this program.
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current) {
        // Without an application object the placeholder texts stay on show.
        ui->lblApplName->setText(QString::fromStdString(appl->m_name));
        ui->lblVersion->setText(
            QStringLiteral("%1.%2.%3").arg(appl->m_verMajor).arg(appl->m_verMinor).arg(appl->m_verPatch));
        ui->lblReleaseDate->setText(QString::fromStdString(appl->m_releaseDate));
        ui->lblInstallDate->setText(QString::fromStdString(appl->getInstallDate()));
    }

    // No context-help button in the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// Frees only the form's pointers; the widgets go afterwards, with the dialog as their parent.
myabout::~myabout() { delete ui; }

void myabout::on_cmdCancel_clicked() { close(); }

void myabout::on_cmdWeb_clicked() { mylb::openWebPage(QUrl(QString::fromUtf8(zu::urlForMac()))); }
