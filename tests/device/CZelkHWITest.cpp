/*
 * Tests drive CZelkHWI through a SimulatedDevice whose keyboard keeps its memory in a state file
 * inside a temporary directory. Keys are staged with prepare and setKeyConfiguration and reach the
 * file only through writeKeyConfigurationToDev. Reads copy the file into snapshots that the get
 * calls return, and lights are stored directly by setKeyboardLightArea. Buffers are pre-filled
 * with sentinels, so every check also shows how far a call wrote. The fixtures add injected
 * faults, a second device object on the same file that stands for another process, and sinks that
 * record or hold posted messages, to cover progress, serialization across threads, transactions
 * and plug notices.
 */
#include "device/CZelkHWI.h"

#include "device/FirmwareImage.h"
#include "device/KeyboardTransaction.h"
#include "device/SimulatedKeyboard.h"
#include "device/StateFileFormat.h"
#include "tests/device/RecordingSink.h"
#include "tests/device/SimulatedDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Window that most transfers post their progress to; the progress test shows that window 0 makes a
// transfer post nothing.
constexpr WindowHandle kWindow = 7;
// Fill value put into buffers before a call, so any slot that still holds it afterwards was not
// written.
constexpr int kSentinel = 0x5A5A5A5A;
// The longest key array the staging cases accept (65537 is refused); also the capacity handed to
// getKeyConfiguration.
constexpr int kCapacity = 65536;

using Array = std::vector<int>;

// Every progress value a finished transfer posts, in order: 0, then each TransferPacer::kStep
// more, never past kProgressComplete.
std::vector<int> fullProgress()
{
    std::vector<int> values;
    for (int p = 0; p <= kProgressComplete; p += TransferPacer::kStep) values.push_back(p);
    return values;
}

// The values a transfer posts before it stops at limit; with limit 60 only the values below 60
// remain, and with kProgressComplete only the completion value is dropped.
std::vector<int> progressBelow(int limit)
{
    std::vector<int> values = fullProgress();
    // Erase-remove keeps the rising order that the sink's recorded progress is compared in.
    values.erase(std::remove_if(values.begin(), values.end(), [&](int p) { return p >= limit; }), values.end());
    return values;
}

// Pre-fills the buffer with '#', and returns "<failed>" when the read reports failure, so a test
// can tell a failed read from any version text.
std::u16string versionOf(CZelkHWI& device)
{
    std::array<char16_t, CZelkHWI::kVersionChars> buffer;
    buffer.fill(u'#');
    if (!device.ReadKeyboardVersion(buffer.data())) return u"<failed>";
    // The result ends at the first null the call wrote into the buffer.
    return std::u16string(buffer.data());
}

// Each test gets its own state file, instant pace and a recorder of posted messages.
// Holds a transfer inside the library at its first progress step until released.
class HoldingSink : public MessageSink {
public:
    // Only progress messages stop here, and they are not recorded: the first one marks entry and
    // then blocks the posting transfer thread until release().
    void post(WindowHandle, unsigned message, std::uintptr_t, std::intptr_t) override
    {
        if (message != kMsgProgress) return;
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        // The predicate covers spurious wakeups; because released_ stays true, every later
        // progress message passes at once.
        changed_.wait(lock, [&] { return released_; });
    }
    // Blocks the test thread until a transfer has reached its first progress step and is frozen
    // there.
    void waitUntilEntered()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    // The flag is set under the mutex and the notify follows after unlocking; holding works once,
    // since nothing resets either flag.
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
};

class CZelkHWITest : public testing::Test {
protected:
    // An ASSERT inside a helper returns only from the helper, so the calling test records the
    // failure but goes on running.
    static void stage(CZelkHWI& device, const std::vector<std::tuple<int, int, Array>>& keys)
    {
        ASSERT_TRUE(device.prepare());
        for (const auto& [layer, key, values] : keys)
            ASSERT_TRUE(device.setKeyConfiguration(layer, key, values.data(), static_cast<int>(values.size())));
    }

    // Stages the given keys and writes them, posting progress to kWindow.
    static void writeKeys(CZelkHWI& device, const std::vector<std::tuple<int, int, Array>>& keys)
    {
        stage(device, keys);
        ASSERT_TRUE(device.writeKeyConfigurationToDev(kWindow));
    }

    // Sets every one of the kLightValues lights to value; the tests show this reaches the stored
    // state without any key write.
    static void setLights(CZelkHWI& device, int value)
    {
        std::vector<int> lights(CZelkHWI::kLightValues, value);
        ASSERT_TRUE(device.setKeyboardLightArea(lights.data()));
    }

    // The array the last snapshot holds for a key, taken from a buffer that shows how far the
    // call wrote: it must stop at the array's end.
    static Array keyOf(CZelkHWI& device, int layer, int key, std::size_t expectedLength)
    {
        // Sized kCapacity so that expectedLength, which must stay below kCapacity, indexes a slot
        // that a correct call leaves as sentinel.
        Array buffer(kCapacity, kSentinel);
        EXPECT_TRUE(device.getKeyConfiguration(layer, key, buffer.data(), kCapacity));
        // For {0, 1, 70} expectedLength is 3: slots 0 to 2 hold the array and slot 3 must still be
        // the sentinel.
        EXPECT_EQ(buffer[expectedLength], kSentinel) << "wrote past the array of key " << key;
        buffer.resize(expectedLength);
        return buffer;
    }

    // Returned even when the get fails, so sentinel values show up in the comparison.
    static std::vector<int> lightsOf(CZelkHWI& device)
    {
        std::vector<int> lights(CZelkHWI::kLightValues, kSentinel);
        EXPECT_TRUE(device.getKeyboardLightArea(lights.data()));
        return lights;
    }

    // Declared before simulated, which takes the state file path from it during construction.
    TempDir dir;
    RecordingSink sink;
    // Wraps the library object and the simulated keyboard driver on one state file; hwi and
    // keyboard refer into it, so they must follow it.
    SimulatedDevice simulated{dir / "keyboard.state"};
    CZelkHWI& hwi = simulated.device;
    SimulatedKeyboard& keyboard = simulated.driver;
};

// --- Writing and reading -------------------------------------------------------------------

