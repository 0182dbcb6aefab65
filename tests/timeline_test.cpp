// One reading of the log's time for every command: bins found in whole milliseconds, one
// rule for a pause the log does not close, one rounding rule, and the days of a log
// without the session clock taken from its dates. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture_logs.h"
#include "logged_run.h"
#include "readers/agreement/agreement_report.h"
#include "readers/commands/commands.h"
#include "readers/figure/figure_layout.h"
#include "readers/figure/figure_model.h"
#include "readers/summary/summary.h"
#include "readers/timeline/decimal_text.h"

namespace skv {
namespace {

const std::string fixturePath = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

void write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// Black responses at every `stepMs` from stepMs to count·stepMs of recording time, the end
// `tailMs` after the last.
std::string gridLog(long long stepMs, int count, long long tailMs) {
    std::vector<double> black;
    for (int m = 1; m <= count; ++m) black.push_back(static_cast<double>(m * stepMs) / 1000);
    return test::simpleLog(black, {}, static_cast<double>(count * stepMs + tailMs) / 1000);
}

// The black column of `summary --csv --bin BIN`.
std::vector<int> blackPerBin(const std::string& log, const std::string& bin) {
    const test::CommandOutput run = test::runCaptured(summaryCommand, {log, "--bin", bin, "--csv"});
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<int> counts;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        const std::size_t black = line.find(',', line.find(',') + 1) + 1;
        counts.push_back(std::stoi(line.substr(black, line.find(',', black) - black)));
    }
    return counts;
}

std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> v;
    for (const auto& [count, times] : runs) v.insert(v.end(), static_cast<std::size_t>(times), count);
    return v;
}

