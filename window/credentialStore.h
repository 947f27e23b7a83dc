// Where saved passwords live: a small interface in front of the system's secret store, so
// that no password is ever written to a settings file or a log. The real store is the
// desktop's Secret Service (through QtKeychain, with its clear-text fallback off); when no
// secret service is running, nothing is saved. Tests install a store in memory.
#pragma once

#include <QString>

#include <map>
#include <utility>

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // The password kept for the account of the service; false when none is kept or the
    // store cannot be reached (the text is then left as it was).
    virtual bool get(QString const& service, QString const& account, QString& password) = 0;
    // Keeps the password, replacing an earlier one; false when it could not be kept.
    virtual bool set(QString const& service, QString const& account, QString const& password) = 0;
    // Forgets the account's password; true when none is kept afterwards.
    virtual bool remove(QString const& service, QString const& account) = 0;
};

// The desktop's secret store. Each call waits for its answer (at most a few seconds) in a
// local event loop that takes no user input.
class KeychainCredentialStore : public CredentialStore {
public:
    static constexpr int TIMEOUT_MS = 5000;
    bool get(QString const& service, QString const& account, QString& password) override;
    bool set(QString const& service, QString const& account, QString const& password) override;
    bool remove(QString const& service, QString const& account) override;
};

// A store that keeps its passwords in this process only.
class MemoryCredentialStore : public CredentialStore {
public:
    bool get(QString const& service, QString const& account, QString& password) override;
    bool set(QString const& service, QString const& account, QString const& password) override;
    bool remove(QString const& service, QString const& account) override;

    // When set, every call fails as if no secret service were running.
    bool m_unavailable = false;
    std::map<std::pair<QString, QString>, QString> m_items;
};

namespace zu {

// The store the window uses: the one installed, else the desktop's.
CredentialStore& credentialStore();
// Installs a store (a test's); null puts the desktop's back. The caller keeps ownership.
void setCredentialStore(CredentialStore* store);
// The service name under which the program keeps a server's password.
QString credentialService(QString const& serverName);

}  // namespace zu
