#include "xml/HugePages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<std::uintptr_t, std::uintptr_t>;
constexpr std::uintptr_t kBlock = HugePages::kSize;

// A private anonymous mapping of whole huge-page blocks, starting on a block boundary, so the
// system's view of it (one region in /proc/self/smaps) belongs to this test alone.
class BlockMapping {
public:
    explicit BlockMapping(std::size_t blocks) : blocks_(blocks)
    {
        length_ = (blocks + 1) * kBlock;
        raw_ = ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw_ == MAP_FAILED) raw_ = nullptr;
    }
    ~BlockMapping()
    {
        if (raw_ != nullptr) ::munmap(raw_, length_);
    }
    BlockMapping(const BlockMapping&) = delete;
    BlockMapping& operator=(const BlockMapping&) = delete;

    unsigned char* start() const
    {
        return reinterpret_cast<unsigned char*>((reinterpret_cast<std::uintptr_t>(raw_) + kBlock - 1) & ~(kBlock - 1));
    }
    Range range() const
    {
        const auto begin = reinterpret_cast<std::uintptr_t>(start());
        return {begin, begin + blocks_ * kBlock};
    }
    bool ok() const { return raw_ != nullptr; }

private:
    std::size_t blocks_;
    std::size_t length_ = 0;
    void* raw_ = nullptr;
};

// The parts of [range) the system marks as asking for huge pages (VmFlags "hg").
std::vector<Range> advisedWithin(Range range)
{
    std::vector<Range> advised;
    std::ifstream smaps("/proc/self/smaps");
    Range region{0, 0};
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "VmFlags:") {
            for (std::string flag; words >> flag;)
                if (flag == "hg" && region.first < range.second && region.second > range.first)
                    advised.emplace_back(std::max(region.first, range.first), std::min(region.second, range.second));
        } else if (const std::size_t dash = first.find('-'); dash != std::string::npos && first.back() != ':') {
            region = {std::stoull(first.substr(0, dash), nullptr, 16),
                      std::stoull(first.substr(dash + 1), nullptr, 16)};
        }
    }
    return advised;
}

bool systemTakesHugePageAdvice() { return std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"); }

// The advice covers exactly the whole blocks inside the range given: never memory beside it, which
// may belong to another allocation, and nothing for a range that holds no whole block.
TEST(HugePages, AdviceCoversTheWholeBlocksInsideTheRangeOnly)
{
    if (!systemTakesHugePageAdvice()) GTEST_SKIP() << "this system has no transparent huge pages";
    struct Case {
        const char* name;
        std::uintptr_t offset;  // from the first block's start
        std::uintptr_t bytes;
        Range blocks;  // advised, in blocks from the first
    };
    const Case cases[] = {
        {"three whole blocks", 0, 3 * kBlock, {0, 3}},
        {"starting one byte in", 1, 3 * kBlock, {1, 3}},
        {"ending one byte short", 0, 3 * kBlock - 1, {0, 2}},
        {"half a block in, three blocks long", kBlock / 2, 3 * kBlock, {1, 3}},
        {"less than a block", 1, 100, {0, 0}},
        {"a block's worth across a boundary", kBlock / 2, kBlock, {0, 0}},
        {"nothing", 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockMapping mapping(5);
        ASSERT_TRUE(mapping.ok());
        HugePages::prefer(mapping.start() + c.offset, c.bytes);
        const auto base = mapping.range().first;
        const std::vector<Range> expected =
            c.blocks.first == c.blocks.second
                ? std::vector<Range>{}
                : std::vector<Range>{{base + c.blocks.first * kBlock, base + c.blocks.second * kBlock}};
        EXPECT_EQ(advisedWithin(mapping.range()), expected);
    }
}

// A range that would wrap past the top of the address space advises nothing, and the memory the
// advice covered keeps its contents.
TEST(HugePages, AdviceLeavesMemoryAsItWas)
{
    BlockMapping mapping(4);
    ASSERT_TRUE(mapping.ok());
    unsigned char* const buffer = mapping.start();
    const std::size_t bytes = 3 * kBlock + 12345;
    for (std::size_t i = 0; i < bytes; ++i) buffer[i] = static_cast<unsigned char>(i * 7);
    HugePages::prefer(reinterpret_cast<const void*>(UINTPTR_MAX - 10), 1000);
    EXPECT_EQ(advisedWithin(mapping.range()), std::vector<Range>{});
    HugePages::prefer(buffer + 1, bytes);
    for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(buffer[i], static_cast<unsigned char>(i * 7)) << i;
}

}  // namespace
