// A chess server that floods the client: after a guest login it sends one very long line
// and then many game lines, as a hostile or broken server might. The client and its dialog
// run as in the program (offscreen); the server is a child process on 127.0.0.1, so the
// peak memory the run reports is the client's own.
//
//   /usr/bin/time -v zuvel-ficsflood --big-mb 20 --lines 200000 --limit 900
//
// Prints the seconds from the end of the login until the console shows the last line, the
// longest pause of a 10 ms timer meanwhile (how long the window would not respond), and
// the peak resident memory.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/myINIFile.h"
#include "remote/myFICSClient.h"
#include "remote/myFICSDialog.h"

namespace {

constexpr char const* LAST_LINE = "END-OF-FLOOD";

bool writeAll(int fd, std::string const& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads until the text has arrived (or the client is gone).
bool readUntil(int fd, std::string& got, char const* text)
{
    char buffer[4096];
    while (got.find(text) == std::string::npos) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        got.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

[[noreturn]] void serve(int listener, long bigBytes, long lines)
{
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0)
        std::_Exit(1);
    std::string got;
    writeAll(fd, "Welcome to the flooding server\n\rlogin: ");
    readUntil(fd, got, "guest\n");
    writeAll(fd, "\n\rPress return to enter the server as \"GuestFLOD\":\n\r");
    readUntil(fd, got, "guest\n\n");
    writeAll(fd, "**** Starting FICS session as GuestFLOD(U) ****\n\r");
    readUntil(fd, got, "guest\n\n\n");
    writeAll(fd, "fics% ");
    readUntil(fd, got, "iset block 1\n");
    const std::string piece(65536, 'x');
    for (long sent = 0; sent < bigBytes; sent += static_cast<long>(piece.size()))
        if (!writeAll(fd, piece))
            std::_Exit(0);
    writeAll(fd, "\n\r");
    std::string batch;
    for (long i = 0; i < lines; ++i) {
        batch += "  " + std::to_string(i % 900 + 1) +
                 " 1500 pawnA      1600 pawnB      [ br  5   0]   2:32 -  3:01 (39-39) W: 14\n\r";
        if (batch.size() > 60000) {
            if (!writeAll(fd, batch))
                std::_Exit(0);
            batch.clear();
        }
    }
    batch += std::string(LAST_LINE) + "\n\rfics% ";
    writeAll(fd, batch);
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    long bigMb = 20, lines = 200000, limit = 900;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--big-mb"))
            bigMb = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--lines"))
            lines = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--limit"))
            limit = std::atol(argv[i + 1]);
    }

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listen");
        return 1;
    }
    const pid_t server = ::fork();
    if (server == 0)
        serve(listener, bigMb * 1024 * 1024, lines);
    ::close(listener);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("zuvel-ficsflood");

    auto& sections = mylb::g_serviceBase.m_sections;
    sections.emplace_back();
    sections.back().name = "application";
    sections.back().pairs.push_back({"fics_host", "127.0.0.1"});
    sections.back().pairs.push_back({"fics_port", std::to_string(ntohs(address.sin_port))});
    initFICSHosts();
    g_FICS.m_guest = true;
    g_FICS.m_login = "guest";

    MyFICSClient client;
    MyFICSDialog dialog;
    dialog.m_timer->stop();
    dialog.show();
    client.setHost(g_FICS);
    if (!client.doConnect()) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }

    QElapsedTimer clock, sinceTick;
    qint64 longestPause = 0;
    bool started = false, done = false;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!started && client.isReady()) {
            started = true;
            clock.start();
            sinceTick.start();
        }
        if (started) {
            longestPause = std::max(longestPause, sinceTick.restart());
            if (dialog.m_console->document()->lastBlock().text().contains(LAST_LINE) ||
                dialog.m_console->toPlainText().contains(LAST_LINE)) {
                done = true;
                app.quit();
            }
            if (clock.elapsed() > limit * 1000)
                app.quit();
        }
    });
    ticker.start();
    app.exec();

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%s after %.1f s; longest pause %.1f s; peak memory %ld MB\n",
                done ? "flood read" : "stopped unfinished", started ? clock.elapsed() / 1000.0 : 0.0,
                longestPause / 1000.0, usage.ru_maxrss / 1024);
    client.freeResources();
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    return done ? 0 : 2;
}
