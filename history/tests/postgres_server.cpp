/*
 * Starts one PostgreSQL server for the whole test run and hands out a new, empty database on it
 * for each call. shared() makes the temporary folder, runs initdb and then pg_ctl through run(),
 * and keeps the server in a static pointer. freshDatabase() then connects as an administrator to
 * create the next database. At the end of the program the destructor stops the server before it
 * deletes the folder.
 */
#include "postgres_server.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <arpa/inet.h>
#include <fcntl.h>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vorn::testing {

namespace {

constexpr const char* kBin = "/usr/lib/postgresql/15/bin/";
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr const char* kUser = "vorn";

// A port that nothing listens on now, chosen by the system.
int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // The port in the address is still zero, which makes the system choose one, and getsockname
    // reads the choice back. If either call fails, the result is 0.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

// Runs the program to its end, as nobody under root, its output added to `log`; its exit status.
int run(const std::vector<std::string>& arguments, const std::string& log) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Opened for appending, so the output of initdb and of pg_ctl gather in the same log.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // The groups change before the user, since the process loses the right to change them with
        // it.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)) _exit(126);
        std::vector<char*> argv;
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; 127 is the status a shell gives for a command it cannot
        // run.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A program ended by a signal has no exit status and counts as failed with -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

PostgresServer* PostgresServer::shared(std::string& reason) {
    static std::unique_ptr<PostgresServer> server;
    static std::string failure;
    // The first outcome holds for the whole run: a failed start is not tried again, and its reason
    // is given to each later caller.
    if (server || !failure.empty()) {
        reason = failure;
        return server.get();
    }
    if (!std::filesystem::exists(std::string(kBin) + "initdb")) {
        failure = "PostgreSQL 15 is not installed (" + std::string(kBin) + "initdb)";
        reason = failure;
        return nullptr;
    }
    std::unique_ptr<PostgresServer> s(new PostgresServer);
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-postgres-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        failure = "no temporary folder";
        reason = failure;
        return nullptr;
    }
    s->folder_ = pattern;
    if (geteuid() == 0 && chown(s->folder_.c_str(), kNobody, kNoGroup) != 0) {
        failure = "the server's folder cannot be given to nobody";
        reason = failure;
        return nullptr;
    }
    const std::string data = s->folder_ + "/data";
    s->port_ = freePort();
    // The trust method lets the tests connect as vorn without a password.
    if (run({std::string(kBin) + "initdb", "-D", data, "-U", kUser, "-A", "trust", "-E", "UTF8", "--no-locale",
             "--no-sync"},
            s->folder_ + "/setup.log") != 0) {
        failure = "initdb failed (see " + s->folder_ + "/setup.log)";
        reason = failure;
        return nullptr;
    }
    // The socket goes in the server's own folder, where nobody may write. Without fsync the tests
    // run faster, and the cluster need not survive a crash of the machine.
    const std::string options = "-p " + std::to_string(s->port_) + " -k " + s->folder_ +
                                " -c listen_addresses=127.0.0.1 -c fsync=off";
    // With -w, pg_ctl returns only when the server is ready, so freshDatabase() can connect at
    // once.
    if (run({std::string(kBin) + "pg_ctl", "-D", data, "-l", s->folder_ + "/log", "-w", "-o", options, "start"},
            s->folder_ + "/setup.log") != 0) {
        failure = "pg_ctl could not start the server (see " + s->folder_ + "/log)";
        reason = failure;
        return nullptr;
    }
    // The first line of postmaster.pid is the server's process id.
    std::ifstream pidFile(data + "/postmaster.pid");
    pidFile >> s->pid_;
    server = std::move(s);
    return server.get();
}

PostgresServer::~PostgresServer() {
    // The test for a positive id matters, because kill with 0 would signal the tests' own process
    // group.
    if (pid_ > 0 && kill(static_cast<pid_t>(pid_), SIGINT) == 0) {  // a fast shutdown
        // Signal 0 only asks whether the process exists. The wait ends after 200 * 50 ms = 10 s at
        // the latest.
        for (int i = 0; i < 200 && kill(static_cast<pid_t>(pid_), 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::error_code ignored;
    // The error code keeps a failed deletion from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

HistoryLocation PostgresServer::freshDatabase() {
    HistoryLocation location;
    location.kind = HistoryLocation::Kind::PostgreSQL;
    location.host = QStringLiteral("127.0.0.1");
    location.port = port_;
    location.user = QString::fromLatin1(kUser);
    // A new database can be created only from a connection to an existing one, and initdb makes
    // this one.
    location.database = QStringLiteral("postgres");
    // The counter gives historico_1, historico_2 and so on, so no two tests share data.
    const QString name = QStringLiteral("historico_%1").arg(++databases_);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "vorn-postgres-admin");
        admin.setHostName(location.host);
        admin.setPort(port_);
        admin.setUserName(location.user);
        admin.setDatabaseName(location.database);
        if (admin.open()) QSqlQuery(admin).exec("CREATE DATABASE " + name);
        admin.close();
    }
    // The name is free for the next call once the handle in the block is gone.
    QSqlDatabase::removeDatabase("vorn-postgres-admin");
    location.database = name;
    return location;
}

}  // namespace vorn::testing
