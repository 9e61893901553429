#pragma once

// Named pipes for the checks that the program never waits on one. Opening a pipe for reading
// waits in open() until a writer comes, so code that does so by mistake would hang its test
// for ever; these helpers end such a wait and let the check fail instead.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace FifoTestSupport {

// Makes a named pipe; false when the file system can't hold one.
inline bool makeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Runs `call`, which is given `fifo` in some form and must not wait on it. Should it still be
// running after `patience` (generous: this is a guard against hanging, not a measure of speed),
// the check fails and the pipe gets writers until the call comes back.
template <typename Call>
auto answeredWithoutWaiting(const std::filesystem::path& fifo, Call call,
                            std::chrono::seconds patience = std::chrono::seconds(10))
{
    using Result = decltype(call());
    std::optional<Result> result;
    std::mutex mutex;
    std::condition_variable done;
    std::thread caller([&] {
        Result value = call();
        std::lock_guard lock(mutex);
        result.emplace(std::move(value));
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, patience, [&] { return result.has_value(); })) {
        ADD_FAILURE() << "still waiting on the pipe " << fifo << " after " << patience.count() << " s";
        while (!result.has_value()) {
            lock.unlock();
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lock.lock();
        }
    }
    lock.unlock();
    caller.join();
    return std::move(*result);
}

}  // namespace FifoTestSupport
