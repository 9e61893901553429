/*
 * Detects whether this process bypasses file permissions and, if so, reruns the current gtest test
 * as user nobody in a child started through setpriv. The child runs the same binary with a filter
 * naming only this test. It gets a temporary folder owned by nobody and otherwise the parent's
 * environment. Its stdout and stderr come back through a pipe, and its exit status and summary
 * line decide the outcome here.
 */
#include "tests/support/UnprivilegedRun.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The parent's environment, copied into the child's except for TEST_TMPDIR.
extern char** environ;

namespace {

// Bit positions of these capabilities in the CapEff mask, giving the mask 0x6 below.
constexpr int kCapDacOverride = 1;
constexpr int kCapDacReadSearch = 2;

// The effective capabilities from /proc/self/status; without it, whether the user is root.
std::uint64_t effectiveCapabilities()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("CapEff:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    // With no CapEff line, root counts as holding every capability and any other user none.
    return ::geteuid() == 0 ? ~std::uint64_t{0} : 0;
}

std::string readAll(int fd)
{
    std::string text;
    char chunk[4096];
    // Reads until end of file, that is until every write end is closed; EINTR retries, any other
    // error stops with what was read.
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    return text;
}

}  // namespace

bool UnprivilegedRun::needed()
{
    const std::uint64_t bypass = (std::uint64_t{1} << kCapDacOverride) | (std::uint64_t{1} << kCapDacReadSearch);
    return (effectiveCapabilities() & bypass) != 0;
}

void UnprivilegedRun::thisTest()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // For example --gtest_filter=Suite.Name, so the child runs this test alone.
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    ASSERT_FALSE(error) << "this test program's path: " << error.message();

    // The child's temporary folder: one that nobody owns, under the usual one.
    TempDir shared;
    ASSERT_FALSE(shared.path().empty());
    // Nobody must own the folder so the unprivileged child can create its files there.
    ASSERT_EQ(::chown(shared.path().c_str(), kNobody, kNobody), 0) << shared.path();
    // TEST_TMPDIR comes first and any inherited one is dropped, so the child's temporary folders
    // land in the shared one.
    std::vector<std::string> environment{"TEST_TMPDIR=" + shared.path().string()};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("TEST_TMPDIR=", 0) != 0) environment.emplace_back(*entry);

    const std::string id = std::to_string(kNobody);
    // setpriv switches user and group to nobody, clears supplementary groups, and empties the
    // inheritable and bounding capability sets before running the program.
    std::vector<std::string> arguments{
        "setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups",  "--inh-caps=-all", "--bounding-set=-all",
        "--",      program,         filter,          "--gtest_color=no"};
    // These point into the strings' buffers, so arguments and environment must outlive the spawn.
    std::vector<char*> argv, envp;
    for (std::string& a : arguments) argv.push_back(a.data());
    for (std::string& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int output[2];
    // O_CLOEXEC keeps the pipe ends out of the child's program; the dup2 actions give it stdout
    // and stderr copies without the flag.
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, "setpriv", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // Reading before waitpid matters: a child filling the pipe would otherwise block while the
    // parent waits on it.
    const std::string printed = spawned == 0 ? readAll(output[0]) : std::string();
    ::close(output[0]);
    // posix_spawnp returns its error number instead of setting errno.
    ASSERT_EQ(spawned, 0) << "setpriv: " << std::strerror(spawned);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as user nobody:\n" << printed;
    // Exit status alone isn't enough: a filter matching nothing, or a skipped test, also exits 0
    // without this one-test PASSED line.
    EXPECT_NE(printed.find("[  PASSED  ] 1 test."), std::string::npos) << "as user nobody, not run:\n" << printed;
}
