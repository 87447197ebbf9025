// Quality values: presets, rounding of sample and cascade counts, the names the debug page shows.
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"

using namespace engine;

namespace {

// The settings are static and outlive a test, so the fixture puts level 3 back afterwards, even
// when an assertion has ended the test early.
struct QualitySettingsTest : ::testing::Test {
    void TearDown() override { QualitySettings::SetQualityLevel(3); }
};

TEST_F(QualitySettingsTest, SampleAndCascadeCountsRoundDownToSupportedValues) {
    // Pairs of a given count and the one stored: 7 falls to 4, anything below 2 turns the feature
    // off, and 16 stops at 8.
    const std::pair<int, int> aa[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {16, 8}};
    for (auto [in, out] : aa) {
        QualitySettings::SetAntiAliasing(in);
        EXPECT_EQ(QualitySettings::antiAliasing(), out) << in;
    }
    // Unlike the sample count, this one never drops below 1, so 0 becomes 1.
    const std::pair<int, int> cascades[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}};
    for (auto [in, out] : cascades) {
        QualitySettings::SetShadowCascades(in);
        EXPECT_EQ(QualitySettings::shadowCascades(), out) << in;
    }
    QualitySettings::SetVSyncCount(9);
    // The count is clamped to 0 through 4 rather than rounded to a list, so 9 gives 4 and -2 gives
    // 0.
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    QualitySettings::SetVSyncCount(-2);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    // A texture limit outside the usual list is kept: the debug page cycles it back.
    QualitySettings::SetMasterTextureLimit(5);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 5);
    // A negative distance is stored as 0.
    QualitySettings::SetShadowDistance(-3);
    EXPECT_EQ(QualitySettings::shadowDistance(), 0.0f);
}

TEST_F(QualitySettingsTest, LevelsPresetEveryValueAndClampTheIndex) {
    const auto& names = QualitySettings::names();
    // Six levels make 5 the highest index, which is what 99 has to clamp to below.
    ASSERT_EQ(names.size(), 6u);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::VeryHigh);
    // Map sizes are in texels per side and depend only on the value passed, not on the current
    // level.
    EXPECT_EQ(QualitySettings::ShadowMapSize(ShadowResolution::VeryHigh), 4096);
    EXPECT_EQ(QualitySettings::ShadowMapSize(ShadowResolution::Low), 512);
    QualitySettings::SetQualityLevel(-4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(QualitySettingsTest, EnumeratorsCycleByNumberAndHaveTheirNames) {
    // The debug page steps enumerators by number modulo their count.
    EXPECT_STREQ(QualitySettings::Name(static_cast<ShadowQuality>((2 + 1) % 3)), "Disable");
    // Name returns a C string, so these checks compare the text and not the pointers.
    EXPECT_STREQ(QualitySettings::Name(AnisotropicFiltering::ForceEnable), "ForceEnable");
    EXPECT_STREQ(QualitySettings::Name(ShadowQuality::HardOnly), "HardOnly");
    EXPECT_STREQ(QualitySettings::Name(ShadowResolution::VeryHigh), "VeryHigh");
    EXPECT_STREQ(QualitySettings::Name(ShadowmaskMode::DistanceShadowmask), "DistanceShadowmask");
    EXPECT_STREQ(QualitySettings::Name(ShadowProjection::CloseFit), "CloseFit");
    // 7 lies outside the three enumerators, as a bad number from a cast would.
    QualitySettings::SetShadows(static_cast<ShadowQuality>(7));
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable) << "an unknown value is not stored";
}

}  // namespace
