// Test main for the checks on a real X server: each run starts a private Xvfb, opens one
// QApplication on it (xcb platform) and stops the server at the end. When no server can be
// started every check skips and says why.
#include "tests/xserver/XServerSession.h"
#include "tests/xserver/XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string& displayName()
{
    static std::string name;
    return name;
}

std::string& unavailableReason()
{
    static std::string reason;
    return reason;
}

}  // namespace

const std::string& XServerSession::display() { return displayName(); }
const std::string& XServerSession::unavailable() { return unavailableReason(); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the checks (ctest's discovery) needs no server.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    XvfbServer server;
    if (!server.start()) {
        unavailableReason() = "no X server could be started: " + server.error();
        return RUN_ALL_TESTS();
    }
    displayName() = server.display();
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.stop();
    return result;
}
