/*
 * Makes and later removes a per-test folder, and reads or writes whole files as raw bytes.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

TempDir::TempDir()
{
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable buffer; on
    // failure path_ stays empty.
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "vornictamsk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code form keeps remove_all from throwing in the destructor; leftovers are simply
    // left.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened reads as an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    // Any existing content is truncated; a file that can't be opened is silently not written.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
