// Inter-observer agreement of two logs, against values worked out on paper for small
// fixture logs (the working is in each case's comment), and `skalventor agree` as a user
// calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "fixture_logs.h"
#include "logged_run.h"
#include "readers/agreement/agreement.h"
#include "readers/agreement/agreement_input.h"
#include "readers/agreement/lag.h"
#include "readers/commands/commands.h"
#include "readers/rows/log_fields.h"

namespace skv {
namespace {

using test::Ev;
using test::logText;
using test::simpleLog;

using Output = test::CommandOutput;

Output agree(const std::vector<std::string>& args) { return test::runCaptured(agreeCommand, args); }

// "curve,measure" -> value, from --csv.
std::map<std::string, std::string> csvValues(const std::string& csv) {
    std::map<std::string, std::string> values;
    std::size_t at = csv.find('\n') + 1;
    while (at < csv.size()) {
        const std::size_t end = csv.find('\n', at);
        const std::string line = csv.substr(at, end - at);
        const std::size_t comma = line.rfind(',');
        values[line.substr(0, comma)] = line.substr(comma + 1);
        at = end + 1;
    }
    return values;
}

void write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

constexpr const char* measureOrder[] = {"total_count",         "mean_count_per_interval", "exact_count_per_interval",
                                        "interval_by_interval", "scored_interval",         "unscored_interval",
                                        "kappa",                "time_window"};

struct Case {
    const char* name;
    std::string a, b;
    std::vector<std::string> options;
    // The eight measures in measureOrder; "" undefined.
    std::vector<std::string> black, red;
};

std::vector<Case> handWorkedCases() {
    std::vector<double> thousandA, thousandB, thousandRedA, thousandRedB;
    for (int k = 0; k < 1000; ++k) {
        thousandA.push_back(0.5 + k);
        if (k % 10 != 9) thousandB.push_back(0.5 + k + (k % 10 == 4 ? 0.8 : 0));
        thousandRedA.push_back(0.25 + k);
        thousandRedB.push_back(1.75 + k);
    }
    // Two live observers; B pauses from wall 21 s to 31 s (recording 20 s), A does not.
    const std::string clockA = logText({{1, "resume"},
                                        {6, "response", "black"},
                                        {26, "response", "black"},
                                        {36, "response", "black"},
                                        {56, "response", "black"},
                                        {61, "end"}});
    const std::string clockB = logText({{1, "resume"},
                                        {6.4, "response", "black"},
                                        {21, "pause"},
                                        {31, "resume"},
                                        {36, "response", "black"},
                                        {56.2, "response", "black"},
                                        {61, "end"}});
    return {
        // 40 s, 4 bins. A black per bin 1,2,0,1: 3 of 4 scored, Pe = .75² + .25² = .625, Po = 1.
        // Red empty on both: nothing scored, so scored-interval, kappa (Pe = 1) and the
        // window (no responses) are undefined.
        {"identical logs",
         simpleLog({5, 12, 13, 37}, {}, 40),
         simpleLog({5, 12, 13, 37}, {}, 40),
         {},
         {"100.0", "100.0", "100.0", "100.0", "100.0", "100.0", "1.000", "100.0"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // B misses 13: totals 3/4; bins 1,2,0,1 against 1,1,0,1: ratios 1,.5,1,1 = 3.5/4;
        // 3 of 4 equal; scored the same everywhere; 3 matched, 1 of A unmatched: 3/4.
        // Red: A none, B at 3 and 25: per bin 0,0,0,0 against 1,0,1,0: 0/2; ratios 0,1,0,1;
        // 2 of 4 agree; scored by either 2, by both 0; unscored by either 4, by both 2;
        // pA 0, pB .5: Pe .5 = Po, kappa 0; nothing matched: 0 of 2.
        {"one response missing, one curve empty on one side",
         simpleLog({5, 12, 13, 37}, {}, 40),
         simpleLog({5, 12, 37}, {3, 25}, 40),
         {},
         {"75.0", "87.5", "75.0", "100.0", "100.0", "100.0", "1.000", "75.0"},
         {"0.0", "50.0", "50.0", "50.0", "0.0", "50.0", "0.000", "0.0"}},
        // B 1 s late on the first (|5 - 6| = 1 is inside the window), 1.5 s late on the
        // third (outside it, and 12 is taken by 12): matched 5-6, 12-12, 37-37, so 3 of
        // 3 + 1 + 1. The bins do not see the shifts.
        {"shifted inside and outside the window",
         simpleLog({5, 12, 13, 37}, {}, 40),
         simpleLog({6, 12, 14.5, 37}, {}, 40),
         {},
         {"100.0", "100.0", "100.0", "100.0", "100.0", "100.0", "1.000", "60.0"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // With a 0.999 s window 5-6 is lost too: 2 of 2 + 2 + 2.
        {"a window a millisecond short",
         simpleLog({5, 12, 13, 37}, {}, 40),
         simpleLog({6, 12, 14.5, 37}, {}, 40),
         {"--window", "0.999"},
         {"100.0", "100.0", "100.0", "100.0", "100.0", "100.0", "1.000", "33.3"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // Black: two of A's (10.0, 10.6) within 1 s of one of B's (10.3): one pair, one of
        // A unmatched: 1/2. Red: A 1.0, 1.9; B 1.8, 2.7. Pairing the nearest (1.9-1.8)
        // would leave one pair; the largest matching is 1.0-1.8 and 1.9-2.7: 2/2.
        // 20 s, 2 bins: black 2,0 against 1,0; red 2,0 against 2,0. Kappa: pA = pB = .5,
        // Pe = .5, Po = 1.
        {"the window matches one to one",
         simpleLog({10.0, 10.6}, {1.0, 1.9}, 20),
         simpleLog({10.3}, {1.8, 2.7}, 20),
         {},
         {"50.0", "75.0", "50.0", "100.0", "100.0", "100.0", "1.000", "50.0"},
         {"100.0", "100.0", "100.0", "100.0", "100.0", "100.0", "1.000", "100.0"}},
        // A 9.5, B 10.2: one pair in the window, but the bins (2 of 10 s) split them:
        // 1,0 against 0,1. Nothing agrees; pA = pB = .5, Pe = .5, Po = 0: kappa -1.
        {"a shift across a bin boundary",
         simpleLog({9.5}, {}, 20),
         simpleLog({10.2}, {}, 20),
         {},
         {"100.0", "0.0", "0.0", "0.0", "0.0", "0.0", "-1.000", "100.0"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // A records 25 s, B 45 s: covered 25 s, 3 bins, the last 5 s. B's response at 25.0
        // (the very end) is scored, in the last bin; B's 40 and red 44 are outside.
        // Black per bin 1,0,1 against 1,0,2: totals 2/3; ratios 1,1,.5 = 2.5/3; 2 of 3
        // equal; scoring agrees; pA = pB = 2/3, Po = 1; 2 pairs and B's 25.0: 2/3.
        {"unequal lengths",
         simpleLog({5, 24.9}, {}, 25),
         simpleLog({5, 24.9, 25.0, 40}, {44}, 45),
         {},
         {"66.7", "83.3", "66.7", "100.0", "100.0", "100.0", "1.000", "66.7"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // By the wall clock both record 0-20 s and 30-60 s of the minute after resuming:
        // 50 s in common. A's response at 25 s falls in B's pause and is left out. On the
        // common time: A 5, 25, 45; B 5.4, 25, 45.2; bins 1,0,1,0,1 on both.
        {"a pause on one side, by the clock",
         clockA,
         clockB,
         {"--align", "clock"},
         {"100.0", "100.0", "100.0", "100.0", "100.0", "100.0", "1.000", "100.0"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // The same logs by recording time: B's recording time stops in its pause, so its
        // later responses come 10 s early: A 5, 25, 35 (55 is past B's 50 s); B 5.4, 25,
        // 45.2. Bins 1,0,1,1,0 against 1,0,1,0,1: 3 of 5 agree and are equal; scored by
        // either 4, by both 2; unscored by either 3, by both 1; pA = pB = .6, Pe = .52,
        // Po = .6: kappa .08/.48; pairs 5-5.4 and 25-25 of 2 + 1 + 1.
        {"the same pause, by recording time",
         clockA,
         clockB,
         {},
         {"100.0", "60.0", "60.0", "60.0", "50.0", "33.3", "0.167", "50.0"},
         {"100.0", "100.0", "100.0", "100.0", "", "100.0", "", ""}},
        // 1,000 responses a curve over 1,002 s: 101 bins, the last of 2 s empty on black.
        // Black: A one each second at .5, B misses every tenth and is .8 s late on every
        // tenth: 10 against 9 in 100 bins. Totals 900/1000; ratios 100 x .9 + 1 = 91/101;
        // equal only in the last bin, 1/101; scored the same in every bin; unscored by
        // either only the last; pA = pB = 100/101, Po = 1; every one of B's 900 within
        // 0.8 s of its own: 900 of 1000.
        // Red: B 1.5 s after A everywhere, each 0.5 s before A's next: 999 pairs, A's first
        // and B's last unmatched: 999/1001. Bins: A 10 in bins 0-99, B 9 in bin 0, 10 in
        // bins 1-99, 1 in bin 100 (1000.75): ratios .9 + 99 = 99.9/101; 99 of 101 equal;
        // 100 of 101 agree; scored by either 101, both 100; unscored by either 1, by both
        // 0; pA = 100/101, pB = 1, Pe = 100/101 = Po: kappa 0.
        {"1,000 responses a curve",
         simpleLog(thousandA, thousandRedA, 1002),
         simpleLog(thousandB, thousandRedB, 1002),
         {},
         {"90.0", "90.1", "1.0", "100.0", "100.0", "100.0", "1.000", "90.0"},
         {"100.0", "98.9", "98.0", "99.0", "99.0", "0.0", "0.000", "99.8"}},
    };
}

TEST(Agreement, HandWorkedCasesBothWaysRound) {
    test::InScratchDir dir;
    for (const Case& c : handWorkedCases()) {
        write("a.csv", c.a);
        write("b.csv", c.b);
        for (const bool swapped : {false, true}) {
            std::vector<std::string> args = {swapped ? "b.csv" : "a.csv", swapped ? "a.csv" : "b.csv", "--csv"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Output o = agree(args);
            ASSERT_EQ(o.code, 0) << c.name << "\n" << o.err;
            const auto values = csvValues(o.out);
            for (int m = 0; m < 8; ++m) {
                EXPECT_EQ(values.at(std::string("black,") + measureOrder[m]), c.black[m])
                    << c.name << (swapped ? " (B A)" : "") << ": black " << measureOrder[m];
                EXPECT_EQ(values.at(std::string("red,") + measureOrder[m]), c.red[m])
                    << c.name << (swapped ? " (B A)" : "") << ": red " << measureOrder[m];
            }
        }
    }
}

TEST(Agreement, ALogWithItselfAgreesEverywhere) {
    test::InScratchDir dir;
    for (const Case& c : handWorkedCases()) {
        write("a.csv", c.b);
        const Output o = agree({"a.csv", "a.csv", "--csv"});
        ASSERT_EQ(o.code, 0) << c.name;
        const auto values = csvValues(o.out);
        for (const char* curve : {"black,", "red,"}) {
            for (const char* measure : measureOrder) {
                const std::string key = curve + std::string(measure), value = values.at(key);
                const bool agrees = key.ends_with(",kappa") ? value == "1.000" : value == "100.0";
                EXPECT_TRUE(agrees || value.empty()) << c.name << " " << key << " " << value;
            }
            EXPECT_EQ(values.at(curve + std::string("unmatched_a")), "0") << c.name;
            EXPECT_EQ(values.at(curve + std::string("lag_largest_s")),
                      values.at(curve + std::string("matched_pairs")) == "0" ? "" : "0.000")
                << c.name;
        }
        EXPECT_NE(o.err.find("compared with itself"), std::string::npos);
    }
}

TEST(Agreement, CsvIsTheRowsAndNothingElse) {
    test::InScratchDir dir;
    write("a.csv", simpleLog({5, 12, 13, 37}, {}, 40));
    write("b.csv", simpleLog({5, 12, 37}, {3, 25}, 40));
    const Output o = agree({"a.csv", "b.csv", "--csv"});
    EXPECT_EQ(o.out,
              "curve,measure,value\n"
              "black,total_count,75.0\nblack,mean_count_per_interval,87.5\nblack,exact_count_per_interval,75.0\n"
              "black,interval_by_interval,100.0\nblack,scored_interval,100.0\nblack,unscored_interval,100.0\n"
              "black,kappa,1.000\nblack,time_window,75.0\n"
              "black,matched_pairs,3\nblack,unmatched_a,1\nblack,unmatched_b,0\nblack,lag_mean_s,0.000\n"
              "black,lag_median_s,0.000\nblack,lag_sd_s,0.000\nblack,lag_largest_s,0.000\n"
              "red,total_count,0.0\nred,mean_count_per_interval,50.0\nred,exact_count_per_interval,50.0\n"
              "red,interval_by_interval,50.0\nred,scored_interval,0.0\nred,unscored_interval,50.0\n"
              "red,kappa,0.000\nred,time_window,0.0\n"
              "red,matched_pairs,0\nred,unmatched_a,0\nred,unmatched_b,2\nred,lag_mean_s,\nred,lag_median_s,\n"
              "red,lag_sd_s,\nred,lag_largest_s,\n");
    // The warnings still reach the user, beside the data.
    EXPECT_NE(o.err.find("warning: black total count is 75.0 %, under 80 %"), std::string::npos) << o.err;
}

TEST(Agreement, TableShowsTheNumbersBehindEachMeasure) {
    test::InScratchDir dir;
    std::string a = simpleLog({5, 24.9}, {}, 25);
    a.replace(a.find(";y_step=0"), 9, ";y_step=0;observer=Kari");
    write("a.csv", a);
    write("b.csv", simpleLog({5, 24.9, 25.0, 40}, {44}, 45, "2"));
    const Output o = agree({"a.csv", "b.csv", "--bin", "10", "--window", "0.5"});
    ASSERT_EQ(o.code, 0) << o.err;
    for (const char* line : {
             "A: a.csv (observer Kari), subject not named, started 2026-03-02T10:00:00.000+01:00, recording time 25 s\n"
             "B: b.csv, subject not named, started 2026-03-02T10:00:00.000+01:00, recording time 45 s\n"
             "note: the logs were recorded with different sweep settings (minutes 1 and 2",
             "alignment: recording time (pauses excluded)\n",
             "covered time: 0 to 25 s, 3 bins of 10 s (the last 5 s)\nwindow: 0.5 s\n",
             "black: responses scored A 2, B 3; outside the covered time A 0, B 1; markers A 0, B 0\n",
             "  total count               66.7 %     smaller total 2 / larger total 3\n",
             "  time-window               66.7 %     2 matched pairs, 0 of A and 1 of B unmatched\n",
             "  scored-interval           undefined  0 of 0 bins scored by either are scored by both\n",
             "warning: black exact count-per-interval is 66.7 %, under 80 %\n",
         })
        EXPECT_NE(o.out.find(line), std::string::npos) << line << "\nin\n" << o.out;
    // The notes are the table's to hold; standard error stays for what went wrong.
    EXPECT_EQ(o.err, "");
}

TEST(Agreement, WindowMatchingIsTheLargestOneToOne) {
    // Table: A, B, window, the largest matching worked out by hand.
    const struct {
        TimesMs a, b;
        std::int64_t window;
        std::size_t matched;
    } cases[] = {
        {{10000, 10600}, {10300}, 1000, 1},
        {{1000, 1900}, {1800, 2700}, 1000, 2},
        {{1800, 2700}, {1000, 1900}, 1000, 2},
        {{0, 0, 0}, {0, 0}, 0, 2},
        {{0, 1000, 2000, 3000}, {500, 1500, 2500}, 500, 3},
        {{0, 1000, 2000, 3000}, {500, 1500, 2500}, 499, 0},
        {{}, {5}, 1000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(matchWithinWindow(c.a, c.b, c.window), c.matched);
}

TEST(Agreement, TheTimeColumnIsAnInstant) {
    // Known instants (UTC milliseconds since 1970), worked out apart from this code.
    const auto utc = [](const char* text) { return logTime(text) ? std::optional(logTime(text)->utcMs) : std::nullopt; };
    EXPECT_EQ(utc("2026-03-02T10:00:00.000+01:00"), 1772442000000);
    EXPECT_EQ(utc("2026-12-31T23:59:59.999-05:30"), 1798781399999);
    EXPECT_EQ(utc("1970-01-01T00:00:00.001+00:00"), 1);
    EXPECT_EQ(logTime("2026-12-31T23:59:59.999-05:30")->msOfDay(), 86'399'999);
    for (const char* bad : {"2026-02-30T10:00:00.000+01:00", "2026-03-02 10:00:00.000+01:00", "2026-03-02T10:00:00+01:00",
                            "2026-03-02T25:00:00.000+01:00", "2026-03-02T10:00:60.000+01:00"})
        EXPECT_EQ(utc(bad), std::nullopt) << bad;
}

TEST(Agreement, UsageAndLogErrorsHaveTheirCodes) {
    test::InScratchDir dir;
    write("a.csv", simpleLog({5}, {}, 40));
    write("later.csv", logText({{3600, "resume"}, {3605, "response", "black"}, {3640, "end"}}));
    write("garbage.csv", "not,a,log\n");
    write("empty_run.csv", simpleLog({}, {}, 0));
    std::string bad = simpleLog({5, 12}, {}, 40);
    bad.replace(bad.find(",response,black,2,"), 18, ",response,black,7,");
    write("bad.csv", bad);
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{}, 2, "A.csv is required"},
        {{"a.csv"}, 2, "B.csv is required"},
        {{"a.csv", "a.csv", "a.csv"}, 2, "not expected: a.csv"},
        {{"a.csv", "a.csv", "--bin", "0"}, 2, "--bin: '0' is under 0.001 s"},
        {{"a.csv", "a.csv", "--bin", "0.0005"}, 2, "finer than the logs' milliseconds"},
        {{"a.csv", "a.csv", "--bin"}, 2, "--bin: 1 required SECONDS missing"},
        {{"a.csv", "a.csv", "--window", "-1"}, 2, "--window: '-1' is not a number of seconds"},
        {{"a.csv", "a.csv", "--align", "sideways"}, 2, "--align: sideways not in {recording,clock}"},
        {{"a.csv", "a.csv", "--bogus"}, 2, "not expected: --bogus"},
        {{"a.csv", "missing.csv"}, 1, "missing.csv: cannot be read"},
        {{"garbage.csv", "a.csv"}, 1, "garbage.csv: line 1: not a session log"},
        {{"a.csv", "bad.csv"}, 1, "bad.csv: line 6: the black count does not follow on"},
        {{"a.csv", "empty_run.csv"}, 1, "no recording time in common"},
        {{"a.csv", "later.csv", "--align", "clock"}, 1, "the logs do not overlap in time"},
        {{"a.csv", "later.csv"}, 0, ""},
        {{"a.csv", "a.csv", "--window", "0", "--csv"}, 0, "compared with itself"},
        {{"a.csv", "a.csv", "--table", "bins"}, 2, "--table requires --csv"},
        {{"a.csv", "a.csv", "--csv", "--table", "pairs"}, 2, "--table: pairs not in {measures,unmatched,bins}"},
        {{"a.csv", "a.csv", "--csv", "--bins"}, 2, "--bins excludes --csv"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        const Output o = agree(c.args);
        EXPECT_EQ(o.code, c.code) << line << "\n" << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << line << "\n" << o.err;
        if (c.code != 0) {
            EXPECT_EQ(o.out, "") << line;
        }
    }
}

TEST(Agreement, ATornLastLineIsToldAndTheRestCompared) {
    test::InScratchDir dir;
    const std::string whole = simpleLog({5, 12}, {}, 40);
    write("a.csv", whole);
    // Cut inside the end row: the log then stops at its last response, 12 s.
    write("torn.csv", whole.substr(0, whole.size() - 20));
    const Output o = agree({"a.csv", "torn.csv"});
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.err.find("torn.csv: line 7 is incomplete"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("covered time: 0 to 12 s, 2 bins of 10 s (the last 2 s)"), std::string::npos) << o.out;
}

// The two logs are read at once but told of in order: the first's error alone, else its
// note of a torn line before the second's error.
TEST(Agreement, TwoLogsAreToldOfAsIfReadOneAfterTheOther) {
    test::InScratchDir dir;
    const std::string whole = simpleLog({5, 12}, {}, 40);
    write("torn.csv", whole.substr(0, whole.size() - 20));
    write("garbage.csv", "not,a,log\n");
    std::string bad = whole;
    bad.replace(bad.find(",response,black,2,"), 18, ",response,black,7,");
    write("bad.csv", bad);
    const std::string badSays = "skalventor: bad.csv: line 6: the black count does not follow on (2 after 1)\n";
    const std::string garbageSays = "skalventor: garbage.csv: line 1: not a session log";
    const std::string tornSays = "skalventor: torn.csv: line 7 is incomplete";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> says;  // standard error's lines begin so, in this order
    } cases[] = {
        {{"bad.csv", "garbage.csv"}, {badSays}},
        {{"garbage.csv", "bad.csv"}, {garbageSays}},
        {{"torn.csv", "bad.csv"}, {tornSays, badSays}},
        {{"bad.csv", "torn.csv"}, {badSays}},
    };
    for (const auto& c : cases) {
        const Output o = agree(c.args);
        EXPECT_EQ(o.code, 1) << c.args[0];
        EXPECT_EQ(o.out, "") << c.args[0];
        std::size_t at = 0;
        for (const std::string& line : c.says) {
            EXPECT_EQ(o.err.compare(at, line.size(), line), 0) << c.args[0] << "\n" << o.err;
            at = o.err.find('\n', at) + 1;
        }
        EXPECT_EQ(at, o.err.size()) << c.args[0] << "\n" << o.err;
    }
}

// The start row's detail with `fields` (";subject=rat 7;observer=Kari") after its time of day.
std::string withStart(std::string log, const std::string& fields) {
    const std::string at = "time_of_day=10:00:00.00";
    return log.replace(log.find(at), at.size(), at + fields);
}

// Two observers of one subject, live, who pause at one signal but not at one moment. A
// resumes at wall 1 s, presses black at 6, 11, 16, pauses 21-31, presses 36 and 46, ends
// at 61: recording times 5, 10, 15, 25, 35, end 50. B resumes 0.2 s later, misses 11,
// presses 6.4, 16.5, pauses 21.3-31.0 (0.3 s shorter), presses 36.2, 46.8 and one A did
// not see at 55: recording times 5.2, 15.3, 25.3 (20.1 + 5.2), 35.9, 44.1, end 50.1.
std::string observerA() {
    return withStart(logText({{1, "resume"}, {6, "response", "black"}, {11, "response", "black"},
                              {16, "response", "black"}, {21, "pause"}, {31, "resume"}, {36, "response", "black"},
                              {46, "response", "black"}, {61, "end"}}),
                     ";subject=rat 7;observer=Kari");
}
std::string observerB(const std::string& subject = "rat 7") {
    return withStart(logText({{1.2, "resume"}, {6.4, "response", "black"}, {16.5, "response", "black"},
                              {21.3, "pause"}, {31, "resume"}, {36.2, "response", "black"},
                              {46.8, "response", "black"}, {55, "response", "black"}, {61, "end"}}),
                     ";subject=" + subject + ";observer=Ola");
}

TEST(AgreementDisagreements, TheUnmatchedResponsesWithTheTimesToFindThemOnAVideo) {
    test::InScratchDir dir;
    write("a.csv", observerA());
    write("b.csv", observerB());
    // Recording time: 5-5.2, 15-15.3, 25-25.3, 35-35.9 pair; A's 10 is more than 1 s before
    // B's next (15.3) and B's 44.1 has no A within 1 s. By the wall clock, on the 49.8 s
    // both recorded (1.2-21, 31-61), the same two are left: A's 9.8 and B's 43.8 there.
    // Either way A's at session 11 s (10:00:11 on the log's clock) and B's at 55 s.
    const std::string unmatched = "curve,log,recording_s,session_s,time_of_day\n"
                                  "black,A,10.000,11.000,10:00:11.000\n"
                                  "black,B,44.100,55.000,10:00:55.000\n";
    for (const char* align : {"recording", "clock"}) {
        const Output o = agree({"a.csv", "b.csv", "--align", align, "--csv", "--table", "unmatched"});
        ASSERT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(o.out, unmatched) << align;
    }
    const Output table = agree({"a.csv", "b.csv"});
    for (const char* line : {
             "A: a.csv (observer Kari), subject rat 7, started 2026-03-02T10:00:00.000+01:00, recording time 50 s\n",
             "B: b.csv (observer Ola), subject rat 7, started 2026-03-02T10:00:00.000+01:00, recording time 50.1 s\n",
             "  unmatched responses: 2 (log, recording time, session time, time of day)\n"
             "    A  10.000 s      11.000 s      10:00:11.000\n"
             "    B  44.100 s      55.000 s      10:00:55.000\n",
             "red: responses scored A 0, B 0",
         })
        EXPECT_NE(table.out.find(line), std::string::npos) << line << "\nin\n" << table.out;
}

TEST(AgreementDisagreements, TheLagOfTheMatchedPairsAndWhenThePausesShiftIt) {
    test::InScratchDir dir;
    write("a.csv", observerA());
    write("b.csv", observerB());
    const struct {
        const char* align;
        // mean, median, SD, largest
        std::array<const char*, 4> lag;
        bool pauseNote;
    } cases[] = {
        // Recording time, lags .2 .3 .3 .9: mean 1.7/4; median (.3 + .3)/2; deviations
        // -.225 -.125 -.125 .475, squares add to .3075, over 3 is .1025, root .3202.
        // B resumed .2 s late and paused .3 s less, so after the pause its lags grow by .3.
        {"recording", {"0.425", "0.300", "0.320", "0.900"}, true},
        // The wall clock gives the presses' own lags, 6.4-6, 16.5-16, 36.2-36, 46.8-46:
        // .4 .5 .2 .8, mean .475, median .45 (rounded up), deviations -.075 .025 -.275 .325,
        // squares .1875, over 3 .0625, root .25.
        {"clock", {"0.475", "0.450", "0.250", "0.800"}, false},
    };
    for (const auto& c : cases) {
        const Output o = agree({"a.csv", "b.csv", "--align", c.align, "--csv"});
        ASSERT_EQ(o.code, 0) << o.err;
        const auto values = csvValues(o.out);
        EXPECT_EQ(values.at("black,matched_pairs"), "4");
        EXPECT_EQ(values.at("black,unmatched_a"), "1");
        EXPECT_EQ(values.at("black,unmatched_b"), "1");
        const char* names[] = {"black,lag_mean_s", "black,lag_median_s", "black,lag_sd_s", "black,lag_largest_s"};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(values.at(names[k]), c.lag[k]) << c.align << " " << names[k];
        EXPECT_EQ(o.err.find("pauses differ") != std::string::npos, c.pauseNote) << c.align << "\n" << o.err;
    }
    const Output table = agree({"a.csv", "b.csv"});
    EXPECT_NE(table.out.find("  lag B - A                 mean 0.425 s, median 0.300 s, SD 0.320 s, largest 0.900 s, "
                             "of 4 pairs\n"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("note: the logs' pauses differ (A 1 pause, 10.000 s in all; B 1 pause, 9.700 s in all)"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("red: responses scored A 0, B 0; outside the covered time A 0, B 0; markers A 0, B 0\n"
                             "  total count"),
              std::string::npos);
    EXPECT_NE(table.out.find("  lag B - A                 none (no matched pairs)\n  unmatched responses: none\n"),
              std::string::npos)
        << table.out;
}

TEST(AgreementDisagreements, LogsOfDifferentSubjectsAreComparedWithANote) {
    test::InScratchDir dir;
    write("a.csv", observerA());
    // Only a subject named on both sides and different is a different subject.
    const struct {
        std::string b;
        bool note;
    } cases[] = {
        {observerB("rat 8"), true},
        {observerB("rat 7"), false},
        {simpleLog({5, 10, 15}, {}, 50), false},
    };
    for (const auto& c : cases) {
        write("b.csv", c.b);
        const Output o = agree({"a.csv", "b.csv"});
        ASSERT_EQ(o.code, 0) << o.err;
        const std::string note = "note: the logs name different subjects (A rat 7, B rat 8); they are compared all the same\n";
        EXPECT_EQ(o.out.find(note) != std::string::npos, c.note) << o.out;
        const Output csv = agree({"a.csv", "b.csv", "--csv"});
        EXPECT_EQ(csv.err.find("skalventor: " + note) != std::string::npos, c.note) << csv.err;
    }
}

TEST(AgreementDisagreements, TheTwoObserversCountsPerBinSideBySide) {
    test::InScratchDir dir;
    write("a.csv", observerA());
    write("b.csv", observerB());
    // 50 s covered, bins of 10 s. A 5 | 10 15 | 25 | 35 | -, B 5.2 | 15.3 | 25.3 | 35.9 | 44.1.
    const Output csv = agree({"a.csv", "b.csv", "--bin", "10", "--csv", "--table", "bins"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out, "bin_start_s,bin_end_s,black_a,black_b,red_a,red_b\n"
                       "0.000,10.000,1,1,0,0\n"
                       "10.000,20.000,2,1,0,0\n"
                       "20.000,30.000,1,1,0,0\n"
                       "30.000,40.000,1,1,0,0\n"
                       "40.000,50.000,0,1,0,0\n");
    const Output table = agree({"a.csv", "b.csv", "--bin", "10", "--bins"});
    EXPECT_NE(table.out.find("\ncounts per bin (start s, end s, black A, black B, red A, red B):\n"
                             "  0.000       10.000      1     1     0     0\n"
                             "  10.000      20.000      2     1     0     0\n"),
              std::string::npos)
        << table.out;
    EXPECT_EQ(agree({"a.csv", "b.csv"}).out.find("counts per bin"), std::string::npos);
}

TEST(AgreementDisagreements, LagFiguresOfKnownLags) {
    const struct {
        TimesMs a, b;
        // mean, median, SD, largest
        std::array<const char*, 4> lag;
    } cases[] = {
        {{}, {}, {"", "", "", ""}},
        // One pair: no spread to speak of.
        {{1000}, {500}, {"-0.500", "-0.500", "", "-0.500"}},
        // 300, -800, 800: mean 100 ms; middle 300; squares of 200, -900, 700 add to
        // 1,340,000, over 2 is 670,000, root 818.5 ms; -800 and 800 tie, the earlier wins.
        {{0, 10000, 20000}, {300, 9200, 20800}, {"0.100", "0.300", "0.819", "-0.800"}},
        // 1 and 2 ms: halves round away from zero; SD root(.5) ms.
        {{0, 10000}, {1, 10002}, {"0.002", "0.002", "0.001", "0.002"}},
    };
    for (const auto& c : cases) {
        const LagFigures f = lagFigures(c.a, c.b, matchedPairs(c.a, c.b, 1000));
        EXPECT_EQ(f.meanText(), c.lag[0]);
        EXPECT_EQ(f.medianText(), c.lag[1]);
        EXPECT_EQ(f.sdText(), c.lag[2]);
        EXPECT_EQ(f.largestText(), c.lag[3]);
    }
}

}  // namespace
}  // namespace skv
