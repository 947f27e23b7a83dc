// The start of every operation that stores something filed under a game's variant.
#pragma once

#include "store/gameArchive.h"
#include "store/zuDB.h"

namespace zu {

// A write session with its transaction on the game's variant, which is added when it is
// new. False when the database cannot be opened (logged for `operation`), a statement has
// failed, or no variant id could be had; what the operation writes is kept by commit().
class VariantWrite {
public:
    VariantWrite(char const* operation, BaseGame const& game) : m_session(false), m_tx(m_session)
    {
        if (!m_session)
            logStoreFailure(operation, "the database cannot be opened");
        else if (!m_session.failed())
            m_variant = getOrAddGameVarId(GameVariant::of(game));
    }

    explicit operator bool() const { return m_variant != 0; }
    // The session is usable, but no variant id could be had.
    bool lacksVariant() const { return m_session && !m_session.failed() && !m_variant; }

    StoreSession& session() { return m_session; }
    int variant() const { return m_variant; }
    bool commit() { return m_tx.commit(); }

private:
    StoreSession m_session;
    StoreTransaction m_tx;
    int m_variant = 0;
};

}  // namespace zu
