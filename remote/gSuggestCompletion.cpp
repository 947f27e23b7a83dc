/*
 * Offers suggestions while the user types and submits the chosen one. An edit starts the timer,
 * its timeout makes autoSuggest() send the request, handleNetworkData() reads the XML answer, and
 * showCompletion() fills the popup. The popup takes the keyboard focus while it is open, so
 * eventFilter() decides which keys stay with the list and which go back to the editor.
 * doneCompletion() ends the round by writing the current row into the editor.
 */
#include "remote/gSuggestCompletion.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include "remote/webAddresses.h"

GSuggestCompletion::GSuggestCompletion(QLineEdit* editor)
    : QObject(editor),
      m_editor(editor),
      m_popup(new QTreeWidget),
      m_timer(new QTimer(this)),
      m_network(new QNetworkAccessManager(this))
{
    m_popup->setWindowFlags(Qt::Popup);
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->setFocusProxy(editor);
    m_popup->setMouseTracking(true);
    m_popup->setColumnCount(1);
    m_popup->setUniformRowHeights(true);
    m_popup->setRootIsDecorated(false);
    m_popup->setEditTriggers(QTreeWidget::NoEditTriggers);
    m_popup->setSelectionBehavior(QTreeWidget::SelectRows);
    m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_popup->header()->hide();
    m_popup->installEventFilter(this);
    connect(m_popup, &QTreeWidget::itemClicked, this, &GSuggestCompletion::doneCompletion);

    // Each edit restarts the wait: keys at 0, 200 and 400 ms lead to one request, at 900 ms.
    m_timer->setSingleShot(true);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &GSuggestCompletion::autoSuggest);
    // Only typing starts a request; text set by the program does not.
    connect(m_editor, &QLineEdit::textEdited, m_timer, QOverload<>::of(&QTimer::start));
    connect(m_network, &QNetworkAccessManager::finished, this, &GSuggestCompletion::handleNetworkData);
}

// The popup is a top-level window without a parent to delete it; the timer and the network manager
// are children of this object.
GSuggestCompletion::~GSuggestCompletion() { delete m_popup; }

bool GSuggestCompletion::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_popup)
        return false;
    // Clicks on rows go to the list's viewport, which this filter does not watch, so a press seen
    // here is not on a row.
    if (event->type() == QEvent::MouseButtonPress) {
        m_popup->hide();
        m_editor->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        doneCompletion();
        return true;
    case Qt::Key_Escape:
        m_editor->setFocus();
        m_popup->hide();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    // Any other key is handed to the editor, so typing goes on as if no list were open; an edit it
    // causes starts the timer again.
    default:
        m_editor->setFocus();
        m_editor->event(event);
        m_popup->hide();
        return false;
    }
}

void GSuggestCompletion::showCompletion(const QStringList& choices)
{
    if (choices.isEmpty())
        return;
    const QColor color = m_editor->palette().color(QPalette::Disabled, QPalette::WindowText);
    m_popup->setUpdatesEnabled(false);
    m_popup->clear();
    for (const QString& choice : choices) {
        auto* item = new QTreeWidgetItem(m_popup);
        item->setText(0, choice);
        item->setForeground(0, color);
    }
    // With the first row current, Enter accepts it without any arrow key.
    m_popup->setCurrentItem(m_popup->topLevelItem(0));
    m_popup->resizeColumnToContents(0);
    m_popup->setUpdatesEnabled(true);
    // The editor's lower left corner: at screen position (100, 200) and 24 pixels high, the list
    // opens at (100, 224).
    m_popup->move(m_editor->mapToGlobal(QPoint(0, m_editor->height())));
    m_popup->setFocus();
    m_popup->show();
}

void GSuggestCompletion::doneCompletion()
{
    // A wait still running would otherwise send a request for text that is already settled.
    m_timer->stop();
    m_popup->hide();
    m_editor->setFocus();
    if (QTreeWidgetItem* item = m_popup->currentItem()) {
        m_editor->setText(item->text(0));
        // Emits the editor's own signal by name, so whatever is connected to Return reacts to a
        // chosen suggestion too.
        QMetaObject::invokeMethod(m_editor, "returnPressed");
    }
}

void GSuggestCompletion::preventSuggest() { m_timer->stop(); }

void GSuggestCompletion::autoSuggest()
{
    const QUrl url = zu::suggestionUrl(m_editor->text());
    // Only web addresses are asked.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        m_network->get(QNetworkRequest(url));
}

void GSuggestCompletion::handleNetworkData(QNetworkReply* reply)
{
    if (reply->error() == QNetworkReply::NoError) {
        QStringList choices;
        QXmlStreamReader xml(reply->readAll());
        // Malformed XML also ends the loop, and the suggestions read before the error are still
        // shown.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.tokenType() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("suggestion"))
                choices << xml.attributes().value(QLatin1String("data")).toString();
        }
        showCompletion(choices);
    }
    reply->deleteLater();
}
