// The frame-timing chart: entries, their values and texts, smoothing, the
// maximum and how the chart grows.
#include <gtest/gtest.h>

#include "engine/log/Format.h"
#include "engine/render/Primitives.h"
#include "engine/text/FrameChart.h"
#include "engine/text/FontCache.h"
#include "tests/engine/text/TextFixtures.h"

using namespace tarn::test;

namespace {
// The chart as the level sets it up.
FrameChart LevelChart() {
    // The level's settings: a height of 64 is the base the growth test measures from, and
    // smoothing makes SetValue average each new value with the previous one.
    FrameChart chart;
    chart.fontSize = 5;
    chart.width = 64.0f;
    chart.height = 64.0f;
    chart.smoothing = true;
    return chart;
}

// The default flags of TextEngine start the screen, so chart texts can make textures here; the
// plain TEST cases run with no engine, and their texts do not work but still keep their strings.
class ChartTexts : public TextEngine {};
}  // namespace

TEST(FrameChart, StartsEmpty) {
    FrameChart chart;
    EXPECT_EQ(chart.nextId, 0);
    EXPECT_TRUE(chart.entries.empty());
    EXPECT_FALSE(chart.maximumText.IsWorking());
    // A default entry is opaque black, is named "<noname>" and is not set, and SetValue refuses an
    // entry that is not set.
    const FrameChart::Entry entry;
    EXPECT_EQ(entry.color, 0xFF000000u);
    EXPECT_EQ(entry.name, "<noname>");
    EXPECT_FALSE(entry.set);
}

TEST(FrameChart, HeightGrowsOnlyPastItsRows) {
    FrameChart chart = LevelChart();
    // Ids come from nextId in order, so the loop index is also the id each AddEntry must return,
    // and entries 0 to 6 leave the height at 64.
    for (int id = 0; id <= 6; ++id) {
        EXPECT_EQ(chart.AddEntry("stage" + std::to_string(id), 0xFF0000FFu, 1.0f), id);
        EXPECT_FLOAT_EQ(chart.height, 64.0f) << id;
    }
    // 9 × 7 + 5.
    EXPECT_EQ(chart.AddEntry("stage7", 0xFF0000FFu, 1.0f), 7);
    // The eighth entry is the first that no longer fits the height of 64, so the height grows to
    // 68 as derived above.
    EXPECT_FLOAT_EQ(chart.height, 68.0f);
    EXPECT_EQ(chart.nextId, 8);
    EXPECT_EQ(chart.entries.size(), 8u);
}

TEST(FrameChart, SmoothingAveragesWithThePreviousValue) {
    FrameChart chart = LevelChart();
    // The entry starts at 0, so with smoothing the first value is (0 + 10) / 2 = 5 and the next is
    // (5 + 20) / 2 = 12.5.
    const int id = chart.AddEntry("draw", 0xFFFF0000u, 0.0f);
    ASSERT_TRUE(chart.SetValue(id, 10.0f));
    EXPECT_FLOAT_EQ(chart.entries.at(id).value, 5.0f);
    ASSERT_TRUE(chart.SetValue(id, 20.0f));
    EXPECT_FLOAT_EQ(chart.entries.at(id).value, 12.5f);
    // The value text is written with two decimals.
    EXPECT_EQ(chart.entries.at(id).valueText.GetText(), "12.50");

    // With smoothing off, the next value is stored exactly as given.
    chart.smoothing = false;
    ASSERT_TRUE(chart.SetValue(id, 3.0f));
    EXPECT_FLOAT_EQ(chart.entries.at(id).value, 3.0f);
}

TEST(FrameChart, UnknownIdsChangeNothing) {
    FrameChart chart = LevelChart();
    const int id = chart.AddEntry("map", 0xFF00FF00u, 4.0f);
    // Id + 1 was never added and -1 is never handed out, so both calls return false and leave the
    // value and the maximum as they were.
    EXPECT_FALSE(chart.SetValue(id + 1, 9.0f));
    EXPECT_FALSE(chart.SetValue(-1, 9.0f));
    EXPECT_FLOAT_EQ(chart.entries.at(id).value, 4.0f);
    EXPECT_FLOAT_EQ(chart.maximum, 4.0f);
    // An entry that was never named is not set.
    chart.entries[50] = FrameChart::Entry();
    // The id exists, but SetValue also checks the entry's set flag, so the default entry is
    // refused and its value stays 0.
    EXPECT_FALSE(chart.SetValue(50, 9.0f));
    EXPECT_FLOAT_EQ(chart.entries.at(50).value, 0.0f);
}