TEST_F(CZelkHWITest, KeysAndLightsSurviveARestart)
{
    // Arrays of three different lengths, so a read that mixed up keys or cut an array would show.
    const Array single = {0, 1, 70};
    const Array emulation = {1, 30, 2, 43, 60};
    const Array macro = {2, 0, 3, 1, 0, 2, 43, 50, 43};
    // Fills the whole kCapacity, the longest array staging accepts.
    Array longest(kCapacity, 0);
    longest[1] = kCapacity - 2;
    std::vector<int> lights(CZelkHWI::kLightValues);
    // Keeps every value in 0..255 and makes neighbours differ; for example i = 7 gives 259 % 256 =
    // 3.
    for (int i = 0; i < CZelkHWI::kLightValues; ++i) lights[i] = (i * 37) % 256;

    writeKeys(hwi, {{0, 1, single}, {0, 87, macro}, {1, 70, emulation}, {1, 87, longest}});
    ASSERT_TRUE(hwi.setKeyboardLightArea(lights.data()));

    // A second device object on the same path stands for a restart: all it can see is what the
    // file holds.
    SimulatedDevice restartedKeyboard(dir / "keyboard.state");
    CZelkHWI& restarted = restartedKeyboard.device;
    // Both snapshots must be read before the gets return stored data, as
    // NothingReadYetReadsAsEmpty shows.
    ASSERT_TRUE(restarted.readKeyDefinationFromDev(kWindow));
    ASSERT_TRUE(restarted.readKeyLightFromDev());
    EXPECT_EQ(keyOf(restarted, 0, 1, 3), single);
    EXPECT_EQ(keyOf(restarted, 0, 87, 9), macro);
    EXPECT_EQ(keyOf(restarted, 1, 70, 5), emulation);
    // This buffer is exactly kCapacity long, leaving no slot for a sentinel check, so the whole
    // buffer is compared instead.
    Array readLongest(kCapacity, kSentinel);
    ASSERT_TRUE(restarted.getKeyConfiguration(1, 87, readLongest.data(), kCapacity));
    EXPECT_EQ(readLongest, longest);
    // Keys never written read back as {0, 0}, two values long, on both layers.
    for (int layer : {0, 1})
        for (int key : {2, 50, 86}) EXPECT_EQ(keyOf(restarted, layer, key, 2), (Array{0, 0})) << layer << "/" << key;
    EXPECT_EQ(lightsOf(restarted), lights);
}

TEST_F(CZelkHWITest, WritingReplacesEveryKeyButKeepsLightsAndVersion)
{
    // The second write stages only key 0/3, so keys 0/1 and 1/2 must read back empty, while the
    // lights set in between stay.
    writeKeys(hwi, {{0, 1, {0, 1, 70}}, {1, 2, {0, 1, 71}}});
    setLights(hwi, 99);
    writeKeys(hwi, {{0, 3, {0, 1, 72}}});

    ASSERT_TRUE(hwi.readKeyDefinationFromDev(kWindow));
    ASSERT_TRUE(hwi.readKeyLightFromDev());
    EXPECT_EQ(keyOf(hwi, 0, 1, 2), (Array{0, 0}));
    EXPECT_EQ(keyOf(hwi, 1, 2, 2), (Array{0, 0}));
    EXPECT_EQ(keyOf(hwi, 0, 3, 3), (Array{0, 1, 72}));
    EXPECT_EQ(lightsOf(hwi), std::vector<int>(CZelkHWI::kLightValues, 99));
    // No firmware was written, so the version stays the default one.
    EXPECT_EQ(versionOf(hwi), u"VT87 V1.0.4");
}

TEST_F(CZelkHWITest, StagedKeysReachNobodyUntilWritten)
{
    writeKeys(hwi, {{0, 1, {0, 1, 70}}});
    // Staged over the written key 0/1 and a new key 0/2, but never written.
    stage(hwi, {{0, 1, {0, 1, 99}}, {0, 2, {0, 1, 98}}});

    ASSERT_TRUE(hwi.readKeyDefinationFromDev(kWindow));
    EXPECT_EQ(keyOf(hwi, 0, 1, 3), (Array{0, 1, 70}));
    EXPECT_EQ(keyOf(hwi, 0, 2, 2), (Array{0, 0}));
    {
        SimulatedDevice restartedKeyboard(dir / "keyboard.state");
        CZelkHWI& restarted = restartedKeyboard.device;
        ASSERT_TRUE(restarted.readKeyDefinationFromDev(kWindow));
        EXPECT_EQ(keyOf(restarted, 0, 1, 3), (Array{0, 1, 70}));
    }

    // A new prepare drops what was staged before it; the last array staged for a key wins.
    stage(hwi, {{1, 5, {0, 1, 10}}});
    // Key 1/6 is staged twice with different arrays.
    ASSERT_TRUE(hwi.setKeyConfiguration(1, 6, Array{0, 1, 11}.data(), 3));
    ASSERT_TRUE(hwi.setKeyConfiguration(1, 6, Array{0, 1, 12}.data(), 3));
    ASSERT_TRUE(hwi.writeKeyConfigurationToDev(kWindow));
    // Key 0/1, written earlier, is absent from the expected keys because each write replaces every
    // stored key.
    KeyboardState::KeyArrays expected;
    expected[1][5] = {0, 1, 10};
    expected[1][6] = {0, 1, 12};
    EXPECT_EQ(keyboard.storedState().keys, expected);
}

// One call of setKeyConfiguration: its arguments, whether data is passed as null, and whether the
// call must be accepted.
struct StagingCase {
    const char* name;
    int layer;
    int key;
    int count;
    bool nullData;
    bool accepted;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const StagingCase& c, std::ostream* out) { *out << c.name; }

class CZelkHWIStaging : public CZelkHWITest, public testing::WithParamInterface<StagingCase> {};

