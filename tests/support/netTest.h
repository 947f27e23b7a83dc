// Shared setup of the network tests: a recording application, a local server and no proxy,
// so no request can leave the loopback address.
#pragma once

#include <gtest/gtest.h>

#include <QNetworkProxy>
#include <QTest>

#include <functional>

#include "base/myINIFile.h"
#include "support/httpTestServer.h"
#include "support/recordingAppl.h"

class NetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        mylb::g_serviceBase.clear();
        ASSERT_TRUE(m_server.start());
    }
    void TearDown() override { mylb::g_serviceBase.clear(); }

    // Runs the event loop until the condition holds (a guard against a hang, not a timing).
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

    // Sets a key of the section "application", as the settings file would.
    static void setSetting(const char* key, const QString& value)
    {
        auto& sections = mylb::g_serviceBase.m_sections;
        if (sections.empty() || sections.back().name != "application") {
            sections.emplace_back();
            sections.back().name = "application";
        }
        sections.back().pairs.push_back({key, value.toStdString()});
    }

    // Every address a test fetches must be on this machine.
    static bool isLoopback(const QUrl& url) { return url.host() == QLatin1String("127.0.0.1"); }

    std::vector<std::string> boxTexts(const char* kind) const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_appl.boxes)
            if (box.kind == kind)
                texts.push_back(box.text);
        return texts;
    }

    RecordingAppl m_appl;
    HttpTestServer m_server;
};
