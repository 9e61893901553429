/*
 * A MessageSink that installs itself as the process-wide sink on construction and sets the sink to
 * none on destruction, even if another sink was installed in between. post() appends under the
 * mutex. messages() returns a copy taken under the same lock, so a test can read while another
 * thread posts. progressTo and clear build on that list.
 */
#pragma once

#include "device/MessageSink.h"

#include <cstdint>
#include <mutex>
#include <vector>

// Records every posted message while it is installed as the process-wide sink.
class RecordingSink : public MessageSink {
public:
    // One posted message, its four arguments kept as given.
    struct Message {
        WindowHandle window;
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    RecordingSink() { setMessageSink(this); }
    ~RecordingSink() override { setMessageSink(nullptr); }

    void post(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        std::lock_guard lock(mutex_);
        messages_.push_back({window, message, wParam, lParam});
    }

    std::vector<Message> messages() const
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }

    // The wParams of the progress messages to `window`, in order.
    std::vector<int> progressTo(WindowHandle window) const
    {
        std::vector<int> values;
        // Iterates a copy from messages(), so the lock is not held while filtering.
        for (const Message& m : messages())
            if (m.window == window && m.message == kMsgProgress) values.push_back(static_cast<int>(m.wParam));
        return values;
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

private:
    // Mutable so the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
};
