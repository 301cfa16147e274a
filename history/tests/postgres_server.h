// A PostgreSQL server of the tests' own: a cluster made by initdb in a temporary folder, started
// by pg_ctl on 127.0.0.1 at a free port, and stopped by its process id when the tests end. Root
// cannot run a server, so under root the cluster belongs to the user nobody.
#pragma once

#include <optional>
#include <string>

#include "history_location.h"

namespace vorn::testing {

class PostgresServer {
public:
    static constexpr const char* kInitdb = "/usr/lib/postgresql/15/bin/initdb";
    // The server of this test run, started on first use; nothing where it cannot be (why, then,
    // in `reason`).
    static PostgresServer* shared(std::string& reason);
    ~PostgresServer();

    // A database of its own for one test, on the server.
    HistoryLocation freshDatabase();

private:
    PostgresServer() = default;
    std::string folder_;
    int port_ = 0;
    long pid_ = 0;
    int databases_ = 0;
};

}  // namespace vorn::testing
