#include "window/myWebBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/myUrl.h"
#include "base/screenFit.h"

namespace {

const char* const SETTINGS_GROUP = "webbrowser";
// The widest label the zoom box must hold.
const char* const WIDEST_ZOOM_LABEL = "100000%";

// Two addresses of the same page: "qrc:/help/a.htm", "qrc:///help/a.htm" and
// "qrc:///help/x/../a.htm" are one page.
bool isSameAddress(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port() &&
           QDir::cleanPath(a.path()) == QDir::cleanPath(b.path()) && a.query() == b.query() &&
           a.fragment() == b.fragment();
}

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QToolButton* makeButton(QWidget* parent, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    return button;
}

}  // namespace

const MyWebBrowser::ZoomEntry MyWebBrowser::ZOOMS[] = {
    {"100%", 1.0},  {"125%", 1.25}, {"150%", 1.5},  {"175%", 1.75}, {"200%", 2.0},
    {"225%", 2.25}, {"250%", 2.5},  {"275%", 2.75}, {"300%", 3.0},  {nullptr, 0.0},
};

int MyWebBrowser::m_zoomValue = 0;

int MyWebBrowser::zoomPointSize(int index)
{
    if (index < 0 || index >= ZOOM_COUNT)
        index = 0;
    return static_cast<int>(ZOOMS[index].factor * BASE_POINT_SIZE);
}

MyWebBrowser::MyWebBrowser() : QDialog(nullptr)
{
    // A column: the button row over the text.
    auto* column = new QVBoxLayout(this);
    m_pButtons = new QHBoxLayout;
    column->addLayout(m_pButtons);

    // Close, Back, Home (hidden until a link leads away) and the zoom box.
    QToolButton* close = makeButton(this, ":/images/exit.png", tr("Close"));
    m_pBack = makeButton(this, ":/images/back.png", tr("Back"));
    m_pHome = makeButton(this, ":/images/home.png", tr("Home"));
    m_pHome->hide();
    m_pZoom = new QComboBox(this);
    m_pButtons->addWidget(close);
    m_pButtons->addWidget(m_pBack);
    m_pButtons->addWidget(m_pHome);
    m_pButtons->addWidget(m_pZoom);
    m_pButtons->addStretch(1);

    // The zoom box is as wide as its widest label needs.
    m_pZoom->setMaximumWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                             QFontMetrics(m_pZoom->font()).horizontalAdvance(QLatin1String(WIDEST_ZOOM_LABEL)));

    // Its entries, at the kept index when that names one.
    for (const ZoomEntry* entry = ZOOMS; entry->label; ++entry)
        m_pZoom->addItem(QString::fromLatin1(entry->label));
    if (m_zoomValue < 0 || m_zoomValue >= ZOOM_COUNT)
        m_zoomValue = 0;
    m_pZoom->setCurrentIndex(m_zoomValue);

    // The text at the kept zoom.
    m_pTextBrowser = new QTextBrowser(this);
    column->addWidget(m_pTextBrowser, 1);
    zoom(m_zoomValue);

    connect(close, &QToolButton::clicked, this, &MyWebBrowser::closeMe);
    connect(m_pBack, &QToolButton::clicked, this, &MyWebBrowser::back);
    connect(m_pHome, &QToolButton::clicked, this, &MyWebBrowser::home);
    connect(m_pZoom, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MyWebBrowser::zoom);
    connect(m_pTextBrowser, &QTextBrowser::anchorClicked, this, &MyWebBrowser::onNewURL);

    // The place of the last viewer, when one was stored.
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    readSettings();
}

MyWebBrowser::~MyWebBrowser()
{
    delete m_pHome;
    delete m_pBack;
    delete m_pTextBrowser;
    writeSettings();
}

void MyWebBrowser::setURL(const char* url)
{
    showNavigation(false);
    m_home = url ? url : "";
    m_pTextBrowser->setSource(QUrl(QString::fromStdString(m_home)));
    // After the page is loaded, so that the history holds it alone and the text browser's
    // own first page is this one, not the page shown before.
    m_pTextBrowser->clearHistory();
}

void MyWebBrowser::home() { m_pTextBrowser->setSource(QUrl(QString::fromStdString(m_home))); }

void MyWebBrowser::back() { m_pTextBrowser->backward(); }

void MyWebBrowser::closeMe() { close(); }

void MyWebBrowser::zoom(int index)
{
    if (index < 0 || index >= ZOOM_COUNT)
        return;
    m_zoomValue = index;
    QFont font = m_pTextBrowser->font();
    font.setPointSize(zoomPointSize(index));
    m_pTextBrowser->setFont(font);
    m_pTextBrowser->update();
}

void MyWebBrowser::onNewURL(const QUrl& url)
{
    // The address comes resolved against the page shown. A web address is not shown here:
    // it goes to the desktop browser (which takes only http and https), and the text
    // browser goes to its first page instead of following the link.
    if (isWebScheme(url)) {
        mylb::openWebPage(url);
        m_pTextBrowser->home();
        return;
    }
    // The text browser follows the link itself after this.
    showNavigation(!isSameAddress(url, QUrl(QString::fromStdString(m_home))));
}

void MyWebBrowser::showNavigation(bool shown)
{
    m_pBack->setVisible(shown);
    m_pHome->setVisible(shown);
}

void MyWebBrowser::readSettings()
{
    mylb::restoreDialogGeometry(*this, SETTINGS_GROUP, QSize(DEFAULT_WIDTH, DEFAULT_HEIGHT));
}

void MyWebBrowser::writeSettings() { mylb::saveDialogGeometry(*this, SETTINGS_GROUP); }
