#pragma once

#include <cstddef>
#include <vector>

// The arrays of a key read, kept one after another until every key has arrived, so the read can
// fail without having touched the profile. Of each array only what its decode reads is kept
// (KeyTransferArray::extent), not the whole transfer buffer.
class FetchedKeyArrays {
public:
    void add(const int* buffer, int count);

    std::size_t size() const { return spans_.size(); }
    const int* data(std::size_t array) const { return elements_.data() + spans_[array].offset; }
    int count(std::size_t array) const { return spans_[array].count; }

private:
    struct Span {
        std::size_t offset = 0;
        int count = 0;
    };

    std::vector<int> elements_;
    std::vector<Span> spans_;
};
