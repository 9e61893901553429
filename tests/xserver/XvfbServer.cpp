/*
 * Starts Xvfb in a forked child and learns its display number through a pipe that is named by
 * -displayfd. The parent reads one line from that pipe, waiting no longer than the deadline, and
 * turns it into ":<n>". stop sends SIGTERM and reaps the child. fail calls stop on any child still
 * alive before it records the reason.
 */
#include "tests/xserver/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <chrono>

namespace {

// Reads what the server writes to the pipe until the line ends, the pipe closes or time is up.
std::string readLine(int fd, int timeoutMs)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is worked out again on every pass, so a retry after EINTR does not push
        // the deadline back.
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[64];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read of zero means every write end is closed, which happens when Xvfb has exited.
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    return line;
}

}  // namespace

XvfbServer::~XvfbServer() { stop(); }

bool XvfbServer::start(int timeoutMs)
{
    int fds[2];
    // O_CLOEXEC closes both original ends at exec, so only the dup made in the child stays open in
    // Xvfb.
    if (pipe2(fds, O_CLOEXEC) != 0) return fail(std::string("no pipe: ") + std::strerror(errno));
    pid_ = fork();
    if (pid_ < 0) {
        close(fds[0]);
        close(fds[1]);
        return fail(std::string("fork failed: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
        // A check that crashes or is killed for taking too long takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The write end must survive exec: -displayfd names it.
        const int fd = dup(fds[1]);
        const std::string fdText = std::to_string(fd);
        // Xvfb's own output is sent to /dev/null.
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // 127 tells the parent that exec failed, and that exit code is checked below.
        _exit(127);
    }
    // The parent closes its write end so that readLine sees end of file once the child exits, and
    // does not wait for the whole timeout.
    close(fds[1]);
    const std::string line = readLine(fds[0], timeoutMs);
    close(fds[0]);
    const std::size_t end = line.find('\n');
    // end == 0 is an empty line, which has no number to use.
    if (end == std::string::npos || end == 0) {
        int status = 0;
        // WNOHANG only looks at whether the child has already ended. A child that is still running
        // is killed by fail through stop.
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        // A child that has been reaped must not be signalled or waited for again by stop.
        if (ended) pid_ = -1;
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 127)
            return fail("Xvfb is not installed (package xvfb)");
        return fail(ended ? "Xvfb ended without giving a display" : "Xvfb gave no display in time");
    }
    // For example "5\n" gives ":5".
    display_ = ":" + line.substr(0, end);
    return true;
}

void XvfbServer::stop()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child, so no zombie is left behind.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

bool XvfbServer::fail(const std::string& why)
{
    stop();
    error_ = why;
    return false;
}
