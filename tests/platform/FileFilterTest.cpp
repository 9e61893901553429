/*
 * Checks toQtNameFilters, which turns a "name|patterns|...||" string into Qt name filters of the
 * form "name (patterns)". Any parenthesis already in the name is rebuilt from the patterns, ";"
 * becomes a space, and "*.*" becomes "*".
 */
#include "platform/FileFilter.h"

#include <gtest/gtest.h>

namespace {
struct FilterCase {
    const char* name;
    const char* pipeForm;
    QStringList qtForm;
};
// PrintTo lets gtest show each case by its name instead of as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, ConvertsToQtNameFilters)
{
    EXPECT_EQ(toQtNameFilters(QString::fromUtf8(GetParam().pipeForm)), GetParam().qtForm);
}

// Parsing stops at "||" or at a pair with no name or no patterns. A missing "||" at the end still
// keeps the last complete pair.
INSTANTIATE_TEST_SUITE_P(
    PipeForms, FileFilterTest,
    ::testing::Values(FilterCase{"profiles", "pro(*.pro)|*.pro|All Files(*.*)|*.*||", {"pro (*.pro)", "All Files (*)"}},
                      FilterCase{"empty", "", {}},
                      FilterCase{"two_patterns", "Images|*.png;*.bmp||", {"Images (*.png *.bmp)"}},
                      FilterCase{"unterminated", "Firmware (*.bin)|*.bin", {"Firmware (*.bin)"}},
                      FilterCase{"name_without_patterns", "Nothing|", {}},
                      FilterCase{"starts_with_end", "|*.pro||", {}},
                      FilterCase{"stops_at_end", "pro|*.pro||Ignored|*.x||", {"pro (*.pro)"}}));
