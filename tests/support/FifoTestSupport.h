#pragma once

// Named pipes for the checks that the program never waits on one. Opening a pipe for reading
// waits in open() until a writer comes, so code that does so by mistake would hang its test
// for ever; these helpers end such a wait and let the check fail instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace FifoTestSupport {

// Makes a named pipe; false when the file system can't hold one.
inline bool makeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Watches over a pipe while the test thread does something that must not wait on it. Should
// that still go on after `patience` (generous: this guards against hanging, it measures no
// speed), the watchdog comes as a writer, again and again, until it is stopped, so whatever
// waits in open() goes on; rescued() then says so.
class Watchdog {
public:
    Watchdog(std::filesystem::path fifo, std::chrono::seconds patience)
        : fifo_(std::move(fifo)), thread_([this, patience] { watch(patience); })
    {
    }
    ~Watchdog() { stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    bool rescued() const { return rescued_; }

private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return stopped_; })) return;
        rescued_ = true;
        while (!stopped_) {
            lock.unlock();
            const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopped_; });
        }
    }

    std::filesystem::path fifo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::atomic<bool> rescued_{false};
    std::thread thread_;
};

// Runs `call` on this thread, under a Watchdog of `fifo`; the check fails when the watchdog
// had to step in.
template <typename Call>
auto answeredWithoutWaiting(const std::filesystem::path& fifo, Call call,
                            std::chrono::seconds patience = std::chrono::seconds(10))
{
    Watchdog watchdog(fifo, patience);
    auto result = call();
    watchdog.stop();
    EXPECT_FALSE(watchdog.rescued()) << "waited on the pipe " << fifo << " for more than " << patience.count() << " s";
    return result;
}

}  // namespace FifoTestSupport
