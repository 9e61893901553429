#pragma once

#include <sys/types.h>
#include <string>

// Test aid: a private Xvfb on a display number the server picks itself (-displayfd), so checks
// running side by side never share a server. The server stops when the object goes.
//
//   XvfbServer server;
//   if (!server.start()) skip(server.error());
//   setenv("DISPLAY", server.display().c_str(), 1);
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it accepts clients; false with error() when it could
    // not be started (not installed, or it gave no display within the time allowed).
    bool start(int timeoutMs = 20000);
    void stop();

    // ":<n>" once started.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why);

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};
