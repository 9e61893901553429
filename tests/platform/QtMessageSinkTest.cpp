/*
 * Tests QtMessageSink, which is installed before each test. It makes postMessage queue a message
 * for a WindowRegistry handle and deliver it later, on the thread that processes Qt events, to
 * that receiver's onWindowMessage. Order is kept, messages from many threads all arrive, and
 * messages for an unregistered handle or handle 0 are dropped.
 */
#include "platform/QtMessageSink.h"

#include "platform/WindowMessageReceiver.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Message {
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    // Each message records the thread it was delivered on, so the test can check that worker posts
    // arrive on the test's own thread.
    std::thread::id thread;
};

// A window as the registry sees it, recording what reaches it.
class RecordingWindow final : public WindowMessageReceiver {
public:
    RecordingWindow() : handle(WindowRegistry::add(this)) {}
    ~RecordingWindow() override { WindowRegistry::remove(handle); }
    void onWindowMessage(unsigned m, std::uintptr_t w, std::intptr_t l) override
    {
        received.push_back({m, w, l, std::this_thread::get_id()});
    }
    const WindowHandle handle;
    std::vector<Message> received;
};

class QtMessageSinkTest : public ::testing::Test {
protected:
    void SetUp() override { QtMessageSink::install(); }
};

}  // namespace

TEST_F(QtMessageSinkTest, MessagesFromAWorkerArriveOnTheUiThreadInOrder)
{
    RecordingWindow window;
    std::thread worker([&] {
        // The steps are 0, 50, 100 and 150, so four progress messages plus one finished message
        // make five.
        for (std::uintptr_t step = 0; step <= 150; step += 50) postMessage(window.handle, kMsgProgress, step, 0);
        postMessage(window.handle, kMsgFinished, 1, 7);
    });
    worker.join();

    // qWaitFor processes events while it waits, which is what delivers the queued messages.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received.size() == 5; }));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(window.received[i].message, kMsgProgress);
        EXPECT_EQ(window.received[i].wParam, i * 50);
    }
    EXPECT_EQ(window.received[4].message, kMsgFinished);
    EXPECT_EQ(window.received[4].wParam, 1u);
    EXPECT_EQ(window.received[4].lParam, 7);
    for (const Message& m : window.received) EXPECT_EQ(m.thread, std::this_thread::get_id());
}

TEST_F(QtMessageSinkTest, NothingArrivesBeforeTheUiThreadProcessesEvents)
{
    RecordingWindow window;
    // postMessage returns true for a registered handle even though nothing has been delivered yet.
    EXPECT_TRUE(postMessage(window.handle, kMsgProgress, 1, 0));
    EXPECT_TRUE(window.received.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.received.size(), 1u);
}

TEST_F(QtMessageSinkTest, AMessageToAWindowThatIsGoneIsDropped)
{
    WindowHandle gone = 0;
    {
        RecordingWindow window;
        gone = window.handle;
        postMessage(gone, kMsgFinished, 0, 0);  // queued while the window still exists
    }
    postMessage(gone, kMsgFinished, 0, 0);  // posted after it has gone
    RecordingWindow later;                  // a new window never gets the old number's mail
    QCoreApplication::processEvents();
    // Neither the message queued before removal nor the one posted after it is delivered.
    EXPECT_TRUE(later.received.empty());
}

// Handle 0 is refused at once, and postMessage returns false.
TEST_F(QtMessageSinkTest, NoWindowMeansNoMessage) { EXPECT_FALSE(postMessage(0, kMsgFinished, 0, 0)); }

TEST_F(QtMessageSinkTest, ManyThreadsPostingAtOnceLoseNothing)
{
    RecordingWindow window;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) postMessage(window.handle, kMsgProgress, 1, 0);
        });
    for (std::thread& t : threads) t.join();
    // Four threads each posting 500 messages must yield exactly 2000 deliveries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received.size() == kThreads * kEach; }));
}
