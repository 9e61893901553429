/*
 * Appends each key's array, cut to its decoded extent, onto one flat vector, recording its offset
 * and length.
 */
#include "profile/FetchedKeyArrays.h"

#include "profile/KeyTransferArray.h"

void FetchedKeyArrays::add(const int* buffer, int count)
{
    const int kept = KeyTransferArray::extent(buffer, count);
    spans_.push_back({elements_.size(), kept});
    elements_.insert(elements_.end(), buffer, buffer + kept);
}