TEST(FrameChart, MaximumIsTheLargestValueNeverBelowZero) {
    FrameChart chart;
    chart.AddEntry("a", 0xFF000000u, 3.5f);
    chart.AddEntry("b", 0xFF000000u, 12.25f);
    chart.AddEntry("c", 0xFF000000u, 7.0f);
    EXPECT_FLOAT_EQ(chart.maximum, 12.25f);
    EXPECT_EQ(chart.maximumText.GetText(), "12.25");
    // Lowering b below c shows that the maximum is worked out again over all entries and can fall,
    // here from 12.25 to 7.
    chart.SetValue(1, 1.0f);
    EXPECT_FLOAT_EQ(chart.maximum, 7.0f);
    EXPECT_EQ(chart.maximumText.GetText(), "7.00");

    // When the only value is negative, the maximum is held at 0, while the entry's own text still
    // shows -2.00.
    FrameChart negative;
    negative.AddEntry("late", 0xFF000000u, -2.0f);
    EXPECT_FLOAT_EQ(negative.maximum, 0.0f);
    EXPECT_EQ(negative.maximumText.GetText(), "0.00");
    EXPECT_EQ(negative.entries.at(0).valueText.GetText(), "-2.00");
}

TEST_F(ChartTexts, EntriesCarryTheirNameAndValueAsTexts) {
    FrameChart chart = LevelChart();
    // The name text takes r, g and b from the packed colour, and the checks below read them back
    // as 10, 200 and 30.
    const uint32_t color = FormatRGBA(10, 200, 30, 255);
    const int id = chart.AddEntry("render", color, 2.5f);
    const FrameChart::Entry& entry = chart.entries.at(id);
    EXPECT_EQ(entry.id, id);
    EXPECT_TRUE(entry.set);
    EXPECT_EQ(entry.name, "render");
    EXPECT_EQ(entry.color, color);

    EXPECT_TRUE(entry.nameText.IsWorking());
    EXPECT_EQ(entry.nameText.GetText(), "render");
    // The name text is size 12 even though the chart's fontSize is 5.
    EXPECT_EQ(entry.nameText.size, 12);
    EXPECT_EQ(entry.nameText.color.r, 10);
    EXPECT_EQ(entry.nameText.color.g, 200);
    EXPECT_EQ(entry.nameText.color.b, 30);
    ASSERT_TRUE(entry.nameText.texture);

    EXPECT_TRUE(entry.valueText.IsWorking());
    EXPECT_EQ(entry.valueText.GetText(), Format("%.2f", 2.5f));
    // The value text is turned 90 degrees and drawn in grey (100, 100, 100), whatever the entry's
    // colour.
    EXPECT_FLOAT_EQ(entry.valueText.rotation, 90.0f);
    EXPECT_EQ(entry.valueText.color.r, 100);
    EXPECT_EQ(entry.valueText.color.g, 100);
    EXPECT_EQ(entry.valueText.color.b, 100);
    ASSERT_TRUE(entry.valueText.texture);
    EXPECT_GT(entry.valueText.width, 0.0f);

    // Every text of the chart uses the default font at size 12.
    EXPECT_EQ(GetFontCache().size(), 1u);
    // The name and value texts share one cached font under the key for the default font at 12.
    EXPECT_EQ(GetFontCache().count(FontCacheKey(kDefaultFont, 12)), 1u);
    // The maximum text has no font of its own and stays blank.
    EXPECT_FALSE(chart.maximumText.IsWorking());
    EXPECT_FALSE(chart.maximumText.texture);
}

TEST_F(ChartTexts, ANewValueRendersTheValueTextAgain) {
    FrameChart chart = LevelChart();
    const int id = chart.AddEntry("update", 0xFFFFFFFFu, 1.0f);
    // Smoothing is turned off below so that 1234.5 is stored as given rather than averaged to
    // 617.75; "1234.50" is longer than "1.00", so the remade texture is wider.
    const float before = chart.entries.at(id).valueText.width;
    chart.smoothing = false;
    ASSERT_TRUE(chart.SetValue(id, 1234.5f));
    const FrameChart::Entry& entry = chart.entries.at(id);
    EXPECT_EQ(entry.valueText.GetText(), "1234.50");
    EXPECT_GT(entry.valueText.width, before);
}
