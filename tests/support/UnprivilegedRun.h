#pragma once

// Root, or any process holding CAP_DAC_OVERRIDE or CAP_DAC_READ_SEARCH, reads and writes every
// file, so what the program does with an unreadable or read-only file can't be seen there; and CI
// runs as root. A test of such a file starts with
//     if (UnprivilegedRun::needed()) return UnprivilegedRun::thisTest();
// so that, where the permissions would be bypassed, it runs once more in a child process as the
// user nobody with every capability dropped (setpriv), and passes when that run passes. Its files
// then live in a temporary folder that nobody owns.
class UnprivilegedRun {
public:
    static constexpr unsigned kNobody = 65534;

    // Whether this process bypasses file permissions.
    static bool needed();
    // Runs the current test again unprivileged; a failure, a skip or no run at all fails it here.
    static void thisTest();
};
