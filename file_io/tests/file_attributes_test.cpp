// A save keeps what the file had beyond its bytes: its extended attributes and its access control
// list, as `setfattr` and `setfacl` set them, and a mode no wider than it was. The attributes are
// set and read by the tools a user has (Debian's attr and acl).
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "child_process.h"
#include "file_io.h"
#include "file_error.h"
#include "folder_fixture.h"

namespace vorn::testing {

namespace {

using std::filesystem::path;
namespace fs = std::filesystem;

// What the command prints; the test fails when it does not end well.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << command << ": " << out;
    }
    return out;
}

std::string quoted(const path& file) { return "'" + file.string() + "'"; }

// The file's access control list as getfacl prints it, without the header that names the file.
std::string aclOf(const path& file) { return output("getfacl --omit-header --absolute-names " + quoted(file)); }

mode_t modeOf(const path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
}

class AttributesTest : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        file = folder / "caso.vorn";
        write(file, "old");
        fs::permissions(file, fs::perms(0640));
        // Only a file system without user attributes (some tmpfs) lets the test go.
        if (::setxattr(file.c_str(), "user.vorn-probe", "1", 1, 0) != 0) {
            if (errno == ENOTSUP) GTEST_SKIP() << "the file system of " << folder << " keeps no user attributes";
            FAIL() << "setxattr: " << std::strerror(errno);
        }
        ::removexattr(file.c_str(), "user.vorn-probe");
    }

    void save() { writeFileAtomically(file, "new"); }

    path file;
};

TEST_F(AttributesTest, ExtendedAttributesSurviveASave) {
    output("setfattr -n user.origem -v 'medição de março' " + quoted(file));
    output("setfattr -n user.vazio " + quoted(file));
    save();
    EXPECT_EQ(contents(file), "new");
    EXPECT_EQ(output("getfattr --absolute-names --only-values -n user.origem " + quoted(file)), "medição de março");
    EXPECT_EQ(output("getfattr --absolute-names --only-values -n user.vazio " + quoted(file)), "");
    EXPECT_EQ(output("getfattr --absolute-names --match=- " + quoted(file)),
              "# file: " + file.string() + "\nuser.origem\nuser.vazio\n\n");
}

// A user who may write the file through its list still may after a save, and its group (which
// the list keeps out, the mask letting a named user in) gets no more than it had.
TEST_F(AttributesTest, TheAccessListSurvivesASaveAndTheModeDoesNotWiden) {
    output("setfacl -m u:nobody:rw,g::-,m::rw " + quoted(file));
    const std::string before = aclOf(file);
    const mode_t mode = modeOf(file);
    save();
    EXPECT_EQ(aclOf(file), before);
    EXPECT_EQ(modeOf(file), mode);
    handOver(folder);
    EXPECT_EQ(inChildProcess(User::Unprivileged,
                             [&] {
                                 try {
                                     writeFileAtomically(file, "by nobody");
                                     return std::string("saved");
                                 } catch (const FileError& e) {
                                     return std::string(e.what());
                                 }
                             }),
              "saved");
    EXPECT_EQ(contents(file), "by nobody");
    EXPECT_EQ(aclOf(file), before);
}

// The folder's default list, which a new file there takes, does not reach the replacement of a
// file that had no list of its own.
TEST_F(AttributesTest, AFolderDefaultListDoesNotWidenAFileWithoutOne) {
    fs::permissions(file, fs::perms(0600));
    output("setfacl -d -m u:nobody:rwx,o::rwx " + quoted(folder));
    const std::string before = aclOf(file);
    save();
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(aclOf(file), before);
}

// A hard-linked file is written in place: its attributes and list are its own still.
TEST_F(AttributesTest, AHardLinkedFileKeepsItsAttributesAndList) {
    fs::create_hard_link(file, folder / "outro.vorn");
    output("setfattr -n user.origem -v campo " + quoted(file));
    output("setfacl -m u:nobody:r " + quoted(file));
    const std::string before = aclOf(file);
    save();
    EXPECT_EQ(contents(folder / "outro.vorn"), "new");
    EXPECT_EQ(output("getfattr --absolute-names --only-values -n user.origem " + quoted(file)), "campo");
    EXPECT_EQ(aclOf(file), before);
}

}  // namespace

}  // namespace vorn::testing
