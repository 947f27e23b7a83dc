/*
 * Keeps, reads and deletes passwords, either through QtKeychain or in a map held by this process.
 * Each desktop call builds one job on its stack, sets the account as its key and hands it to
 * runJob, which waits in a local event loop and reduces the outcome to true or false. Callers
 * reach a store through credentialStore(), which returns g_installed while that is set and
 * otherwise a static desktop store made on first use.
 */
#include "window/credentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace {

CredentialStore* g_installed = nullptr;

// Runs the job to its end; false when it failed or did not answer in time.
bool runJob(QKeychain::Job& job)
{
    if (!QCoreApplication::instance())
        return false;
    // The job lives on the caller's stack and its error and text are read after it finishes, so it
    // must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&finished, &loop]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(KeychainCredentialStore::TIMEOUT_MS, &loop, &QEventLoop::quit);
    job.start();
    // A job that finishes inside start() has already called quit() on a loop that was not running,
    // which has no effect; entering the loop then would wait for the whole timeout.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished && job.error() == QKeychain::NoError;
}

}  // namespace

bool KeychainCredentialStore::get(QString const& service, QString const& account, QString& password)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    if (!runJob(job))
        return false;
    password = job.textData();
    return true;
}

bool KeychainCredentialStore::set(QString const& service, QString const& account, QString const& password)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setTextData(password);
    return runJob(job);
}

bool KeychainCredentialStore::remove(QString const& service, QString const& account)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(account);
    if (runJob(job))
        return true;
    // An entry that was not there counts as removed, since none is kept afterwards; a timeout or
    // another error does not.
    return job.error() == QKeychain::EntryNotFound;
}

bool MemoryCredentialStore::get(QString const& service, QString const& account, QString& password)
{
    if (m_unavailable)
        return false;
    auto it = m_items.find({service, account});
    if (it == m_items.end())
        return false;
    password = it->second;
    return true;
}

bool MemoryCredentialStore::set(QString const& service, QString const& account, QString const& password)
{
    if (m_unavailable)
        return false;
    m_items[{service, account}] = password;
    return true;
}

bool MemoryCredentialStore::remove(QString const& service, QString const& account)
{
    if (m_unavailable)
        return false;
    m_items.erase({service, account});
    return true;
}

namespace zu {

CredentialStore& credentialStore()
{
    static KeychainCredentialStore desktop;
    return g_installed ? *g_installed : desktop;
}

void setCredentialStore(CredentialStore* store) { g_installed = store; }

QString credentialService(QString const& serverName) { return QStringLiteral("Zuvel/") + serverName; }

}  // namespace zu