TEST(OneTimeline, ResponsesOnBinEdgesOpenTheirBin) {
    test::InScratchDir dir;
    // Every 0.1 s from 0.1 to 3.0 s, the end at 3.05 s; every 1 ms from 1 to 300 ms, the
    // end at 301 ms. A response on an edge k·b is the first of bin k.
    write("tenths.csv", gridLog(100, 30, 50));
    write("millis.csv", gridLog(1, 300, 1));
    const struct {
        const char* log;
        const char* bin;
        std::vector<int> black;
    } cases[] = {
        {"tenths.csv", "0.1", repeated({{0, 1}, {1, 30}})},
        {"tenths.csv", "0.2", repeated({{1, 1}, {2, 14}, {1, 1}})},
        {"tenths.csv", "0.25", {2, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 1}},
        {"tenths.csv", "1", {9, 10, 10, 1}},
        {"millis.csv", "0.001", repeated({{0, 1}, {1, 300}})},
        {"millis.csv", "0.01", repeated({{9, 1}, {10, 29}, {1, 1}})},
        {"millis.csv", "0.1", {99, 100, 100, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(blackPerBin(c.log, c.bin), c.black) << c.log << " --bin " << c.bin;
}

TEST(OneTimeline, AgreeAndSummaryBinTheSameLogsAlike) {
    test::InScratchDir dir;
    // A responds every 0.2 s; B moves every response 50 ms on, within its bin of 0.1 s; C
    // 1 ms back, into the bin before.
    std::vector<double> a, b, c;
    for (int m = 1; m <= 15; ++m) {
        a.push_back(m * 0.2);
        b.push_back(m * 0.2 + 0.05);
        c.push_back(m * 0.2 - 0.001);
    }
    write("a.csv", test::simpleLog(a, {}, 3.09));
    write("b.csv", test::simpleLog(b, {}, 3.09));
    write("c.csv", test::simpleLog(c, {}, 3.09));
    EXPECT_EQ(blackPerBin("a.csv", "0.1"), blackPerBin("b.csv", "0.1"));
    EXPECT_NE(blackPerBin("a.csv", "0.1"), blackPerBin("c.csv", "0.1"));
    const auto exact = [](const char* other) {
        const test::CommandOutput run = test::runCaptured(agreeCommand, {"a.csv", other, "--bin", "0.1", "--csv"});
        const std::size_t at = run.out.find("black,exact_count_per_interval,");
        return at == std::string::npos ? std::string("none") : run.out.substr(at + 31, run.out.find('\n', at) - at - 31);
    };
    EXPECT_EQ(exact("b.csv"), "100.0");
    // Of the 31 bins A fills the even ones from 2, C the odd ones: only bin 0 agrees.
    EXPECT_EQ(exact("c.csv"), "3.2");
}

TEST(OneTimeline, ALogCutShortWhilePausedTellsThePauseAlikeInEveryCommand) {
    test::InScratchDir dir;
    // The fixture up to the key in its pause: paused at 10:00:42, its last row 10:00:45.
    const std::string text = test::readText(fixturePath);
    std::size_t at = 0;
    for (int i = 0; i < 12; ++i) at = text.find('\n', at) + 1;
    write("cut.csv", text.substr(0, at));

    const test::CommandOutput summary = test::runCaptured(summaryCommand, {"cut.csv"});
    EXPECT_NE(summary.out.find("pauses: 1, at least 3.000 s in all (the log ends paused)\n"), std::string::npos)
        << summary.out;

    const test::CommandOutput exported = test::runCaptured(exportCommand, {"cut.csv", "--bids", "study"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_NE(exported.err.find("its last pause lasts at least 3.000 s (the log ends paused)"), std::string::npos)
        << exported.err;
    const std::string events = test::readText("study/sub-rat7/beh/sub-rat7_task-observation_events.tsv");
    EXPECT_NE(events.find("\n42.000\t3.000\tpause\t40.000\tn/a\tp\t1\n"), std::string::npos) << events;

    LogReader log("cut.csv");
    const FigureSession figure = figureSession(log);
    ASSERT_EQ(figure.pauses.size(), 1u);
    EXPECT_TRUE(figure.pauses[0].open);
    EXPECT_EQ(pauseLabel(figure.pauses[0].lengthMs, figure.pauses[0].open), "at least 3.0 s");
}

TEST(OneRounding, HalvesGoAwayFromZeroOnTheExactValue) {
    const struct {
        long long num, den;
        int places;
        const char* text;
    } fractions[] = {
        {1601, 2000, 3, "0.801"},  {3943, 2000, 3, "1.972"}, {1, 2000, 3, "0.001"},  {-1, 2000, 3, "-0.001"},
        {79960, 1000, 1, "80.0"},  {7995, 100, 1, "80.0"},   {7994, 100, 1, "79.9"}, {2, 3, 3, "0.667"},
        {-1, 2, 0, "-1"},          {0, 7, 2, "0.00"},
    };
    for (const auto& f : fractions) EXPECT_EQ(fractionText(f.num, f.den, f.places), f.text) << f.num << "/" << f.den;
    EXPECT_EQ(decimalText(66.65, 1), "66.7");
    EXPECT_EQ(decimalText(-6.25, 1), "-6.3");
    EXPECT_EQ(secondsFixed(-500), "-0.500");
    EXPECT_EQ(secondsFixed(86'399'999), "86399.999");
}

TEST(OneRounding, ASummarysMedianOfTwoRoundsItsHalfMillisecondUp) {
    // Gaps of 0.800 and 0.801 s (median 0.8005 s), and of 1.971 and 1.972 s (1.9715 s).
    const struct {
        std::vector<double> black;
        const char* median;
    } cases[] = {{{1, 1.8, 2.601}, "median 0.801 s"}, {{1, 2.971, 4.943}, "median 1.972 s"}};
    for (const auto& c : cases) {
        std::istringstream in(test::simpleLog(c.black, {}, 6));
        LogReader log(in);
        const std::string summary = summarizeSession(log);
        EXPECT_NE(summary.find(c.median), std::string::npos) << summary;
    }
}

TEST(OneRounding, AgreesWarningComparesTheFigureItShows) {
    const auto warnings = [](long long part, long long whole) {
        AgreementRun run;
        Measure m{"exact_count_per_interval", "exact count-per-interval", MeasureKind::percent,
                  100.0 * static_cast<double>(part) / static_cast<double>(whole), {}, Ratio{part, whole}};
        run.measures[0] = {m};
        return agreementWarnings(run);
    };
    // 79.96 % shows as 80.0 %: no warning; 79.92 % shows as 79.9 %.
    EXPECT_TRUE(warnings(1999, 2500).empty());
    EXPECT_EQ(warnings(1998, 2500),
              std::vector<std::string>{"warning: black exact count-per-interval is 79.9 %, under 80 %"});
}

// A log of 1.1 (no session_ms) paused from 18:00 on 2 March to `resumed`, at that
// time of day.
std::string overnight(const std::string& resumed, const std::string& clock) {
    return "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y\r\n"
           "2026-03-02T17:59:00.000+01:00,0.000,1,start,,,version=1.1.0;minutes_entered=10;minutes=10;"
           "y_step_entered=0;y_step=0;time_of_day=17:59:00.00,64740.000,90,90,390,390\r\n"
           "2026-03-02T17:59:00.001+01:00,0.000,1,pause,,,first pass,64740.001,90,90,390,390\r\n"
           "2026-03-02T17:59:01.000+01:00,0.000,1,resume,,,enter,64741.000,90,90,390,390\r\n"
           "2026-03-02T18:00:00.000+01:00,59.000,1,pause,,,p,64800.000,173,173,390,390\r\n" +
           resumed + ",59.000,1,resume,,,p," + clock + ",173,173,390,390\r\n";
}

TEST(OneTimeline, ALogWithoutTheSessionClockTakesItsDaysFromItsDates) {
    const struct {
        const char* resumed;
        const char* clock;
        const char* pauses;
    } cases[] = {
        {"2026-03-02T23:00:00.000+01:00", "82800.000", "pauses: 1, 18000.000 s in all"},    // 5 h, same day
        {"2026-03-03T02:00:00.000+01:00", "7200.000", "pauses: 1, 28800.000 s in all"},     // 8 h over midnight
        {"2026-03-03T08:00:00.000+01:00", "28800.000", "pauses: 1, 50400.000 s in all"},    // 14 h over midnight
        {"2026-03-03T19:00:00.000+01:00", "68400.000", "pauses: 1, 90000.000 s in all"},    // 25 h
        {"2026-03-05T18:00:00.000+01:00", "64800.000", "pauses: 1, 259200.000 s in all"},   // 3 days to the ms
    };
    for (const auto& c : cases) {
        std::istringstream in(overnight(c.resumed, c.clock));
        LogReader log(in);
        std::string summary;
        try {
            summary = summarizeSession(log);
        } catch (const LogError& e) {
            summary = e.what();
        }
        EXPECT_NE(summary.find(c.pauses), std::string::npos) << c.resumed << ": " << summary;
    }
}

}  // namespace
}  // namespace skv
