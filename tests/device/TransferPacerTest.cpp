/*
 * Tests TransferPacer::run. It posts progress in steps of kStep to a window, calls the commit
 * function, and posts 150 only after a commit that succeeds. It stops early and fails when the
 * FaultInjector disconnects or unplugs the keyboard. The fixture sets the time scale to 0 so runs
 * do not wait, keeps a RecordingSink installed, and counts commits. A second group checks the
 * transfer time estimates and how setTimeScale clamps what it is given.
 */
#include "device/TransferPacer.h"

#include "tests/device/RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Any nonzero handle; 0 means no window.
constexpr WindowHandle kWindow = 42;
// Passed to run for every transfer; with the scale at 0 its length does not matter.
constexpr std::chrono::milliseconds kAnyTime{1500};

// The progress values run should post before reaching limit: 0, kStep, 2 × kStep and so on, each
// below limit.
std::vector<int> progressBelow(int limit)
{
    std::vector<int> values;
    for (int p = 0; p < limit; p += TransferPacer::kStep) values.push_back(p);
    return values;
}

class TransferPacerTest : public testing::Test {
protected:
    TransferPacerTest() { pacer.setTimeScale(0.0); }

    RecordingSink sink;
    TransferPacer pacer;
    FaultInjector faults;
    int commits = 0;
    std::function<bool()> commit = [this] {
        ++commits;
        return true;
    };
};

TEST_F(TransferPacerTest, PostsProgressUpToCompleteAroundTheCommit)
{
    EXPECT_TRUE(pacer.run(kWindow, kAnyTime, faults, [&] {
        // Inside the commit, every step below 150 has been posted but 150 itself has not.
        EXPECT_EQ(sink.progressTo(kWindow), progressBelow(150)) << "the keyboard holds the data before 150";
        return commit();
    }));
    EXPECT_EQ(commits, 1);
    std::vector<int> expected = progressBelow(150);
    expected.push_back(150);
    EXPECT_EQ(sink.progressTo(kWindow), expected);
    for (const RecordingSink::Message& m : sink.messages()) {
        EXPECT_EQ(m.message, kMsgProgress);
        EXPECT_EQ(m.lParam, 0);
    }
}

TEST_F(TransferPacerTest, NoWindowMeansNoMessages)
{
    // With window 0 the commit still runs, but nothing is posted.
    EXPECT_TRUE(pacer.run(0, kAnyTime, faults, commit));
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(TransferPacerTest, DisconnectStopsProgressBeforeTheGivenValue)
{
    // disconnectDuringTransfer(at) stops progress before `at`, fails the run and marks the
    // keyboard disconnected. At 0 nothing is posted. At 150 every step is posted but the commit is
    // still never reached.
    for (int at : {0, 1, 5, 75, 149, 150}) {
        sink.clear();
        faults.clear();
        faults.disconnectDuringTransfer(at);
        EXPECT_FALSE(pacer.run(kWindow, kAnyTime, faults, commit)) << at;
        EXPECT_EQ(sink.progressTo(kWindow), progressBelow(at)) << at;
        EXPECT_FALSE(faults.connected()) << at;
    }
    EXPECT_EQ(commits, 0);
}

TEST_F(TransferPacerTest, UnpluggedKeyboardStopsAtTheNextStep)
{
    int steps = 0;
    struct UnplugAtTen : MessageSink {
        FaultInjector* faults;
        int* steps;
        void post(WindowHandle, unsigned, std::uintptr_t wParam, std::intptr_t) override
        {
            ++*steps;
            // The keyboard is unplugged inside the post of 10, so the run stops after 3 posts in
            // all and before the commit.
            if (wParam == 10) faults->setConnected(false);
        }
    } unplug;
    unplug.faults = &faults;
    unplug.steps = &steps;
    setMessageSink(&unplug);
    EXPECT_FALSE(pacer.run(kWindow, kAnyTime, faults, commit));
    // Reinstalls the fixture's sink so the global no longer points at the local one.
    setMessageSink(&sink);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(commits, 0);
}

TEST_F(TransferPacerTest, FailedCommitIsNotReportedComplete)
{
    EXPECT_FALSE(pacer.run(kWindow, kAnyTime, faults, [] { return false; }));
    // A failed commit is not followed by 150, and run returns false.
    EXPECT_EQ(sink.progressTo(kWindow), progressBelow(150));
}

TEST(TransferPacerTiming, RealisticTimesStayWithinSaneBounds)
{
    using std::chrono::milliseconds;
    // Sizes up to the largest size_t show the estimates do not overflow.
    const std::size_t sizes[] = {0, 1, 1000, 65536, 1u << 20, std::numeric_limits<std::size_t>::max()};
    milliseconds lastKeys{0};
    milliseconds lastFirmware{0};
    for (std::size_t size : sizes) {
        milliseconds keys = TransferPacer::keyTransferTime(size);
        milliseconds firmware = TransferPacer::firmwareTime(size);
        // Key transfers take 1 to 2 s and firmware 2 to 6 s, and neither time shrinks as the size
        // grows.
        EXPECT_GE(keys, milliseconds(1000)) << size;
        EXPECT_LE(keys, milliseconds(2000)) << size;
        EXPECT_GE(firmware, milliseconds(2000)) << size;
        EXPECT_LE(firmware, milliseconds(6000)) << size;
        EXPECT_GE(keys, lastKeys) << size;
        EXPECT_GE(firmware, lastFirmware) << size;
        lastKeys = keys;
        lastFirmware = firmware;
    }
}

TEST(TransferPacerTiming, ScaleStaysUsable)
{
    // Negative values and NaN become 0, 1e9 is cut to 10, and values in range are kept.
    const std::pair<double, double> cases[] = {{1.0, 1.0},          {0.0, 0.0},  {-3.0, 0.0},
                                               {std::nan(""), 0.0}, {1e9, 10.0}, {0.25, 0.25}};
    TransferPacer pacer;
    for (const auto& [given, kept] : cases) {
        pacer.setTimeScale(given);
        EXPECT_EQ(pacer.timeScale(), kept) << given;
    }
}

}  // namespace
