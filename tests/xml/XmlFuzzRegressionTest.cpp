/*
 * Replays each stored input from the fuzz_settext test-data folder through the shared fuzz
 * scenario and expects an empty message, naming the file when one fails. The final count keeps an
 * empty folder from passing unnoticed.
 */
#include "tests/xml/XmlFuzzScenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Every input the SetText fuzz target ever failed on, replayed through the same checks.
TEST(XmlFuzzRegression, InputsThatOnceFailedPassNow)
{
    const std::filesystem::path folder = std::filesystem::path(VT_SHARED_TEST_DATA) / "fuzz_settext";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        // Read as binary so every byte reaches the scenario unchanged.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(XmlFuzzScenario::run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path().filename();
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
