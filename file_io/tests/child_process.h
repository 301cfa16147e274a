// Running part of a test in a child process: as an unprivileged user, since permissions do not
// hold root back (CI runs as root), or under limits that would end the test program itself.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace vorn::testing {

// Who runs the child: the test's own user, or an unprivileged one (nobody, when the test runs as
// root; the test's own user otherwise, who is unprivileged already).
enum class User { Same, Unprivileged };

inline const passwd& nobody() {
    const passwd* user = ::getpwnam("nobody");
    if (!user) throw std::runtime_error("there is no user nobody");
    return *user;
}

// Gives the path to the user that an unprivileged child runs as (nothing to do but as root).
inline void handOver(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::lchown(path.c_str(), nobody().pw_uid, nobody().pw_gid) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " over to nobody");
}

// Runs `body` in a child process as the user given and returns what it returned; when the child
// ends otherwise, what ended it ("exception: …", "signal N", "exit N").
inline std::string inChildProcess(User user, const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no fork");
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            if (user == User::Unprivileged && ::geteuid() == 0) {
                const passwd& who = nobody();
                if (::setgroups(0, nullptr) != 0 || ::setgid(who.pw_gid) != 0 || ::setuid(who.pw_uid) != 0)
                    throw std::runtime_error("cannot become nobody");
            }
            result = body();
        } catch (const std::exception& e) {
            result = std::string("exception: ") + e.what();
        }
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
            if (n <= 0) ::_exit(2);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);  // no destructors, no test framework's exit handlers: they are the parent's
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "exit " + std::to_string(WEXITSTATUS(status));
    return result;
}

}  // namespace vorn::testing
