/*
 * Records entered lines and puts them back into the edit in two ways. The arrow keys move
 * m_position through m_history, while the chooser window gets a copy of the list and hands a row
 * back through setData. In the chooser a click only remembers the row; OK delivers it and Cancel
 * just closes.
 */
#include "base/myLineEdit.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>

void Ui_MyInputList::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MyInputList"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(325, 300);
    lstItems = new QListView(dialog);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setGeometry(QRect(10, 10, 305, 240));
    // A string list model allows editing, so without this a double click would open an editor on
    // the row.
    lstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdCancel = new QPushButton(dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(QRect(10, 260, 111, 32));
    cmdCancel->setIcon(QIcon(QStringLiteral(":/images/cancel.png")));
    cmdOK = new QPushButton(dialog);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(QRect(130, 260, 111, 32));
    cmdOK->setIcon(QIcon(QStringLiteral(":/images/yes.png")));
    retranslateUi(dialog);
}

void Ui_MyInputList::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MyInputList", "Dialog"));
    cmdCancel->setText(QCoreApplication::translate("MyInputList", "Cancel"));
    cmdOK->setText(QCoreApplication::translate("MyInputList", "OK"));
}

// ---------------------------------------------------------------------------------------
// MyInputList

MyInputList::MyInputList(QWidget* parent) : QDialog(parent)
{
    m_ui.setupUi(this);
    m_model = new QStringListModel(this);
    m_ui.lstItems->setModel(m_model);
    connect(m_ui.lstItems, &QListView::clicked, this, &MyInputList::clicked);
    // The slot names fit Qt's connection by name, but setupUi does not ask for that; if it did,
    // each button click would run its slot twice.
    connect(m_ui.cmdOK, &QPushButton::clicked, this, &MyInputList::on_cmdOK_clicked);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &MyInputList::on_cmdCancel_clicked);
}

void MyInputList::setList(const std::vector<std::string>& items)
{
    QStringList rows;
    for (const std::string& item : items)
        rows << QString::fromStdString(item);
    m_model->setStringList(rows);
}

void MyInputList::clicked(const QModelIndex& index)
{
    if (!m_owner)
        return;
    m_row = index.row();
    m_text = index.data(Qt::DisplayRole).toString().toUtf8().toStdString();
}

void MyInputList::on_cmdOK_clicked()
{
    if (m_owner)
        m_owner->setData(m_row, m_text);
    close();
}

void MyInputList::on_cmdCancel_clicked() { close(); }

// ---------------------------------------------------------------------------------------
// MyLineEdit

MyLineEdit::MyLineEdit(QWidget* parent) : QLineEdit(parent) {}

// The window is created without a parent, so no other object deletes it, and it holds a pointer
// back to this edit.
MyLineEdit::~MyLineEdit() { delete m_historyWindow; }

const std::string& MyLineEdit::getLastItem() const
{
    static const std::string empty;
    return m_history.empty() ? empty : m_history.back();
}

void MyLineEdit::setData(int, const std::string& text) { setText(QString::fromStdString(text)); }

void MyLineEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Kept as UTF-8, as every reader of the entries takes it.
        m_history.push_back(text().trimmed().toUtf8().toStdString());
        if (m_history.size() > m_capacity)
            m_history.erase(m_history.begin());
        // One past the newest entry, so the next Up shows the line just entered. With ten entries
        // an eleventh drops the oldest, the position becomes 10 and Up shows index 9.
        m_position = m_history.size();
        break;
    case Qt::Key_Up:
        if (m_history.empty()) {
            event->accept();
            return;
        }
        if (m_position > 0) {
            --m_position;
            setText(QString::fromStdString(m_history[m_position]));
        }
        break;
    case Qt::Key_Down:
        if (m_history.empty()) {
            event->accept();
            return;
        }
        // Down stops at the newest entry and does not go on to an empty line: with three entries,
        // position 2 stays.
        if (m_position + 1 < m_history.size()) {
            ++m_position;
            setText(QString::fromStdString(m_history[m_position]));
        }
        break;
    default:
        break;
    }
    // Comes after the recording because the base class emits returnPressed here, and a receiver
    // can then already find the line through getLastItem.
    QLineEdit::keyPressEvent(event);
}

void MyLineEdit::showHistory()
{
    if (!m_historyWindow) {
        m_historyWindow = new MyInputList(nullptr);
        m_historyWindow->setWindowFlags(Qt::WindowStaysOnTopHint);
        m_historyWindow->setOwner(this);
        m_historyWindow->setWindowTitle(QStringLiteral("History"));
    }
    // Filled again on each call; a window left open does not follow lines entered meanwhile.
    m_historyWindow->setList(m_history);
    m_historyWindow->show();
}
