/*
 * Stores a document's element records in segments of 65536, reached through operator[] by
 * splitting the index into a segment number and an offset. clear resets the index, and allocate
 * hands out indexes, calling allocateGrowing to grow by about half when full. grow reallocates
 * only a short last segment and appends segments after it, so records in whole segments keep their
 * addresses. Tag lengths too long for the packed field are kept in longTags_, which
 * setLongTagLengths maintains.
 */
#include "xml/XmlElementIndex.h"

#include "xml/HugePages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// 32-byte records times 65536 make one whole segment exactly one huge page.
static_assert(sizeof(XmlElementRecord) * XmlElementIndex::kSegmentSize == HugePages::kSize);

void XmlElementIndex::clear(std::int32_t capacity, std::int32_t growthCap)
{
    // Capacity is at least 1 so that record 0 exists, and it never exceeds the growth cap.
    growthCap_ = std::clamp<std::int32_t>(growthCap, 1, kMaxCapacity);
    capacity = std::clamp<std::int32_t>(capacity, 1, growthCap_);
    // A small document must not keep the memory of a large one it replaced.
    if (capacity_ > capacity + capacity / 2 + kSegmentSize || capacity_ == 0) {
        segments_.clear();
        capacity_ = 0;
        lastSegmentLength_ = 0;
    }
    grow(capacity);
    longTags_.clear();
    // Index 0 is reserved for the document record, reset just after.
    nextFree_ = 1;
    (*this)[0] = XmlElementRecord{};
}

void XmlElementIndex::reserve(std::int32_t capacity) { grow(std::min(capacity, kMaxCapacity)); }

std::int32_t XmlElementIndex::allocateGrowing()
{
    // Growth by half plus one, so 8 becomes 13. The comparison saturates at kMaxCapacity instead
    // of overflowing.
    std::int32_t capacity = capacity_ < kMaxCapacity - capacity_ / 2 ? capacity_ + capacity_ / 2 + 1 : kMaxCapacity;
    // Below the cap, growth stops at the cap. Once the cap is reached, growth goes on by half.
    if (capacity_ < growthCap_) capacity = std::min(capacity, growthCap_);
    grow(capacity);
    return nextFree_++;
}

std::int32_t XmlElementIndex::segmentLength(std::size_t segment, std::int32_t capacity) const
{
    const std::int64_t first = static_cast<std::int64_t>(segment) << kSegmentBits;
    // The first segment is only as long as needed, so a small document holds few records.
    if (segment == 0) return static_cast<std::int32_t>(std::min<std::int64_t>(kSegmentSize, capacity - first));
    // Up to the cap exactly when it ends inside this segment: no memory is taken beyond it.
    if (capacity <= growthCap_ && growthCap_ - first < kSegmentSize)
        return static_cast<std::int32_t>(growthCap_ - first);
    return kSegmentSize;
}

void XmlElementIndex::grow(std::int32_t capacity)
{
    if (capacity <= capacity_) return;
    // Only a last segment made shorter than whole is ever replaced; whole ones stay where they are.
    if (!segments_.empty()) {
        const std::size_t last = segments_.size() - 1;
        const std::int32_t wants = segmentLength(last, capacity);
        // Copies only the lastSegmentLength_ records in use into a longer block. Huge pages are
        // never asked for segment 0.
        if (wants > lastSegmentLength_) {
            Segment bigger = newSegment(wants, last != 0);
            std::memcpy(bigger.get(), segments_[last].get(),
                        sizeof(XmlElementRecord) * static_cast<std::size_t>(lastSegmentLength_));
            segments_[last] = std::move(bigger);
            lastSegmentLength_ = wants;
        }
    }
    while ((static_cast<std::int64_t>(segments_.size()) << kSegmentBits) < capacity) {
        const std::int32_t length = segmentLength(segments_.size(), capacity);
        segments_.push_back(newSegment(length, !segments_.empty()));
        lastSegmentLength_ = length;
    }
    // Appended whole segments can give more room than requested: a request for 70,000 with no cap
    // yields 131,072.
    capacity_ = std::max(
        capacity,
        static_cast<std::int32_t>(std::min<std::int64_t>(
            kMaxCapacity, ((static_cast<std::int64_t>(segments_.size()) - 1) << kSegmentBits) + lastSegmentLength_)));
}

std::int64_t XmlElementIndex::bytesInUse() const
{
    constexpr auto kRecord = static_cast<std::int64_t>(sizeof(XmlElementRecord));
    // In the first segment, only the records handed out count, record 0 included.
    if (nextFree_ <= kSegmentSize) return nextFree_ * kRecord;
    const std::size_t used = static_cast<std::size_t>(nextFree_ - 1) >> kSegmentBits;  // the last segment used
    // Past the first segment, every used segment counts whole, because a huge page is backed in
    // full.
    const std::int64_t last = used + 1 == segments_.size() ? lastSegmentLength_ : kSegmentSize;
    return (static_cast<std::int64_t>(used) * kSegmentSize + last) * kRecord;
}

XmlElementIndex::Segment XmlElementIndex::newSegment(std::int32_t records, bool hugePages)
{
    const std::size_t bytes = sizeof(XmlElementRecord) * static_cast<std::size_t>(records);
    // aligned_alloc is used only when the size is exactly one huge page, which meets its
    // size-multiple rule.
    const bool onHugePage = hugePages && records == kSegmentSize;
    void* memory = onHugePage ? std::aligned_alloc(HugePages::kSize, bytes) : std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    if (onHugePage) HugePages::prefer(memory, bytes);
    return Segment(static_cast<XmlElementRecord*>(memory));
}

// free releases blocks from both malloc and aligned_alloc.
void XmlElementIndex::SegmentDeleter::operator()(XmlElementRecord* records) const { std::free(records); }

void XmlElementIndex::setLongTagLengths(std::int32_t i, std::int32_t startTag, std::int32_t endTag)
{
    // A field at its maximum marks a length kept in longTags_. Example: a start tag of 5,000,000
    // stores 4,194,303 and keeps the real value aside.
    const bool longStart = startTag >= kMaxStartTagField;
    const bool longEnd = endTag >= kMaxEndTagField;
    if (longStart || longEnd)
        longTags_[i] = {startTag, endTag};
    else
        longTags_.erase(i);
    const auto startField = static_cast<std::uint32_t>(longStart ? kMaxStartTagField : startTag);
    const auto endField = static_cast<std::uint32_t>(longEnd ? kMaxEndTagField : endTag);
    (*this)[i].tagLengths = static_cast<std::int32_t>(startField | (endField << 22));
}
