// The choices of a figure that are plain numbers and texts: tick values, the count axis's
// top, pause lengths, each panel's time window and the format from the file name.
#include <gtest/gtest.h>

#include "readers/figure/figure_layout.h"
#include "readers/figure/plot_options.h"

namespace skv {
namespace {

// Checks the figure's layout functions one by one, mostly with tables of inputs and the results
// they must give. No figure is drawn: ticks, labels and windows are compared directly. Where a
// test changes a FigureOptions step by step, as for the legend and the panel windows, the earlier
// settings stay in force for the later checks, so the order of those lines matters.
TEST(FigureLayout, TicksFallOnRoundValues) {
    // The finest round step that keeps within `most` ticks wins. For 0 to 1440 with at most 7,
    // steps of 200 would give 8 ticks (0 to 1400), so the step becomes 500 and three are left.
    const struct {
        double lo, hi;
        int most;
        std::vector<double> ticks;
        // 0 sets no lower limit. In the last case steps of 0.5 would fit (five ticks of six
        // allowed), and only the least step of 1 rules them out.
        double leastStep = 0;
    } cases[] = {
        {0, 1.3333, 8, {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2}},
        {0, 1.3333, 4, {0, 0.5, 1.0}},
        {0, 5, 6, {0, 1, 2, 3, 4, 5}},
        {0, 37, 5, {0, 10, 20, 30}},
        {0, 1440, 7, {0, 500, 1000}},
        {10, 20, 3, {10, 15, 20}},
        {2.5, 7.5, 6, {3, 4, 5, 6, 7}},
        {0, 2, 6, {0, 1, 2}, 1},  // whole counts only
    };
    for (const auto& c : cases) {
        const std::vector<double> got = niceTicks(c.lo, c.hi, c.most, c.leastStep);
        // Asserted, not just expected: the loop below indexes both lists by the size of one.
        ASSERT_EQ(got.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-9) << c.lo << ".." << c.hi;
    }
}

TEST(FigureLayout, TheTimeAxisRunsOnToALabelledTickAtOrPastItsEnd) {
    // Only the end is extended: 0 to 37 gets a tick at 40, where niceTicks stops at 30, but a
    // start at 0.25 still has its first tick at 0.5.
    const struct {
        double lo, hi;
        int most;
        std::vector<double> ticks;
    } cases[] = {
        {0, 1.5, 4, {0, 0.5, 1.0, 1.5}},           // on a tick: it ends there
        {0, 89.992 / 60, 4, {0, 0.5, 1.0, 1.5}},   // just short of one: that one
        {0, 0.5333, 7, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
        {0, 37, 5, {0, 10, 20, 30, 40}},
        {0.25, 1.1, 4, {0.5, 1.0, 1.5}},
    };
    for (const auto& c : cases) {
        const std::vector<double> got = ticksCovering(c.lo, c.hi, c.most);
        ASSERT_EQ(got.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-9) << c.lo << ".." << c.hi;
    }
}

TEST(FigureLayout, WithAResetThePenReachesItsTopBeforeItDrops) {
    // count: the pen's height after it, with --reset 3 and without.
    const long counts[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // The third response stands at 3 and not at 0; the drop shows with the fourth, which stands at
    // 1. Only a count of 0 gives height 0.
    const long reset3[] = {0, 1, 2, 3, 1, 2, 3, 1};
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        EXPECT_EQ(penHeight(counts[i], 3), reset3[i]) << counts[i];
        EXPECT_EQ(penHeight(counts[i], std::nullopt), counts[i]);
    }
    EXPECT_EQ(penHeight(10, 1), 1);
}

TEST(FigureLayout, TheLegendNamesNoColourWhereThereIsNone) {
    FigureOptions o;
    EXPECT_EQ(curveLabel(o, 0), "black");
    EXPECT_EQ(curveLabel(o, 1), "red");
    o.mono = true;
    EXPECT_EQ(curveLabel(o, 0), "s (solid)");
    EXPECT_EQ(curveLabel(o, 1), "x (dashed)");
    ASSERT_TRUE(parseCurveLabel("red=Lever B = food", o));
    EXPECT_EQ(curveLabel(o, 1), "Lever B = food");  // the first '=' parts name and text
    EXPECT_EQ(curveLabel(o, 0), "s (solid)");
    // In turn: no '=', no text, no name, a colour that is no curve, and a name in the wrong case.
    for (const char* bad : {"red", "red=", "=x", "blue=x", "Red=x"}) EXPECT_FALSE(parseCurveLabel(bad, o)) << bad;
    EXPECT_EQ(captionKindNamed("short"), CaptionKind::brief);
    EXPECT_EQ(captionKindNamed("none"), CaptionKind::none);
    EXPECT_EQ(captionKindNamed("full"), CaptionKind::full);
    EXPECT_FALSE(captionKindNamed("Full"));
}

TEST(FigureLayout, CountAxisEndsOnATickAtOrAboveTheLargestCount) {
    // A largest count of 0 still gives a top of 1, so the axis has a length. 37 goes up to the
    // tick at 40, while 40 is on a tick already and stays.
    const struct {
        long largest;
        int most;
        long top;
    } cases[] = {{0, 5, 1}, {1, 5, 1}, {5, 6, 5}, {37, 5, 40}, {40, 5, 40}, {86400, 6, 100000}, {3, 10, 3}};
    for (const auto& c : cases) EXPECT_EQ(countAxisTop(c.largest, c.most), c.top) << c.largest;
}

TEST(FigureLayout, PauseLengthsReadAsAPersonWouldWriteThem) {
    // Halves round up, and the form is chosen after rounding: 9960 ms would be 10.0 s with a
    // decimal and so reads "10 s", and 59600 ms rounds to 60 s and so reads "1 min 00 s". Hours do
    // not turn into days. An open pause gets "at least", as only its lower bound is known.
    const struct {
        long long ms;
        bool open;
        const char* text;
    } cases[] = {{0, false, "0.0 s"},          {8460, false, "8.5 s"},       {8450, false, "8.5 s"},
                 {250, false, "0.3 s"},        {9960, false, "10 s"},        {42400, false, "42 s"},
                 {42500, false, "43 s"},       {59600, false, "1 min 00 s"}, {130000, false, "2 min 10 s"},
                 {3599400, false, "59 min 59 s"}, {3600000, false, "1 h 00 min"}, {3929000, false, "1 h 05 min"},
                 {90000000, false, "25 h 00 min"}, {4000, true, "at least 4.0 s"}};
    for (const auto& c : cases) EXPECT_EQ(pauseLabel(c.ms, c.open), c.text) << c.ms;
}

TEST(FigureLayout, TickLabelsHaveNoNeedlessDigits) {
    EXPECT_EQ(tickText(0), "0");
    EXPECT_EQ(tickText(0.5), "0.5");
    EXPECT_EQ(tickText(1500), "1500");
    // The sum is slightly more than 0.3 in binary floating point; the label must not show it, nor
    // a minus sign on the rounded zero below.
    EXPECT_EQ(tickText(0.1 + 0.2), "0.3");
    EXPECT_EQ(tickText(-1e-15), "0");
}

TEST(FigureLayout, PanelsShareTheTimeAxisWhenTheirLengthsAllowIt) {
    const std::vector<std::string> names = {"a.csv", "b.csv"};
    FigureOptions o;
    // 60 s and 100 s: shared, to the longer one's end.
    auto w = panelWindows({60, 100}, o, names);
    EXPECT_DOUBLE_EQ(w[0].toS, 100);
    EXPECT_DOUBLE_EQ(w[1].toS, 100);
    // 40 s beside 100 s would be squeezed into the left of its panel: each its own.
    w = panelWindows({40, 100}, o, names);
    EXPECT_DOUBLE_EQ(w[0].toS, 40);
    EXPECT_DOUBLE_EQ(w[1].toS, 100);
    // From 30 s the lengths in the window are 10 and 70: each its own; an end given is for all.
    o.fromS = 30;
    w = panelWindows({40, 100}, o, names);
    EXPECT_DOUBLE_EQ(w[0].fromS, 30);
    EXPECT_DOUBLE_EQ(w[0].toS, 40);
    // 200 s lies past the end of both recordings and is still used as given. fromS stays at 30
    // from the step above.
    o.toS = 200;
    w = panelWindows({40, 100}, o, names);
    EXPECT_DOUBLE_EQ(w[0].toS, 200);
    EXPECT_DOUBLE_EQ(w[1].toS, 200);
}

TEST(FigureLayout, AWindowAfterARecordingsEndNamesThatLog) {
    FigureOptions o;
    o.fromS = 50;
    try {
        // The start equals the second recording's length, which already counts as too late since
        // nothing would be left to show. The first log passes, so the message has to pick the
        // right name.
        panelWindows({100, 50}, o, {"long.csv", "short.csv"});
        FAIL() << "no error";
    } catch (const FigureError& e) {
        EXPECT_STREQ(e.what(), "short.csv: --from 50.000 s is not before the end of the recording at 50.000 s");
    }
    // A recording of length 0 has no window even with the default options.
    EXPECT_THROW(panelWindows({0}, FigureOptions{}, {"empty.csv"}), FigureError);
}

TEST(FigureLayout, TheFormatFollowsTheExtension) {
    EXPECT_EQ(figureFormatFor("a.svg"), FigureFormat::svg);
    // Only the file name's own extension counts, in either case; the ".png" of the directory does
    // not. A bare "pdf" has no extension and gives no format.
    EXPECT_EQ(figureFormatFor("dir.png/fig.PDF"), FigureFormat::pdf);
    EXPECT_EQ(figureFormatFor("fig.Png"), FigureFormat::png);
    EXPECT_EQ(figureFormatFor("fig.eps"), std::nullopt);
    EXPECT_EQ(figureFormatFor("pdf"), std::nullopt);
}

}  // namespace
}  // namespace skv
