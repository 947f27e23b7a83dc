// The main window's own state between runs: "qzu.ini" in the resource folder, and saved
// server passwords, which go to the credential store and never into the file.
#include "window/windowSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QToolBar>

#include <algorithm>
#include <string>

#include "base/Logger.h"
#include "base/myApplBase.h"
#include "base/mySaveFile.h"
#include "base/screenFit.h"
#include "engine/windowState.h"
#include "remote/myFICSClient.h"
#include "store/attributes.h"
#include "window/credentialStore.h"
#include "window/mainWindow.h"
#include "window/myWebBrowser.h"
#include "window/noteWindow.h"

namespace {

void logLine(std::string const& text)
{
    if (mylb::Logger* log = mylb::Logger::pMe)
        log->write(text + "\n");
}

QString fromUtf8(std::string const& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// On the first reading of the settings, per server record: its login and the password kept for it.
void readServerLogin(QSettings& settings, MyFICSHost& host, CredentialStore& store,
                     std::vector<MainWindow::StartLogin>& startLogins, QStringList& oldPasswords)
{
    const QString group = fromUtf8(host.m_name);
    settings.beginGroup(group);
    const QString login = settings.value(zu::KEY_LOGIN_NAME, fromUtf8(host.m_login)).toString();
    if (!login.isEmpty())
        host.m_login = login.toStdString();
    const QString oldPassword = settings.value(zu::KEY_LOGIN_PASSWORD).toString();
    settings.endGroup();

    const QString service = zu::credentialService(group);
    const QString account = fromUtf8(host.m_login);
    QString password;
    const bool kept = !account.isEmpty() && store.get(service, account, password) && !password.isEmpty();
    if (!oldPassword.isEmpty()) {
        // A password in clear from an earlier version: it moves to the credential store and
        // leaves the file whatever the store answers.
        if (!kept) {
            password = oldPassword;
            if (account.isEmpty() || !store.set(service, account, password))
                logLine("The password saved for " + host.m_name + " could not be kept: it is used for this run only");
        }
        oldPasswords.append(group + QLatin1Char('/') + QLatin1String(zu::KEY_LOGIN_PASSWORD));
    }
    if (!password.isEmpty()) {
        host.m_password = password.toStdString();
        host.m_savePassword = true;
    } else {
        host.m_savePassword = false;
    }
    startLogins.push_back({host.m_name, host.m_login, host.m_savePassword});
}

// writeSettings, per server record with a login: the login to the file, the password to
// the credential store when the user asked to keep it, else nothing kept for it.
void writeServerLogin(QSettings& settings, MyFICSHost const& host, CredentialStore& store,
                      std::vector<MainWindow::StartLogin> const& startLogins)
{
    const QString group = fromUtf8(host.m_name);
    const QString service = zu::credentialService(group);
    settings.beginGroup(group);
    if (!host.m_login.empty())
        settings.setValue(zu::KEY_LOGIN_NAME, fromUtf8(host.m_login));
    if (settings.contains(zu::KEY_LOGIN_PASSWORD))
        settings.remove(zu::KEY_LOGIN_PASSWORD);
    settings.endGroup();

    // What the start found kept for this server.
    MainWindow::StartLogin const* start = nullptr;
    for (auto const& s : startLogins)
        if (s.server == host.m_name)
            start = &s;
    const bool keep = host.m_savePassword && !host.m_password.empty();
    if (start && start->saved && !start->login.empty()) {
        // The user cleared the flag or changed the login during the run: the password kept
        // for the old choice goes (a store that could not be read at start is left alone).
        if (start->login != host.m_login || !keep)
            store.remove(service, fromUtf8(start->login));
    }
    if (host.m_login.empty() || !keep)
        return;
    if (!store.set(service, fromUtf8(host.m_login), fromUtf8(host.m_password)))
        logLine("The password for " + host.m_name + " could not be saved: no credential store is available");
}

}  // namespace

std::string MainWindow::settingsPath()
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    return appl ? std::string(appl->getResourceFile(zu::WINDOW_SETTINGS_FILE, nullptr)) : std::string();
}

