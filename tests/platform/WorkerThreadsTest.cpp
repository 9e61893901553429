/*
 * Checks WorkerThreads as a serial queue: started tasks run one at a time in start order, and
 * waitForAll blocks until the last one ends. A task's captures are destroyed before it counts as
 * finished, and unfinished() reports tasks not yet done.
 */
#include "platform/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(WorkerThreads, TasksRunOneAtATimeInTheOrderTheyWereStarted)
{
    std::mutex mutex;
    std::vector<int> events;  // +n started, -n ended
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    for (int n = 1; n <= 4; ++n)
        WorkerThreads::start([&, n] {
            // Records the peak number of tasks running at once; a serial queue keeps it at 1.
            mostAtOnce = std::max(mostAtOnce.load(), ++running);
            {
                std::lock_guard lock(mutex);
                events.push_back(n);
            }
            // The sleep widens the window in which a second task would start if tasks could
            // overlap.
            std::this_thread::sleep_for(5ms);
            {
                std::lock_guard lock(mutex);
                events.push_back(-n);
            }
            --running;
        });
    WorkerThreads::waitForAll();
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(events, (std::vector<int>{1, -1, 2, -2, 3, -3, 4, -4}));
}

TEST(WorkerThreads, WaitForAllReturnsOnlyWhenTheLastTaskHasFinished)
{
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    WorkerThreads::start([&] {
        while (!release) std::this_thread::sleep_for(1ms);
        finished = true;
    });
    // The task spins until it is released, so here it still counts as unfinished.
    EXPECT_EQ(WorkerThreads::unfinished(), 1);
    // Releases the task from another thread after 20 ms, so waitForAll must really block in the
    // meantime.
    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms);
        release = true;
    });
    WorkerThreads::waitForAll();
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(WorkerThreads::unfinished(), 0);
    releaser.join();
}

TEST(WorkerThreads, WhatATaskHoldsIsReleasedBeforeItCountsAsFinished)
{
    auto shared = std::make_shared<int>(0);  // stands for the profile a task works on
    WorkerThreads::start([held = shared] { ++*held; });
    WorkerThreads::waitForAll();
    EXPECT_EQ(*shared, 1);
    // A use count of 1 after waitForAll shows that the lambda's copy was destroyed before the task
    // was counted finished.
    EXPECT_EQ(shared.use_count(), 1);
}
