// Records the web addresses handed to the desktop browser while it lives, instead of opening
// them; the previous opener comes back afterwards.
#pragma once

#include <QUrl>

#include <string>
#include <vector>

#include "base/myUrl.h"

class UrlRecorder {
public:
    UrlRecorder()
    {
        m_previous = mylb::setOpenUrlHandler([this](const QUrl& url) {
            m_urls.push_back(url.toString().toStdString());
            return true;
        });
    }
    ~UrlRecorder() { mylb::setOpenUrlHandler(m_previous); }
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    // The addresses opened so far, in order, as QUrl::toString gives them.
    const std::vector<std::string>& urls() const { return m_urls; }
    void clear() { m_urls.clear(); }

private:
    mylb::UrlHandler m_previous;
    std::vector<std::string> m_urls;
};