TEST_P(CZelkHWIStaging, ChecksEveryArgument)
{
    const StagingCase& c = GetParam();
    // At least two values, so data() points at real storage even for count 0 or -1;
    // "LastKeyLongestArray" gets 65536 values of 5.
    Array data(std::max(c.count, 2), 5);
    ASSERT_TRUE(hwi.prepare());
    EXPECT_EQ(hwi.setKeyConfiguration(c.layer, c.key, c.nullData ? nullptr : data.data(), c.count), c.accepted);
    // Written even after a refusal, to show that a refused call staged nothing.
    ASSERT_TRUE(hwi.writeKeyConfigurationToDev(kWindow));

    KeyboardState::KeyArrays expected;
    // An accepted empty array stores no key, so expected stays empty for count 0.
    if (c.accepted && c.count > 0) expected[c.layer][c.key].assign(data.begin(), data.begin() + c.count);
    EXPECT_EQ(keyboard.storedState().keys, expected);
}

// Taken together, the cases accept layers 0..1, keys 1..87 and counts 0..65536 only with non-null
// data; null data is refused even with count 0.
INSTANTIATE_TEST_SUITE_P(Cases, CZelkHWIStaging,
                         testing::Values(StagingCase{"FirstKey", 0, 1, 3, false, true},
                                         StagingCase{"LastKeyLongestArray", 1, 87, 65536, false, true},
                                         StagingCase{"EmptyArrayMeansNothing", 0, 10, 0, false, true},
                                         StagingCase{"LayerBelowZero", -1, 1, 3, false, false},
                                         StagingCase{"LayerTwo", 2, 1, 3, false, false},
                                         StagingCase{"KeyIndexZero", 0, 0, 3, false, false},
                                         StagingCase{"KeyIndex88", 0, 88, 3, false, false},
                                         StagingCase{"NegativeCount", 0, 1, -1, false, false},
                                         StagingCase{"ArrayTooLong", 0, 1, 65537, false, false},
                                         StagingCase{"NullData", 0, 1, 3, true, false},
                                         StagingCase{"NullDataEmptyArray", 0, 1, 0, true, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CZelkHWITest, GetKeyConfigurationNeverWritesBeyondCapacity)
{
    // Ten values, so capacity 10 fits exactly and 9 is one short.
    const Array ten = {0, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    writeKeys(hwi, {{0, 1, ten}});
    ASSERT_TRUE(hwi.readKeyDefinationFromDev(kWindow));

    struct Case {
        int layer, key, capacity;
        bool ok;
        Array written;  // what the buffer holds afterwards up to its capacity
    };
    // A capacity that is too small fails yet writes the empty form {0, 0}, cut to the capacity: 9
    // gives {0, 0}, 1 gives {0}, and 0 or -1 writes nothing. Unset key 0/2 needs a capacity of 2,
    // and a bad layer or key writes nothing.
    const Case cases[] = {
        {0, 1, 10, true, ten},
        {0, 1, 9, false, {0, 0, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel}},
        {0, 1, 1, false, {0}},
        {0, 1, 0, false, {}},
        {0, 2, 2, true, {0, 0}},
        {0, 2, 1, false, {0}},
        {2, 1, 10, false, Array(10, kSentinel)},
        {0, 0, 10, false, Array(10, kSentinel)},
        {0, 88, 10, false, Array(10, kSentinel)},
        {0, 1, -1, false, {}},
    };
    for (const Case& c : cases) {
        // Twelve slots, more than the largest capacity of 10, so writes beyond the given capacity
        // are caught too.
        Array buffer(12, kSentinel);
        EXPECT_EQ(hwi.getKeyConfiguration(c.layer, c.key, buffer.data(), c.capacity), c.ok)
            << c.layer << "/" << c.key << " capacity " << c.capacity;
        Array expected = c.written;
        // Pads the expected contents with sentinels up to the buffer's 12 slots.
        expected.resize(12, kSentinel);
        EXPECT_EQ(buffer, expected) << c.layer << "/" << c.key << " capacity " << c.capacity;
    }
    // A null buffer is refused even when the capacity is large enough.
    EXPECT_FALSE(hwi.getKeyConfiguration(0, 1, nullptr, 10));
}

TEST_F(CZelkHWITest, NothingReadYetReadsAsEmpty)
{
    // The device holds data, but nothing has been read into the snapshots yet, so the gets return
    // {0, 0} and all-zero lights.
    writeKeys(hwi, {{0, 1, {0, 1, 70}}});
    setLights(hwi, 50);
    EXPECT_EQ(keyOf(hwi, 0, 1, 2), (Array{0, 0}));
    EXPECT_EQ(lightsOf(hwi), std::vector<int>(CZelkHWI::kLightValues, 0));
}

TEST_F(CZelkHWITest, LightsOutOfRangeAreRefusedWhole)
{
    setLights(hwi, 10);
    // Only the last light is bad, so the call must check the whole array before storing any of it;
    // -1 and 256 lie just outside 0..255.
    for (int bad : {-1, 256, 1 << 20}) {
        std::vector<int> lights(CZelkHWI::kLightValues, 200);
        lights[CZelkHWI::kLightValues - 1] = bad;
        EXPECT_FALSE(hwi.setKeyboardLightArea(lights.data())) << bad;
    }
    EXPECT_FALSE(hwi.setKeyboardLightArea(nullptr));
    EXPECT_FALSE(hwi.getKeyboardLightArea(nullptr));
    // Reading the lights back from the device shows the stored lights are still 10 after every
    // refusal.
    ASSERT_TRUE(hwi.readKeyLightFromDev());
    EXPECT_EQ(lightsOf(hwi), std::vector<int>(CZelkHWI::kLightValues, 10));
}

// --- State file ----------------------------------------------------------------------------

TEST_F(CZelkHWITest, MissingStateFileIsAnEmptyKeyboard)
{
    // A missing file reads as an empty keyboard with the default version and an empty error text.
    ASSERT_TRUE(hwi.readKeyDefinationFromDev(kWindow));
    ASSERT_TRUE(hwi.readKeyLightFromDev());
    EXPECT_EQ(keyOf(hwi, 0, 4, 2), (Array{0, 0}));
    EXPECT_EQ(lightsOf(hwi), std::vector<int>(CZelkHWI::kLightValues, 0));
    EXPECT_EQ(versionOf(hwi), u"VT87 V1.0.4");
    EXPECT_EQ(hwi.lastError(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "keyboard.state")) << "reading creates nothing";
}

// A state file that is there but broken is a keyboard whose memory can't be read, not an
// empty one: reads fail and say why, and the next write puts a good file in its place.
TEST_F(CZelkHWITest, BrokenStateFileFailsReadsUntilAWriteReplacesIt)
{
    // A complete, valid state whose formatted text is the source of the truncated case.
    KeyboardState full;
    full.version = "Old V9";
    full.lights.fill(3);
    full.keys[0][4] = {0, 1, 70};
    // The truncated case cuts the last five characters off this text.
    const std::string valid = StateFileFormat::format(full);
    const std::filesystem::path path = dir / "keyboard.state";
    // Every read error begins with this description of the file and its quoted path.
    const std::string name = "the simulated keyboard's state file \"" + path.string() + "\"";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string reason;
    };
    const Case cases[] = {
        {"truncated", [&] { writeFile(path, valid.substr(0, valid.size() - 5)); }, " is damaged"},
        {"damaged", [&] { writeFile(path, "VornicTamsk keyboard state 1\nversion Old V9\nlights 1 2 3\nend\n"); },
         " is damaged"},
        {"binary", [&] { writeFile(path, std::string("\0\1\2\3", 4)); }, " is damaged"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, " is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first because the previous pass leaves a good file behind, and mkfifo fails on
        // an existing path.
        std::filesystem::remove(path);
        c.make();
        // Cleared so that the progress check sees only this pass's messages.
        sink.clear();

        EXPECT_FALSE(hwi.readKeyDefinationFromDev(kWindow));
        EXPECT_EQ(hwi.lastError(), name + c.reason);
        EXPECT_FALSE(hwi.readKeyLightFromDev());
        EXPECT_EQ(hwi.lastError(), name + c.reason);
        // The version read fails as well and keeps the same reason.
        EXPECT_EQ(versionOf(hwi), u"<failed>");
        EXPECT_EQ(hwi.lastError(), name + c.reason);
        EXPECT_TRUE(sink.progressTo(kWindow).empty()) << "a read that can't start shows no progress";

        // A write puts a good file in place of the broken one, whatever form the broken one took.
        writeKeys(hwi, {{1, 9, {0, 1, 9}}});
        EXPECT_EQ(hwi.lastError(), "");
        KeyboardState expected;
        expected.keys[1][9] = {0, 1, 9};
        // The new file holds only the written key, with every other field at its default; nothing
        // from the broken file carries over.
        EXPECT_EQ(StateFileFormat::parse(readFile(path)), expected);
        ASSERT_TRUE(hwi.readKeyDefinationFromDev(kWindow));
        EXPECT_EQ(keyOf(hwi, 1, 9, 3), (Array{0, 1, 9}));
    }
}

TEST_F(CZelkHWITest, UnwritableStateFileFailsTheWrite)
{
    // The state path is pointed at a name that then becomes a directory, so writes fail while the
    // other calls still run.
    const std::filesystem::path taken = dir / "taken";
    keyboard.setStatePath(taken);
    std::filesystem::create_directory(taken);
    // The reason ends with the system's error text for the failed write.
    const std::string cantWrite =
        "can't write the simulated keyboard's state file \"" + taken.string() + "\": Is a directory";
    stage(hwi, {{0, 1, {0, 1, 70}}});
    EXPECT_FALSE(hwi.writeKeyConfigurationToDev(kWindow));
    EXPECT_EQ(hwi.lastError(), cantWrite);
    // Progress runs up to just before completion, so the file write is attempted only after the
    // transfer's steps.
    EXPECT_EQ(sink.progressTo(kWindow), progressBelow(kProgressComplete));
    // An empty image is accepted elsewhere, so this firmware write fails only because of the file.
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(nullptr, 0, kWindow));
    EXPECT_EQ(hwi.lastError(), cantWrite);
    std::vector<int> lights(CZelkHWI::kLightValues, 1);
    EXPECT_FALSE(hwi.setKeyboardLightArea(lights.data()));
    EXPECT_EQ(hwi.lastError(), cantWrite);
    // A read of the directory fails with the "not a regular file" reason instead of the write
    // error.
    EXPECT_FALSE(hwi.readKeyDefinationFromDev(kWindow));
    EXPECT_EQ(hwi.lastError(), "the simulated keyboard's state file \"" + taken.string() + "\" is not a regular file");
}

// --- Version and firmware ------------------------------------------------------------------

TEST_F(CZelkHWITest, FirmwareImageIsRecordedAndMayCarryItsVersion)
{
    EXPECT_EQ(versionOf(hwi), u"VT87 V1.0.4");
    // A null version buffer is refused.
    EXPECT_FALSE(hwi.ReadKeyboardVersion(nullptr));

    // Holds no version marker, so the version stays the default.
    std::string untagged = "binary\x01\x02 image";
    std::vector<unsigned char> bytes(untagged.begin(), untagged.end());
    ASSERT_TRUE(hwi.WriteFirmwareToKeyboard(bytes.data(), bytes.size(), kWindow));
    // The record keeps the image's size and its CRC-32 as computed by FirmwareImage::crc32.
    const std::uint32_t crc = FirmwareImage::crc32(bytes.data(), bytes.size());
    // Zeroing the image after the call shows that the record doesn't depend on the caller's
    // buffer.
    std::fill(bytes.begin(), bytes.end(), 0);  // the caller frees its buffer as soon as the call returns
    EXPECT_EQ(keyboard.storedState().firmware, (FirmwareRecord{untagged.size(), crc}));
    EXPECT_EQ(versionOf(hwi), u"VT87 V1.0.4");

    // The version is the text after the marker; the bytes before the marker and after the text do
    // not become part of it.
    std::string tagged = std::string("\x7f\x00", 2) + "VT-FIRMWARE-VERSION:VT87 V2.0.1" + std::string("\0\xff", 2);
    ASSERT_TRUE(
        hwi.WriteFirmwareToKeyboard(reinterpret_cast<const unsigned char*>(tagged.data()), tagged.size(), kWindow));
    // Read through a restarted object, so the new version must have reached the state file.
    SimulatedDevice restartedKeyboard(dir / "keyboard.state");
    CZelkHWI& restarted = restartedKeyboard.device;
    EXPECT_EQ(versionOf(restarted), u"VT87 V2.0.1");
}

TEST_F(CZelkHWITest, EmptyFirmwareImageIsAccepted)
{
    const unsigned char zero = 0;
    // Size 0 is accepted with a real pointer and with null; both post full progress and record
    // size 0 with CRC 0.
    for (const unsigned char* bytes : {&zero, static_cast<const unsigned char*>(nullptr)}) {
        sink.clear();
        EXPECT_TRUE(hwi.WriteFirmwareToKeyboard(bytes, 0, kWindow));
        EXPECT_EQ(sink.progressTo(kWindow), fullProgress());
        EXPECT_EQ(keyboard.storedState().firmware, (FirmwareRecord{0, 0}));
    }
    // A null image with a nonzero size is refused.
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(nullptr, 1, kWindow));
}

// --- Progress ------------------------------------------------------------------------------

struct TransferCase {
    // Name shown on failures, and a callable that runs one transfer with the given window.
    const char* name;
    std::function<bool(CZelkHWI&, WindowHandle)> run;
};

// The three calls that post progress while they run.
const TransferCase kTransfers[] = {
    {"writeKeyConfigurationToDev", [](CZelkHWI& d, WindowHandle w) { return d.writeKeyConfigurationToDev(w); }},
    {"readKeyDefinationFromDev", [](CZelkHWI& d, WindowHandle w) { return d.readKeyDefinationFromDev(w); }},
    {"WriteFirmwareToKeyboard",
     [](CZelkHWI& d, WindowHandle w) {
         // A small image without a version marker, so it leaves the version unchanged.
         const unsigned char image[] = {1, 2, 3, 4};
         return d.WriteFirmwareToKeyboard(image, sizeof image, w);
     }},
};

// Each transfer posts full progress to its window; with window 0 it still succeeds but posts
// nothing at all.
TEST_F(CZelkHWITest, TransfersPostProgressToTheirWindowOnly)
{
    for (const TransferCase& transfer : kTransfers) {
        sink.clear();
        ASSERT_TRUE(transfer.run(hwi, kWindow)) << transfer.name;
        EXPECT_EQ(sink.progressTo(kWindow), fullProgress()) << transfer.name;
        // Every recorded message, not only the progress ones, must be a progress message to
        // kWindow with lParam 0.
        for (const RecordingSink::Message& m : sink.messages()) {
            EXPECT_EQ(m.window, kWindow) << transfer.name;
            EXPECT_EQ(m.message, kMsgProgress) << transfer.name;
            EXPECT_EQ(m.lParam, 0) << transfer.name;
        }

        sink.clear();
        ASSERT_TRUE(transfer.run(hwi, 0)) << transfer.name;
        EXPECT_TRUE(sink.messages().empty()) << transfer.name;
    }
}

// --- Injected faults -----------------------------------------------------------------------

// Gives the keyboard stored data, snapshots and a staged set that all differ, so that any call
// that has an effect changes something observeEffects() sees.
class CZelkHWIFaults : public CZelkHWITest {
protected:
    // Writes key 0/1 and reads it, sets lights 7 and reads them, then sets lights 9, so the stored
    // lights differ from the snapshot; restoreKeys then stores key 1/2 and stages key 0/3, so
    // stored keys, snapshot and staged set all differ.
    CZelkHWIFaults()
    {
        writeKeys(hwi, {{0, 1, {0, 1, 70}}});
        EXPECT_TRUE(hwi.readKeyDefinationFromDev(kWindow));
        setLights(hwi, 7);
        EXPECT_TRUE(hwi.readKeyLightFromDev());
        setLights(hwi, 9);
        restoreKeys();
        // Captures the stored state that expectNoEffect compares against.
        stored = keyboard.storedState();
    }

    // Stored keys and staged set as the constructor leaves them (expectNoEffect writes the
    // staged set to see it).
    void restoreKeys()
    {
        writeKeys(hwi, {{1, 2, {0, 1, 71}}});
        stage(hwi, {{0, 3, {0, 1, 72}}});
        // Drops the messages of these writes, since expectNoEffect requires that none were posted.
        sink.clear();
    }

    // Checks, with the keyboard working again, that nothing changed since the constructor. A
    // failed prepare is the one failure with an effect: it drops the staged set, so that a write
    // after it can't send stale keys.
    void expectNoEffect(const std::string& what, bool stagedDropped = false)
    {
        // Faults are cleared first so that the checking calls below work.
        keyboard.faults().clear();
        EXPECT_TRUE(sink.messages().empty()) << what;
        EXPECT_EQ(keyboard.storedState(), stored) << what;
        // The snapshot still holds key 0/1 and not key 1/2, so no read replaced it.
        EXPECT_EQ(keyOf(hwi, 0, 1, 3), (Array{0, 1, 70})) << what;
        EXPECT_EQ(keyOf(hwi, 1, 2, 2), (Array{0, 0})) << what;
        EXPECT_EQ(lightsOf(hwi), std::vector<int>(CZelkHWI::kLightValues, 7)) << what;
        // Window 0 keeps this write silent; it overwrites the stored keys, which is why the stored
        // state is checked before it and each test calls restoreKeys after.
        ASSERT_TRUE(hwi.writeKeyConfigurationToDev(0));
        KeyboardState::KeyArrays staged;
        // When prepare has failed, the staged set is empty and the write stores no keys.
        if (!stagedDropped) staged[0][3] = {0, 1, 72};
        EXPECT_EQ(keyboard.storedState().keys, staged) << what;
    }

    // Buffers a failing call must leave alone.
    struct Buffers {
        // The key buffer has kCapacity sentinels, the lights buffer has one sentinel per light,
        // and the version buffer is filled with '#'.
        Array key = Array(kCapacity, kSentinel);
        Array lights = Array(CZelkHWI::kLightValues, kSentinel);
        std::array<char16_t, CZelkHWI::kVersionChars> version = filledVersion();
        static std::array<char16_t, CZelkHWI::kVersionChars> filledVersion()
        {
            std::array<char16_t, CZelkHWI::kVersionChars> v;
            v.fill(u'#');
            return v;
        }
    };

    struct Call {
        DeviceCall call;
        const char* name;
        std::function<bool(CZelkHWI&, Buffers&)> invoke;
    };

    // One entry per DeviceCall, each with arguments that succeed while the keyboard is connected;
    // the data is static so the lambdas can point at it without captures.
    static const std::vector<Call>& everyCall()
    {
        static const Array key = {0, 1, 73};
        static const Array lights(CZelkHWI::kLightValues, 5);
        // A version-tagged image; sizeof includes the string's terminating null.
        static const unsigned char image[] = "VT-FIRMWARE-VERSION:Changed";
        static const std::vector<Call> calls = {
            {DeviceCall::CreateDev, "__createDev", [](CZelkHWI& d, Buffers&) { return d.__createDev(); }},
            {DeviceCall::DetectDevice, "DetectDevice", [](CZelkHWI& d, Buffers&) { return d.DetectDevice(); }},
            {DeviceCall::Prepare, "prepare", [](CZelkHWI& d, Buffers&) { return d.prepare(); }},
            {DeviceCall::SetKeyConfiguration, "setKeyConfiguration",
             [](CZelkHWI& d, Buffers&) { return d.setKeyConfiguration(0, 4, key.data(), 3); }},
            {DeviceCall::WriteKeyConfigurationToDev, "writeKeyConfigurationToDev",
             [](CZelkHWI& d, Buffers&) { return d.writeKeyConfigurationToDev(kWindow); }},
            {DeviceCall::ReadKeyDefinationFromDev, "readKeyDefinationFromDev",
             [](CZelkHWI& d, Buffers&) { return d.readKeyDefinationFromDev(kWindow); }},
            {DeviceCall::GetKeyConfiguration, "getKeyConfiguration",
             [](CZelkHWI& d, Buffers& b) { return d.getKeyConfiguration(0, 1, b.key.data(), kCapacity); }},
            {DeviceCall::SetKeyboardLightArea, "setKeyboardLightArea",
             [](CZelkHWI& d, Buffers&) { return d.setKeyboardLightArea(lights.data()); }},
            {DeviceCall::ReadKeyLightFromDev, "readKeyLightFromDev",
             [](CZelkHWI& d, Buffers&) { return d.readKeyLightFromDev(); }},
            {DeviceCall::GetKeyboardLightArea, "getKeyboardLightArea",
             [](CZelkHWI& d, Buffers& b) { return d.getKeyboardLightArea(b.lights.data()); }},
            {DeviceCall::ReadKeyboardVersion, "ReadKeyboardVersion",
             [](CZelkHWI& d, Buffers& b) { return d.ReadKeyboardVersion(b.version.data()); }},
            {DeviceCall::WriteFirmwareToKeyboard, "WriteFirmwareToKeyboard",
             [](CZelkHWI& d, Buffers&) { return d.WriteFirmwareToKeyboard(image, sizeof image, kWindow); }},
        };
        return calls;
    }

    // Compares against a freshly built Buffers; EXPECT_TRUE on the key buffer keeps a failure from
    // printing two 65536-value arrays.
    static void expectBuffersUntouched(const Buffers& buffers, const std::string& what)
    {
        const Buffers fresh;
        EXPECT_TRUE(buffers.key == fresh.key) << what;
        EXPECT_EQ(buffers.lights, fresh.lights) << what;
        EXPECT_EQ(buffers.version, fresh.version) << what;
    }

    // The stored state as the constructor leaves it.
    KeyboardState stored;
};

TEST_F(CZelkHWIFaults, EveryCallWorksWhileConnected)
{
    // Proves every table entry succeeds unfaulted, so the fault tests' failures come from the
    // faults alone.
    for (const Call& call : everyCall()) {
        Buffers buffers;
        EXPECT_TRUE(call.invoke(hwi, buffers)) << call.name;
    }
}

TEST_F(CZelkHWIFaults, NotConnectedFailsEveryCallWithoutEffect)
{
    // Every call fails; prepare is among them, so the staged set is expected to be dropped.
    keyboard.faults().setConnected(false);
    Buffers buffers;
    for (const Call& call : everyCall()) {
        EXPECT_FALSE(call.invoke(hwi, buffers)) << call.name;
        // DetectDevice fails like the others, but its error text is not checked.
        if (call.call != DeviceCall::DetectDevice) {
            EXPECT_EQ(hwi.lastError(), "the keyboard is not connected") << call.name;
        }
    }
    expectBuffersUntouched(buffers, "not connected");
    expectNoEffect("not connected", true);
}

TEST_F(CZelkHWIFaults, FailingCallFailsAloneAndWithoutEffect)
{
    for (const Call& call : everyCall()) {
        // Fails only this call; the fault stays until cleared, hence the second invocation.
        keyboard.faults().failCall(call.call);
        Buffers buffers;
        EXPECT_FALSE(call.invoke(hwi, buffers)) << call.name;
        EXPECT_FALSE(call.invoke(hwi, buffers)) << call.name << " fails until cleared";
        if (call.call != DeviceCall::DetectDevice) {
            EXPECT_EQ(hwi.lastError(), std::string(call.name) + " failed (simulated fault)");
        }
        // The other device queries still answer, so a fault in one call doesn't fail the rest.
        EXPECT_EQ(hwi.DetectDevice(), call.call != DeviceCall::DetectDevice) << call.name;
        EXPECT_EQ(hwi.__createDev(), call.call != DeviceCall::CreateDev) << call.name;
        expectBuffersUntouched(buffers, call.name);
        // Only a failing prepare drops the staged set.
        expectNoEffect(call.name, call.call == DeviceCall::Prepare);
        // Restores the keys that expectNoEffect's write replaced, ready for the next call.
        restoreKeys();
    }
}

TEST_F(CZelkHWIFaults, DisconnectDuringATransferKeepsWhatTheKeyboardHeld)
{
    for (const TransferCase& transfer : kTransfers) {
        // Unplugs the keyboard once a transfer reaches progress 60.
        keyboard.faults().disconnectDuringTransfer(60);
        EXPECT_FALSE(transfer.run(hwi, kWindow)) << transfer.name;
        EXPECT_EQ(hwi.lastError(), "the keyboard was unplugged during the transfer") << transfer.name;
        // Progress stops below 60, and the keyboard stays unplugged until expectNoEffect clears
        // the faults.
        EXPECT_EQ(sink.progressTo(kWindow), progressBelow(60)) << transfer.name;
        EXPECT_FALSE(hwi.DetectDevice()) << transfer.name << " leaves the keyboard unplugged";
        // Drops the partial progress, since expectNoEffect requires no messages; the stored state
        // must still match what the keyboard held before.
        sink.clear();
        expectNoEffect(transfer.name);
        restoreKeys();
    }
}

// --- Threads -------------------------------------------------------------------------------

TEST_F(CZelkHWITest, CallsFromTwoThreadsNeverOverlap)
{
    // Slow enough that overlapping transfers would interleave their progress messages.
    keyboard.setTimeScale(0.002);
    // Each thread posts to its own window, so interleaved transfers show in the recorded order.
    constexpr WindowHandle kKeysWindow = 1;
    constexpr WindowHandle kOtherWindow = 2;
    std::atomic<int> mismatches{0};

    std::thread keys([&] {
        for (int round = 0; round < 8; ++round) {
            // The round number in the array tells this round's keys from the ones before.
            const Array values = {0, 1, round};
            hwi.prepare();
            for (int key = 1; key <= 20; ++key) hwi.setKeyConfiguration(round % 2, key, values.data(), 3);
            hwi.writeKeyConfigurationToDev(kKeysWindow);
            hwi.readKeyDefinationFromDev(kKeysWindow);
            Array buffer(kCapacity, kSentinel);
            hwi.getKeyConfiguration(round % 2, 20, buffer.data(), kCapacity);
            // A mismatch means another call ran between this thread's write, read and get, and
            // changed the staged set or the snapshot.
            if (!std::equal(values.begin(), values.end(), buffer.begin())) ++mismatches;
        }
    });
    std::thread other([&] {
        for (int round = 0; round < 8; ++round) {
            std::vector<int> lights(CZelkHWI::kLightValues, round);
            hwi.setKeyboardLightArea(lights.data());
            hwi.readKeyLightFromDev();
            std::vector<int> back(CZelkHWI::kLightValues, kSentinel);
            hwi.getKeyboardLightArea(back.data());
            if (back != lights) ++mismatches;
            const unsigned char image[] = {1, 2, 3};
            // The image holds no marker, so the version checked next must stay the default.
            hwi.WriteFirmwareToKeyboard(image, sizeof image, kOtherWindow);
            std::array<char16_t, CZelkHWI::kVersionChars> version{};
            if (!hwi.ReadKeyboardVersion(version.data()) || std::u16string(version.data()) != u"VT87 V1.0.4")
                ++mismatches;
        }
    });
    keys.join();
    other.join();

    EXPECT_EQ(mismatches.load(), 0);
    const std::vector<RecordingSink::Message> messages = sink.messages();
    // 8 rounds of a key write and a key read plus 8 firmware writes make 24 transfers, each
    // posting full progress.
    ASSERT_EQ(messages.size(), 24 * fullProgress().size());
    // Apart from a completion value, every message must be followed by one to the same window, so
    // each transfer's messages are contiguous.
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) {
        if (messages[i].wParam != static_cast<std::uintptr_t>(kProgressComplete)) {
            ASSERT_EQ(messages[i + 1].window, messages[i].window) << "transfers interleaved at message " << i;
        }
    }
}