void MainWindow::readSettings(int part)
{
    const std::string path = settingsPath();
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path))) {
        // A first start: the first size, and the board as a file without the key sets it
        // (the members already hold the other keys' defaults).
        if (part != 0) {
            resize(zu::FIRST_WIDTH, zu::FIRST_HEIGHT);
            if (BaseBoard* board = zu::coreBoard())
                board->setRowStartFromTop(zu::DEFAULT_BOARD_TOP_START != 0);
        }
        return;
    }
    QSettings settings(QString::fromStdString(path), QSettings::IniFormat);

    if (part == 0) {
        m_showMoves = settings.value(zu::KEY_SHOW_MOVES, 1).toInt() != 0;
        m_showControls = settings.value(zu::KEY_SHOW_CONTROLS, 1).toInt() != 0;
        initFICSHosts();
        m_startLogins.clear();
        CredentialStore& store = zu::credentialStore();
        QStringList oldPasswords;
        for (int i = 0; g_FICSHosts[i]; ++i)
            readServerLogin(settings, *g_FICSHosts[i], store, m_startLogins, oldPasswords);
        if (!oldPasswords.isEmpty() &&
            !mylb::saveSettingsFile(QString::fromStdString(path), [&oldPasswords](QSettings& out) {
                for (QString const& key : oldPasswords)
                    out.remove(key);
            }))
            logLine("A password kept in clear in " + path + " could not be removed from it");
        return;
    }

    // The size only: where the window stands is the window manager's choice.
    mylb::applyStoredGeometry(*this, settings.value(zu::KEY_SIZE, sizeHint()).toSize(),
                              QSize(zu::FIRST_WIDTH, zu::FIRST_HEIGHT));
    if (BaseBoard* board = zu::coreBoard())
        board->setRowStartFromTop(settings.value(zu::KEY_BOARD_TOP_START, zu::DEFAULT_BOARD_TOP_START).toInt() != 0);
    const QByteArray state = settings.value(zu::KEY_PROPERTIES).toByteArray();
    if (!state.isEmpty())
        restoreState(state, 0);
    // Whatever the stored state says, a start shows the "File" tool bar only.
    m_pFileToolBar->show();
    m_pSetupToolBar->hide();
    m_pCancelToolBar->hide();
    MyWebBrowser::m_zoomValue =
        zu::storedZoom(settings.value(zu::KEY_WEB_BROWSER_ZOOM, 0).toInt(), MyWebBrowser::m_zoomValue);
    m_textZoom = settings.value(zu::KEY_TEXT_ZOOM, m_textZoom).toInt();
    MyTextWindow::m_zoomValue =
        zu::storedZoom(settings.value(zu::KEY_WHY_ZOOM, MyTextWindow::m_zoomValue).toInt(), MyTextWindow::m_zoomValue);
    m_textWindow.restoreZoom();
}

void MainWindow::writeSettings()
{
    const std::string path = settingsPath();
    BaseBoard* board = zu::coreBoard();
    std::string why;
    // Written whole or not at all: a full disk leaves the file of the last good run.
    if (!path.empty() && !mylb::saveSettingsFile(
                             QString::fromStdString(path),
                             [&](QSettings& settings) {
                                 settings.setValue(zu::KEY_SIZE, size());
                                 settings.remove(zu::KEY_OLD_POS);  // a place an earlier run kept
                                 settings.setValue(zu::KEY_BOARD_TOP_START, board && board->m_rowsFromTop ? 1 : 0);
                                 CredentialStore& store = zu::credentialStore();
                                 for (int i = 0; g_FICSHosts[i]; ++i)
                                     writeServerLogin(settings, *g_FICSHosts[i], store, m_startLogins);
                                 settings.setValue(zu::KEY_PROPERTIES, saveState(0));
                                 settings.setValue(zu::KEY_SHOW_MOVES, m_showMoves ? 1 : 0);
                                 settings.setValue(zu::KEY_SHOW_CONTROLS, m_showControls ? 1 : 0);
                                 settings.setValue(zu::KEY_WEB_BROWSER_ZOOM, MyWebBrowser::m_zoomValue);
                                 settings.setValue(zu::KEY_TEXT_ZOOM, m_textZoom);
                                 settings.setValue(zu::KEY_WHY_ZOOM, MyTextWindow::m_zoomValue);
                             },
                             &why))
        logLine("The window settings could not be written to " + path + " (" + why + ")");
    // The players, the style, the sounds, the thinking time, the current game and every
    // game's attributes, in the store.
    zu::saveAttributes();
}
