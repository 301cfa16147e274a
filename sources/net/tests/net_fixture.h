// What the network tests share: the event loop, a sink that records what a connection reports,
// and a free port on 127.0.0.1.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <functional>
#include <string>
#include <vector>

#include "connection.h"

namespace vorn::sources::testing {

inline QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "source_net_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until `done` or the time is up; whether it was done.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    application();
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline int freePort() {
    application();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

struct RecordingSink : ReadingSink {
    void payload(std::string_view text) override { payloads.emplace_back(text); }
    void value(double v) override { values.push_back(v); }
    void refused(std::string reason, int count) override {
        refusals += count;
        lastRefusal = std::move(reason);
    }
    void link(LinkState s, std::string detail) override {
        state = s;
        links.push_back(detail);
        if (s == LinkState::Failed) lastFailure = detail;
    }
    std::vector<std::string> payloads;
    std::vector<double> values;
    int refusals = 0;
    std::string lastRefusal, lastFailure;
    LinkState state = LinkState::Waiting;
    std::vector<std::string> links;
};

}  // namespace vorn::sources::testing