TEST_F(CZelkHWITest, CallStartedDuringATransferWaitsForIt)
{
    HoldingSink holding;
    // Replaces the global sink so that the write freezes at its first progress step.
    setMessageSink(&holding);
    std::thread transfer([&] { hwi.writeKeyConfigurationToDev(kWindow); });
    holding.waitUntilEntered();
    std::atomic<bool> versionRead{false};
    std::thread reader([&] {
        versionOf(hwi);
        versionRead = true;
    });
    // If the version read didn't wait for the frozen transfer, versionRead would be set by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(versionRead.load()) << "ran beside the transfer";
    holding.release();
    transfer.join();
    reader.join();
    EXPECT_TRUE(versionRead.load());
    // Puts the recording sink back for the rest of the fixture's life.
    setMessageSink(&sink);
}

// --- Transactions --------------------------------------------------------------------------

// Another keyboard object on the same state file stands for another process: they share
// nothing but the file and its lock.
class CZelkHWITransactions : public CZelkHWITest {
protected:
    // An array with every light set to value.
    static std::vector<int> lights(int value) { return std::vector<int>(CZelkHWI::kLightValues, value); }

    // A second object on the same state file, declared after the members it depends on.
    SimulatedDevice otherProcess{dir / "keyboard.state"};
    CZelkHWI& other = otherProcess.device;
};

