#pragma once

#include <filesystem>
#include <string>

// A fresh folder for one test under gtest's temporary folder (TEST_TMPDIR, else /tmp), removed
// with everything in it when the test ends. The one temporary folder of the tests; it needs no
// Qt, so core tests and window tests share it (a window test passes path() where Qt wants it).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when no folder could be made; a test that uses it then fails on its first file.
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);
