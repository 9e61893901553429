/*
 * Runs a private headless weston compositor as a forked child for tests and reads back what it
 * shows. start makes a fresh runtime folder, forks and execs weston with its output sent to a log
 * in that folder, then polls until the socket file appears, watching for the child ending early.
 * stop sends SIGTERM and reaps the child. screenshot runs weston-screenshooter against the same
 * runtime folder and socket and loads the PNG it writes, so it needs a successful start first,
 * since runtimeDir is empty until then. fail is the one error exit: it stops the child before
 * recording the reason, so a failed start leaves no process running.
 */
#include "tests/wayland/WestonServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

WestonServer::~WestonServer() { stop(); }

bool WestonServer::start(int timeoutMs)
{
    // Each start gets a new folder; replacing the unique_ptr destroys the previous QTemporaryDir,
    // which removes its folder.
    runtime_ = std::make_unique<QTemporaryDir>();
    if (!runtime_->isValid()) return fail(QStringLiteral("no runtime folder"));
    ::chmod(runtime_->path().toLocal8Bit().constData(), 0700);  // Wayland's rule for XDG_RUNTIME_DIR
    // These byte arrays are built before the fork, so the child only reads its copies of ready
    // buffers and makes no Qt calls of its own.
    const QByteArray runtime = runtime_->path().toLocal8Bit();
    const QByteArray socketName = socket().toLocal8Bit();
    const QByteArray log = QDir(runtime_->path()).filePath(QStringLiteral("weston.log")).toLocal8Bit();

    pid_ = fork();
    if (pid_ < 0) return fail(QStringLiteral("fork failed"));
    if (pid_ == 0) {
        // A check that crashes or is killed for taking too long takes its compositor with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The child sees only the private runtime folder and no outer display, so nothing of a
        // surrounding session reaches weston.
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DISPLAY");
        // If the log cannot be opened, weston keeps writing to the inherited stdout and stderr.
        const int out = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // --debug offers the screenshot protocol that weston-screenshooter uses.
        const QByteArray socketArg = "--socket=" + socketName;
        execlp("weston", "weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280", "--height=1024",
               "--idle-time=0", "--debug", socketArg.constData(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; exit code 127 is what the parent reads as weston not
        // being installed, and _exit skips the atexit handlers and stdio buffers copied from the
        // parent.
        _exit(127);
    }

    const QString socketPath = QDir(runtime_->path()).filePath(socket());
    QElapsedTimer clock;
    clock.start();
    // Each pass checks for the child's exit without blocking, then the deadline, then sleeps 50
    // ms; with the default 20000 ms that allows about 400 polls.
    while (!QFileInfo::exists(socketPath)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Cleared before fail, because the child is already reaped and stop must not signal or
            // wait on its pid again.
            pid_ = -1;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                return fail(QStringLiteral("weston is not installed (package weston)"));
            return fail(QStringLiteral("weston ended at start"));
        }
        if (clock.elapsed() > timeoutMs) return fail(QStringLiteral("weston gave no socket in time"));
        QThread::msleep(50);
    }
    return true;
}

void WestonServer::stop()
{
    // pid_ is -1 when never started, already stopped or already reaped, so a second stop, or the
    // destructor after a failed start, does nothing.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // The blocking wait reaps the child, so no zombie is left behind.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

QImage WestonServer::screenshot()
{
    // The folder is removed when this function returns, so the image is loaded from it before
    // then.
    QTemporaryDir shots;
    QProcess shooter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
    shooter.setProcessEnvironment(environment);
    // The screenshooter writes its picture into its working directory; a fresh empty folder means
    // any PNG found there is this shot.
    shooter.setWorkingDirectory(shots.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        error_ =
            QStringLiteral("weston-screenshooter failed: ") + QString::fromLocal8Bit(shooter.readAllStandardError());
        return {};
    }
    const QStringList files = QDir(shots.path()).entryList({QStringLiteral("*.png")});
    if (files.isEmpty()) {
        error_ = QStringLiteral("weston-screenshooter wrote no picture");
        return {};
    }
    // Takes the first PNG in entryList order and converts it to RGB32 so its pixels compare
    // directly with the face image.
    return QImage(QDir(shots.path()).filePath(files.constFirst())).convertToFormat(QImage::Format_RGB32);
}

bool WestonServer::fail(const QString& why)
{
    stop();
    error_ = why;
    return false;
}
