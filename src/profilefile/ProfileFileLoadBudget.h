#pragma once

#include <cstddef>
#include <cstdint>

// The memory a profile load may take, in proportion to the file: a file the program wrote
// needs far less, while a hand-made one can pack elements or lines much denser than any
// profile and would otherwise take many times its size. The budget goes first to the text
// (two bytes a character, at most one character a byte of the file), then to the index of its
// elements, then to the lines of the lists read from them. Small files always get the floor,
// so no file the program could write is ever refused for it.
class ProfileFileLoadBudget {
public:
    static constexpr std::int64_t kFloorBytes = std::int64_t{16} << 20;
    // 3.8 times the file's size, in tenths.
    static constexpr std::int64_t kTenthsPerFileByte = 38;

    // A size beyond TextFile::kMaxReadBytes is never read, so the product can't overflow.
    explicit ProfileFileLoadBudget(std::int64_t fileBytes);

    std::int64_t bytes() const { return bytes_; }
    // The elements the index may hold beside the text of the whole file.
    std::int32_t elementLimit() const;
    // The lines the lists may have beside a text of `textUnits` characters and an index that
    // takes `indexBytes` (XmlElementIndex::bytesInUse); never more than
    // ActionListReader::kMaxLinesPerLoad.
    std::size_t lineBudget(std::size_t textUnits, std::int64_t indexBytes) const;

private:
    std::int64_t fileBytes_;
    std::int64_t bytes_;
};
