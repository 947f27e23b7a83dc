// Live suggestions for a line edit from a web search engine's suggestion endpoint, shown
// in a popup list under the edit.
#pragma once

#include <QObject>
#include <QStringList>

class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QTreeWidget;

class GSuggestCompletion : public QObject {
    Q_OBJECT
public:
    explicit GSuggestCompletion(QLineEdit* editor);
    ~GSuggestCompletion() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    void showCompletion(const QStringList& choices);

    QTreeWidget* popup() const { return m_popup; }
    QTimer* timer() const { return m_timer; }

public slots:
    void doneCompletion();
    void preventSuggest();
    void autoSuggest();
    void handleNetworkData(QNetworkReply* reply);

private:
    QLineEdit* m_editor;
    QTreeWidget* m_popup;
    QTimer* m_timer;
    QNetworkAccessManager* m_network;
};
