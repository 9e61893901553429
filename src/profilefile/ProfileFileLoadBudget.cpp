/*
 * Splits the load's memory budget in the order the load spends it: the constructor sizes it from
 * the file, elementLimit keeps room for the whole file's text, and lineBudget gives the lists what
 * the text and index actually left. A 1 MiB file gets 3.8 MiB by the ratio, so it gets the 16 MiB
 * floor; a 10 MiB file gets 38 MiB.
 */
#include "profilefile/ProfileFileLoadBudget.h"

#include "profilefile/ActionListReader.h"
#include "profilefile/LineBudget.h"
#include "xml/XmlElementIndex.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kTextUnitBytes = sizeof(char16_t);
constexpr std::int64_t kElementBytes = sizeof(XmlElementRecord);
constexpr auto kLineBytes = static_cast<std::int64_t>(LineBudget::kLineBytes);

}  // namespace

ProfileFileLoadBudget::ProfileFileLoadBudget(std::int64_t fileBytes)
    : fileBytes_(std::max<std::int64_t>(fileBytes, 0)),
      bytes_(std::max(kFloorBytes, fileBytes_ * kTenthsPerFileByte / 10))
{
}

std::int32_t ProfileFileLoadBudget::elementLimit() const
{
    // The text may take up to two bytes per file byte; when that alone exceeds the budget, no
    // element is allowed.
    const std::int64_t left = std::max<std::int64_t>(bytes_ - fileBytes_ * kTextUnitBytes, 0);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(left / kElementBytes, std::numeric_limits<std::int32_t>::max()));
}

std::size_t ProfileFileLoadBudget::lineBudget(std::size_t textUnits, std::int64_t indexBytes) const
{
    const std::int64_t left =
        bytes_ - static_cast<std::int64_t>(textUnits) * kTextUnitBytes - std::max<std::int64_t>(indexBytes, 0);
    // Text and index already used the whole budget: the lists get no lines.
    if (left <= 0) return 0;
    return static_cast<std::size_t>(std::min<std::int64_t>(left / kLineBytes, ActionListReader::kMaxLinesPerLoad));
}
