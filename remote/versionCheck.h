// The check for a newer version: reads the product description fetched at start-up and
// compares its version with the application's.
#pragma once

#include <QByteArray>

#include <string>

namespace mylb {
class MyApplBase;
}

namespace zu {

enum class UpdateStatus {
    NoUpdateNeeded,
    UpdateNeeded,
    NoDescription,   // nothing arrived: no connection, no answer yet or a failed fetch
    BadDescription,  // something arrived but names no version
};

struct UpdateCheck {
    UpdateStatus status = UpdateStatus::NoDescription;
    std::string version;  // the offered version
    std::string sha256;   // checksum of the installer archive, as the description gives it

    // The text to show the user.
    const char* text() const;
};

// `description` is FileDownloader::downloadedData() of the product description.
UpdateCheck checkForUpdate(const QByteArray& description, const mylb::MyApplBase& appl);

}  // namespace zu
