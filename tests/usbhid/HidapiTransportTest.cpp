#include "usbhid/HidapiTransport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

namespace {

// What opening `node` says to a user who is not root. Run as root, a child that has become
// "nobody" (65534) tries, since root may open any node.
std::string openingErrorAsAUser(const std::string& node)
{
    std::string error;
    if (::geteuid() != 0) {
        HidapiTransport::open(node, error);
        return error;
    }
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            HidapiTransport::open(node, error);
        else
            error = "could not become nobody";
        [[maybe_unused]] const auto written = ::write(pipe[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    return error;
}

TEST(HidapiTransport, AKeyboardNodeClosedToTheUserNamesTheNodeAndTheRule)
{
    // A node of root's that only root may open, as hidraw nodes are without the rule.
    const std::string node = ::testing::TempDir() + "hidraw-closed";
    std::ofstream(node).put('x');
    ::chmod(node.c_str(), 0600);
    if (::geteuid() != 0) ::chmod(node.c_str(), 0);
    EXPECT_EQ(openingErrorAsAUser(node),
              "the keyboard is at " + node +
                  ", but this user may not open it: install the udev rule 70-vornictamsk.rules into "
                  "/lib/udev/rules.d/ (see the README, \"Permissions\"), then plug the keyboard in again");
    ::unlink(node.c_str());
}

TEST(HidapiTransport, AKeyboardGoneSaysWhy)
{
    std::string error;
    EXPECT_FALSE(HidapiTransport::open("/dev/hidraw-gone", error));
    EXPECT_EQ(error, "the keyboard at /dev/hidraw-gone can't be opened: No such file or directory");
}

}  // namespace
