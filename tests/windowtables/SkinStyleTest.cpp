/*
 * For each of the six windows, SkinStyle::of must return that window's own style, and each of its
 * four image ids that is not zero must be one of SkinImages::kBitmapIds.
 */
#include "windowtables/SkinStyle.h"

#include "windowtables/SkinImages.h"

#include <gtest/gtest.h>

#include <algorithm>

class SkinStyleTest : public ::testing::TestWithParam<SkinWindow> {};

TEST_P(SkinStyleTest, EachWindowFindsItsOwnStyleAndItsImagesAreSharedBitmaps)
{
    const SkinStyle& style = SkinStyle::of(GetParam());
    EXPECT_EQ(style.window, GetParam());
    const auto& ids = SkinImages::kBitmapIds;
    for (int image : {style.backgroundImage, style.hoverImage, style.checkedImage, style.disabledImage}) {
        // Zero means the style has no such image, so it is not looked up.
        if (image != 0) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), image), ids.end()) << image;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllWindows, SkinStyleTest,
                         ::testing::Values(SkinWindow::MainWindow, SkinWindow::Progress, SkinWindow::KeyMapSettings,
                                           SkinWindow::BkLightSettings, SkinWindow::BkLightMultiSelect,
                                           SkinWindow::FirmwareUpdate));
