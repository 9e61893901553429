#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>
#include <memory>

// Test aid: a private headless Wayland compositor (weston's headless backend, drawing with
// pixman so its output can be read back), with its own runtime folder and socket, so checks
// running side by side never share one. It stops when the object goes.
//
//   WestonServer weston;
//   if (!weston.start()) skip(weston.error());
//   environment: XDG_RUNTIME_DIR = weston.runtimeDir(), WAYLAND_DISPLAY = weston.socket()
class WestonServer {
public:
    WestonServer() = default;
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Starts the compositor and waits for its socket; false with error() when it can't.
    bool start(int timeoutMs = 20000);
    void stop();

    // What the compositor shows now (weston-screenshooter); null with error() on failure.
    QImage screenshot();

    QString runtimeDir() const { return runtime_ ? runtime_->path() : QString(); }
    QString socket() const { return QStringLiteral("vt-wayland"); }
    const QString& error() const { return error_; }

private:
    bool fail(const QString& why);

    std::unique_ptr<QTemporaryDir> runtime_;
    pid_t pid_ = -1;
    QString error_;
};
