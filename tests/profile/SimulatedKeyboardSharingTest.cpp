// Two programs on one keyboard at once: each stands here as a profile with a keyboard object of
// its own, sharing nothing but the state file, as two processes do. However their transfers
// meet, the keyboard never ends up with the keys of one and the lights of the other, and a
// reader never gets such a mixture.
#include "tests/profile/ProfileTestSupport.h"
#include "tests/support/TempDir.h"

#include "device/KeyboardTransaction.h"
#include "device/SimulatedKeyboard.h"
#include "profile/DeviceTransfer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 8;
constexpr int kKey = 1;
constexpr int kFirstCode = 10;

class SimulatedKeyboardSharing : public testing::Test {
protected:
    std::unique_ptr<KeyboardProfile> program() const
    {
        auto keyboard = std::make_unique<SimulatedKeyboard>();
        keyboard->setStatePath(dir / "keyboard.state");
        // Slow enough that the transfers of the programs overlap.
        keyboard->setTimeScale(0.01);
        // A program starved of the keyboard fails the test instead of holding it up.
        keyboard->setLockPatience(std::chrono::seconds(10));
        return startedProfile(std::move(keyboard));
    }

    // A profile whose keys and lights both say `id`: key 1 sends code 10 + id, every light is id.
    std::unique_ptr<KeyboardProfile> writer(int id) const
    {
        auto profile = program();
        profile->assignment(kKey, 0) = {Kind::Single, kFirstCode + id, {}};
        for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key)
            profile->keyLights[static_cast<std::size_t>(key)] = {id, id, id};
        return profile;
    }

    // Writes keys, then lights, as the command-line tool's write does: one operation.
    static bool writeAll(KeyboardProfile& profile)
    {
        DeviceTransfer transfer(profile, profile.device);
        const KeyboardTransaction hold(profile.device);
        return hold.held() && transfer.writeKeys(0) && transfer.writeLights();
    }

    // Programs don't start one transfer the moment the last one ended; without a gap the
    // others would only rarely find the keyboard free.
    static void pauseAsAUserWould() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

    // Which writer the keys and the lights of a profile come from.
    static std::pair<int, int> writersOf(const KeyboardProfile& profile)
    {
        return {profile.assignment(kKey, 0).code - kFirstCode, profile.keyLights[1].Red};
    }

    TempDir dir;
};

TEST_F(SimulatedKeyboardSharing, TwoProgramsNeverMixKeysAndLights)
{
    ASSERT_TRUE(writeAll(*writer(0)));
    std::atomic<int> failures{0};
    std::atomic<int> writersDone{0};
    std::vector<std::pair<int, int>> mixed;

    auto write = [&](int id) {
        auto profile = writer(id);
        for (int round = 0; round < kRounds; ++round) {
            if (!writeAll(*profile)) ++failures;
            pauseAsAUserWould();
        }
        ++writersDone;
    };
    std::thread first(write, 1);
    std::thread second(write, 2);
    std::thread reader([&] {
        auto profile = program();
        int reads = 0;
        while (writersDone.load() < 2 || reads == 0) {
            if (!profile->readAllFromDevice(0, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); })) {
                ++failures;
                break;
            }
            ++reads;
            const auto [keys, lights] = writersOf(*profile);
            if (keys != lights) mixed.emplace_back(keys, lights);
            pauseAsAUserWould();
        }
    });
    first.join();
    second.join();
    reader.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(mixed.empty()) << "read keys of writer " << mixed.front().first << " with lights of writer "
                               << mixed.front().second;
    auto last = program();
    ASSERT_TRUE(last->readAllFromDevice(0, [] {}));
    const auto [keys, lights] = writersOf(*last);
    EXPECT_EQ(keys, lights) << "the keyboard holds keys of one writer and lights of the other";
}

}  // namespace
