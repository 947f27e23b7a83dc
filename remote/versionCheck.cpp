/*
 * Turns the downloaded product description into a verdict: parse it, require a version, then let
 * the application object compare that version with its own.
 */
#include "remote/versionCheck.h"

#include "base/myApplBase.h"
#include "base/myString.h"
#include "remote/myPadFile.h"

namespace zu {

// BadDescription leaves the switch to reach the last return, which also answers for a value
// outside the enum.
const char* UpdateCheck::text() const
{
    switch (status) {
    case UpdateStatus::NoUpdateNeeded:
        return "No update needed";
    case UpdateStatus::UpdateNeeded:
        return "Update needed";
    case UpdateStatus::NoDescription:
        return "Check your internet connection";
    case UpdateStatus::BadDescription:
        break;
    }
    return "The version description could not be read";
}

UpdateCheck checkForUpdate(const QByteArray& description, const mylb::MyApplBase& appl)
{
    UpdateCheck check;
    // The default status NoDescription stands, so text() speaks of the connection.
    if (description.isEmpty())
        return check;
    MyPadFile pad;
    const bool wellFormed = pad.load(description.constData());
    check.version = pad.m_version;
    check.sha256 = pad.m_sha256;
    // A version made only of blanks counts as missing.
    if (!wellFormed || mylb::trim(pad.m_version).empty()) {
        // Without a version nothing can be said about an update.
        check.status = UpdateStatus::BadDescription;
        return check;
    }
    check.status = appl.isExistUpdate(pad.m_version) ? UpdateStatus::UpdateNeeded : UpdateStatus::NoUpdateNeeded;
    return check;
}

}  // namespace zu
