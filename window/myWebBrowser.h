// The help browser: shows the program's own HTML pages (the help pages under "qrc:///help/"
// and the chat companion's page) with Close, Back and Home buttons and a zoom box. Links
// between pages are followed inside; a link to a web address goes to the desktop browser.
#pragma once

#include <QDialog>
#include <QUrl>

#include <string>

class QComboBox;
class QHBoxLayout;
class QTextBrowser;
class QToolButton;

class MyWebBrowser : public QDialog {
    Q_OBJECT
public:
    struct ZoomEntry {
        const char* label;  // null ends the table
        double factor;
    };
    // "100%" to "300%" in steps of 25, then the end entry.
    static const ZoomEntry ZOOMS[];
    static constexpr int ZOOM_COUNT = 9;
    // Point size of the text at 100%; an entry's size is its factor times this, cut.
    static constexpr int BASE_POINT_SIZE = 8;
    // The size the viewer takes when no place of its own is stored.
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 600;

    // Index of the current zoom entry; kept across viewers, and saved by the main window.
    static int m_zoomValue;
    static int zoomPointSize(int index);

    MyWebBrowser();
    ~MyWebBrowser() override;

    // Starts a new history at the address and shows it there; the address becomes home.
    void setURL(const char* url);

    const std::string& homeAddress() const { return m_home; }
    QTextBrowser* textBrowser() const { return m_pTextBrowser; }
    QToolButton* backButton() const { return m_pBack; }
    QToolButton* homeButton() const { return m_pHome; }
    QComboBox* zoomBox() const { return m_pZoom; }

public slots:
    void back();
    void closeMe();
    // A link was activated, before the text browser follows it.
    void onNewURL(const QUrl& url);
    void home();
    void zoom(int index);

private:
    void readSettings();
    void writeSettings();
    void showNavigation(bool shown);

    QToolButton* m_pBack = nullptr;
    QToolButton* m_pHome = nullptr;
    QComboBox* m_pZoom = nullptr;
    QTextBrowser* m_pTextBrowser = nullptr;
    std::string m_home;
    QHBoxLayout* m_pButtons = nullptr;
};