TEST_F(CZelkHWITransactions, KeepOtherProcessesOutUntilTheyEnd)
{
    setLights(hwi, 1);
    // hwi holds the transaction, so the other object's write must wait.
    ASSERT_TRUE(hwi.beginTransaction());
    std::atomic<bool> written{false};
    std::thread writer([&] {
        const std::vector<int> values = lights(2);
        EXPECT_TRUE(other.setKeyboardLightArea(values.data()));
        written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(written.load()) << "wrote inside the other transaction";
    // The stored lights keep hwi's value until the transaction ends; after it ends, the waiting
    // write lands.
    EXPECT_EQ(keyboard.storedState().lights[0], 1);
    hwi.endTransaction();
    writer.join();
    EXPECT_EQ(keyboard.storedState().lights[0], 2);
}

TEST_F(CZelkHWITransactions, AnotherProcessGivesUpAfterItsPatience)
{
    writeKeys(hwi, {{0, 1, {0, 1, 70}}});
    setLights(hwi, 1);
    const KeyboardState before = keyboard.storedState();
    // The other object waits only 30 ms for the lock before giving up.
    otherProcess.driver.setLockPatience(std::chrono::milliseconds(30));
    {
        // The transaction lasts as long as this scope.
        const KeyboardTransaction hold(hwi);
        ASSERT_TRUE(hold.held());
        const std::vector<int> values = lights(2);
        const unsigned char image[] = "VT-FIRMWARE-VERSION:Other";
        const int array[] = {0, 1, 99};
        EXPECT_FALSE(other.setKeyboardLightArea(values.data()));
        EXPECT_EQ(other.lastError(), "the keyboard is busy with another transfer");
        EXPECT_FALSE(other.WriteFirmwareToKeyboard(image, sizeof image, kWindow));
        // prepare and setKeyConfiguration still succeed for the other object because they only
        // touch its staged set; the write that needs the file fails.
        EXPECT_TRUE(other.prepare());
        EXPECT_TRUE(other.setKeyConfiguration(0, 2, array, 3));
        EXPECT_FALSE(other.writeKeyConfigurationToDev(kWindow));
        EXPECT_FALSE(other.beginTransaction());
        EXPECT_EQ(other.lastError(), "the keyboard is busy with another transfer");
        // A lone read sees one whole state file and needs no lock.
        EXPECT_TRUE(other.readKeyDefinationFromDev(kWindow));
        EXPECT_EQ(keyOf(other, 0, 1, 3), (Array{0, 1, 70}));
        // None of the refused calls changed the stored state.
        EXPECT_EQ(keyboard.storedState(), before);
    }
    const std::vector<int> values = lights(3);
    // Once the transaction ends, the other object can write again.
    EXPECT_TRUE(other.setKeyboardLightArea(values.data())) << other.lastError();
}

TEST_F(CZelkHWITransactions, NestAndTheLockGoesWithTheOutermostEnd)
{
    // Zero patience makes the other object's beginTransaction fail at once while the lock is held.
    otherProcess.driver.setLockPatience(std::chrono::milliseconds(0));
    ASSERT_TRUE(hwi.beginTransaction());
    // A nested begin on the same object succeeds.
    ASSERT_TRUE(hwi.beginTransaction());
    writeKeys(hwi, {{0, 1, {0, 1, 70}}});  // calls inside take no second lock
    setLights(hwi, 4);
    // Ending the inner transaction keeps the lock.
    hwi.endTransaction();
    EXPECT_FALSE(other.beginTransaction()) << "still held by the outer transaction";
    hwi.endTransaction();
    ASSERT_TRUE(other.beginTransaction());
    other.endTransaction();
}

TEST_F(CZelkHWITransactions, HoldOffTheCallsOfOtherThreads)
{
    std::atomic<bool> begun{false};
    std::atomic<bool> versionRead{false};
    std::atomic<bool> release{false};
    // The transaction is held on a thread of its own until release is set.
    std::thread holder([&] {
        const KeyboardTransaction hold(hwi);
        begun = true;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(versionRead.load()) << "a call of another thread ran inside the transaction";
    });
    while (!begun.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::thread reader([&] {
        versionOf(hwi);
        versionRead = true;
    });
    // During this sleep the reader's version call must not run; the holder checks that before
    // ending its transaction.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release = true;
    holder.join();
    reader.join();
    EXPECT_TRUE(versionRead.load());
}

// --- Device changes ------------------------------------------------------------------------

TEST_F(CZelkHWITest, PlugAndUnplugArePostedToTheDeviceChangeWindowOnly)
{
    constexpr WindowHandle kMainWindow = 9;
    FaultInjector& faults = keyboard.faults();
    // Collects the wParam of each device-change message and checks that it went to kMainWindow.
    auto changes = [&] {
        std::vector<std::uintptr_t> seen;
        for (const RecordingSink::Message& m : sink.messages()) {
            if (m.message != kMsgDeviceChange) continue;
            EXPECT_EQ(m.window, kMainWindow);
            seen.push_back(m.wParam);
        }
        return seen;
    };

    // No window is set yet, so this unplugging and plugging post nothing.
    faults.setConnected(false);  // nobody asked to be told yet
    faults.setConnected(true);
    hwi.setDeviceChangeWindow(kMainWindow);
    faults.setConnected(true);                  // no change, no notice
    faults.failCall(DeviceCall::DetectDevice);  // a failing call is no unplugging
    // The first notice is this unplugging; the repeated one just below adds nothing.
    faults.setConnected(false);
    faults.setConnected(false);
    // Clearing the faults plugs the keyboard back in, which posts an arrival.
    faults.clear();
    // An unplugging in the middle of a transfer posts the second removal.
    faults.disconnectDuringTransfer(30);
    // Stages an empty set, so the write runs only to be cut off at progress 30.
    stage(hwi, {});
    EXPECT_FALSE(hwi.writeKeyConfigurationToDev(kWindow));
    EXPECT_FALSE(hwi.DetectDevice());
    faults.clear();
    // Window 0 stops the notices, so the last unplugging posts nothing.
    hwi.setDeviceChangeWindow(0);
    faults.setConnected(false);

    // The expected order: removal, arrival, removal in the transfer, arrival on clear.
    EXPECT_EQ(changes(), (std::vector<std::uintptr_t>{kDeviceRemoveComplete, kDeviceArrival, kDeviceRemoveComplete,
                                                      kDeviceArrival}));
}

TEST_F(CZelkHWITest, DetectDeviceAndDriverInfoAnswerWhileATransferHoldsTheLibrary)
{
    HoldingSink holding;
    setMessageSink(&holding);
    // The write freezes at its first progress step while still holding the library.
    std::thread transfer([&] { hwi.writeKeyConfigurationToDev(kWindow); });
    holding.waitUntilEntered();

    // Asked on a thread of its own, so a query that waits for the library fails the test
    // instead of hanging it.
    auto answersAtOnce = [&](auto ask) {
        // std::launch::async runs the query on a new thread.
        auto answer = std::async(std::launch::async, ask);
        const bool ready = answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
        // On a timeout the transfer is released, so that get() below and the joins can finish.
        if (!ready) holding.release();
        EXPECT_TRUE(ready) << "waited for the transfer";
        return answer.get();
    };
    EXPECT_TRUE(answersAtOnce([&] { return hwi.DetectDevice(); }));
    keyboard.faults().setConnected(false);
    EXPECT_FALSE(answersAtOnce([&] { return hwi.DetectDevice(); }));
    // While unplugged, the driver info still gives the state file path and says why the keyboard
    // can't be reached.
    const KeyboardDriverInfo unplugged = answersAtOnce([&] { return hwi.driverInfo(); });
    EXPECT_EQ(unplugged.path, (dir / "keyboard.state").string());
    EXPECT_EQ(unplugged.unreachable, "the keyboard is not connected");

    // Lets the frozen write finish and joins it before the sink is restored.
    holding.release();
    transfer.join();
    setMessageSink(&sink);
}

}  // namespace
