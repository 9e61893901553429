/*
 * Tests StateFileLock, which guards a state path through a "<path>.lock" file beside it. acquire
 * takes a wait, reports failure through `problem`, and creates missing folders but not the state
 * file. The tests cover one holder at a time, a waiter getting the lock once the holder lets go,
 * an unopenable lock file, moves, and a holder killed outright. Each test works in its own
 * TempDir.
 */
#include "device/StateFileLock.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The exact text acquire leaves in `problem` when another holder keeps the lock for the whole
// wait.
constexpr char kBusy[] = "the keyboard is busy with another transfer";

TEST(StateFileLock, OneHolderAtATimeAndTheFolderIsMadeForIt)
{
    TempDir dir;
    const std::filesystem::path state = dir / "deeper/keyboard.state";
    StateFileLock first;
    StateFileLock second;
    std::string problem;
    // The folder "deeper" does not exist yet; acquire makes it for the lock file.
    ASSERT_TRUE(first.acquire(state, 0ms, problem));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "deeper/keyboard.state.lock"));
    EXPECT_FALSE(std::filesystem::exists(state)) << "the state file itself is not made";

    // The 50 ms wait runs out because `first` still holds the lock.
    EXPECT_FALSE(second.acquire(state, 50ms, problem));
    EXPECT_EQ(problem, kBusy);
    EXPECT_FALSE(second.held());

    first.release();
    EXPECT_TRUE(second.acquire(state, 0ms, problem));
    // The lock travels with the object, so `moved` holds it afterwards and `first` cannot take it.
    StateFileLock moved = std::move(second);
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(first.acquire(state, 0ms, problem)) << "the lock moved with the object";
}

TEST(StateFileLock, AWaitingHolderGetsTheLockWhenTheOtherLetsGo)
{
    TempDir dir;
    std::string problem;
    auto first = std::make_unique<StateFileLock>();
    ASSERT_TRUE(first->acquire(dir / "keyboard.state", 0ms, problem));
    // The holder is destroyed 100 ms in while the main thread waits up to 10 s, so acquire must
    // keep trying rather than fail on its first attempt.
    std::thread letGo([&] {
        std::this_thread::sleep_for(100ms);
        first.reset();
    });
    StateFileLock second;
    EXPECT_TRUE(second.acquire(dir / "keyboard.state", 10s, problem)) << problem;
    letGo.join();
}

TEST(StateFileLock, ALockFileThatCantBeOpenedIsReported)
{
    TempDir dir;
    // A folder where the lock file goes makes opening it fail, and the message gives the quoted
    // path and the system's error text.
    std::filesystem::create_directory(dir / "keyboard.state.lock");
    StateFileLock lock;
    std::string problem;
    EXPECT_FALSE(lock.acquire(dir / "keyboard.state", 0ms, problem));
    EXPECT_EQ(problem,
              "can't lock the simulated keyboard: \"" + (dir / "keyboard.state.lock").string() + "\": Is a directory");
}

// A process that dies holding the lock, however it dies, leaves the keyboard free.
TEST(StateFileLock, AKilledHolderLeavesTheLockFree)
{
    TempDir dir;
    const std::filesystem::path state = dir / "keyboard.state";
    int ready[2];
    // The pipe lets the child report whether it got the lock, so the parent tests only after the
    // lock is really held.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StateFileLock held;
        std::string problem;
        const char answer = held.acquire(state, 0ms, problem) ? 'y' : 'n';
        // _exit ends the forked copy without running the test process's exit handlers or
        // destructors.
        if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
        ::pause();  // holds the lock until killed
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    StateFileLock lock;
    std::string problem;
    // While the child lives, the lock is busy.
    EXPECT_FALSE(lock.acquire(state, 20ms, problem));
    EXPECT_EQ(problem, kBusy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL gives the child no chance to release, so success here shows the lock ends with the
    // holding process. waitpid makes sure it has ended first.
    EXPECT_TRUE(lock.acquire(state, 0ms, problem)) << problem;
}

}  // namespace
