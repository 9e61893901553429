/*
 * Reads edit text through DecimalText and clamps the value to optional bounds.
 */
#include "keyrecording/NumberText.h"

#include "profile/DecimalText.h"

int NumberText::read(std::u16string_view text) { return DecimalText::read(text); }

NumberText::Bounded NumberText::bound(int value, const Bounds& bounds)
{
    // The maximum is tested first; with bounds {1, 255}, 300 gives {255, true}.
    if (bounds.maximum && value > *bounds.maximum) return {*bounds.maximum, true};
    if (bounds.minimum && value < *bounds.minimum) return {*bounds.minimum, true};
    return {value, false};
}
