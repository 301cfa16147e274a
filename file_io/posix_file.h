// What the file reader and the file writer share: a descriptor closed with its scope, and the
// user's words for why a file operation failed.
#pragma once

#include <sys/types.h>

#include <unistd.h>

#include <string>

namespace vorn {

// Why a file operation failed (an errno value), in the user's words.
std::string fileErrorReason(int error);
// What stands at a path that is not a regular file, in the user's words ("é um pipe, não um arquivo").
const char* notAFile(mode_t mode);

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace vorn
