// The study view: a session's figures from its log, the phase table, how overlapping logs
// become checked sessions, the one-in-five rule, and `skalventor study` as a user calls it.
// The whole graph read back from its file is tests/figure/study_check.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/script/script_host.h"
#include "log/session_log.h"
#include "logged_run.h"
#include "program/driver.h"
#include "readers/commands/commands.h"
#include "readers/figure/figure_render.h"
#include "readers/study/phase_table.h"
#include "readers/study/study_checks.h"
#include "readers/study/study_csv.h"
#include "readers/study/study_figures.h"
#include "readers/study/study_graph.h"
#include "scenario.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Swallows the session log's messages, which would otherwise mix with the test's output.
void quiet(const std::string&) {}

// What varies between recorded logs. Two records that keep the default clock fall at the same time
// of day and so overlap; a later session needs a clock of its own.
struct Recorded {
    std::string clock = "10:00:00.00";
    std::string subject = {}, observer = {}, phase = {};
    std::string keys = {};  // after the first Enter: "wait" and "type" lines
};

// A log recorded by the program itself on the headless host.
void record(const fs::path& file, const Recorded& r) {
    // The first Enter comes 10 ms in and starts the recording, and Esc ends it right after the
    // keys. The waits in the keys therefore give the recording's length, less those spent in a
    // pause.
    ScriptHost host(parseScript("clock " + r.clock + "\n" + test::toRecording() + "wait 0.01\nkey enter\n" + r.keys +
                                "key esc\n"));
    LogOptions log;
    log.enabled = true;
    log.file = file;
    log.version = "test";
    log.subject = r.subject;
    log.observer = r.observer;
    log.phase = r.phase;
    // The sink is set on the class, not on one log, so it stays in place after the run and has to
    // be reset below.
    SessionLog::setMessageSink(quiet);
    runProgram(host, log);
    SessionLog::setMessageSink(nullptr);
}

// `n` responses of `key`, `gap` seconds apart and after the start, then `gap` more.
std::string responses(int n, const std::string& gap, const std::string& key = "s") {
    // The closing gap makes the recording (n + 1) * gap long: 3 responses 2 s apart take 8 s, and
    // 6 responses 1 s apart take 7 s. The gap is text because it goes into the script as it
    // stands.
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "wait " + gap + "\ntype " + key + "\n";
    return keys + "wait " + gap + "\n";
}

// What a command wrote on standard error.
struct Captured {
    int code = -1;
    std::string err, out;
};
// Runs the study command in this process with both standard streams turned into strings. The old
// buffers must be put back before the local streams go out of scope, or std::cerr and std::cout
// would point at destroyed ones.
Captured run(const std::vector<std::string>& args) {
    std::stringstream err, out;
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    Captured c;
    c.code = studyCommand(args);
    std::cerr.rdbuf(oldErr);
    std::cout.rdbuf(oldOut);
    c.err = err.str();
    c.out = out.str();
    return c;
}

TEST(StudySession, TakesCountsRateMedianPausesAndEndFromTheLog) {
    // The relative file names below lie in this scratch directory, so it comes first and outlives
    // their use.
    test::InScratchDir dir;
    // Black gaps 1, 2, 4, 8 s (median of an even count: (2 + 4) / 2 = 3 s); red once; a pause
    // of 5 s at 5 s; the first pass's pause is none of the observer's. 20 s of recording.
    record("a.csv", {.phase = "Baseline",
                     .keys = "wait 1\ntype s\nwait 1\ntype s\nwait 2\ntype s\nwait 1\ntype p\nwait 5\nkey enter\n"
                             "wait 3\ntype s\nwait 8\ntype s\nwait 1\ntype x\nwait 3\n"});
    const StudySession s = readStudySession("a.csv", "a.csv");
    EXPECT_EQ(s.phase, "Baseline");
    EXPECT_TRUE(s.phaseFromLog);
    EXPECT_EQ(s.recordingMs, 20'000);
    EXPECT_EQ(s.curves[0].count, 5);
    EXPECT_EQ(s.curves[1].count, 1);
    // Twice the median is a whole number even for an even count of gaps: 2000 + 4000 = 6000. The 4
    // s gap spans the pause, 1 s before it and 3 s after, so the 5 s of the pause are not in it.
    EXPECT_EQ(s.curves[0].twiceMedianIrtMs, 6000);
    EXPECT_EQ(medianIrtText(s, 0), "3.000");
    EXPECT_FALSE(s.curves[1].twiceMedianIrtMs);  // one response, no gap
    // Five responses in 20 s of recording are 15 a minute; counting the pause as well would give 5
    // in 25 s, or 12.
    EXPECT_DOUBLE_EQ(*ratePerMinute(s, 0), 15);
    EXPECT_EQ(s.pauses, 1);
    EXPECT_EQ(s.ended, "Esc");
    // From the start row (session ms 2) to the end: the first Enter at 10 ms, 25 s after it.
    EXPECT_EQ(s.endWallMs - s.startWallMs, 25'008);
}

TEST(StudySession, ALogCutShortIsReadToItsLastWholeRow) {
    test::InScratchDir dir;
    record("a.csv", {.keys = responses(3, "2")});
    std::string text = test::readText("a.csv");
    // Ten bytes are less than the end row, so the three response rows before it stay whole and
    // still count.
    text.resize(text.size() - 10);  // the end row torn
    std::ofstream("a.csv", std::ios::binary | std::ios::trunc) << text;
    const StudySession s = readStudySession("a.csv", "a.csv");
    EXPECT_EQ(s.ended, "cut short");
    EXPECT_EQ(s.curves[0].count, 3);
    // The torn row does not make the read fail; it is reported in the session beside the figures
    // that could be read.
    EXPECT_NE(s.tornLine.find("incomplete"), std::string::npos) << s.tornLine;
}

// Builds a session by hand, with no log behind it. Only the names and the start text are set,
// which is what the phase table goes by; times and curves keep their defaults.
StudySession session(std::string file, std::string start, std::string subject = "rat 1", std::string observer = "Ann",
                     std::string phase = "") {
    StudySession s;
    s.file = std::move(file);
    s.localStart = std::move(start);
    s.subject = std::move(subject);
    s.observer = std::move(observer);
    s.phase = std::move(phase);
    return s;
}

TEST(PhaseTable, ALogsRuleBeatsTheDatesAndTheLatestDateAtOrBeforeTheStartHolds) {
    // The rules are out of date order on purpose of the test: noon on the 9th stands before the
    // 9th itself, so the date decides and not the place in the table. A date without a time counts
    // from midnight. The blanks around the first rule's comma are dropped, and the comment line is
    // skipped although it has a comma too.
    PhaseTable table = PhaseTable::parse("# rat 1 on FR5 from the 9th, at noon\n"
                                         "2026-03-02 , Baseline\n"
                                         "2026-03-09T12:00,FR5,rat 1\n"
                                         "2026-03-09,Probe\n"
                                         "\n"
                                         "odd.csv,Extinction\n",
                                         "phases.csv");
    struct Case {
        StudySession s;
        // No value means that no rule holds for the session, which is not the same as an empty
        // phase.
        std::optional<std::string> phase;
    };
    const Case cases[] = {
        {session("x.csv", "2026-03-01T23:59:59.999"), std::nullopt},  // before every date
        {session("x.csv", "2026-03-02T00:00:00.000"), "Baseline"},
        {session("x.csv", "2026-03-09T11:59:59.999"), "Probe"},       // the 9th, not yet noon
        {session("x.csv", "2026-03-09T12:00:00.000"), "FR5"},         // a subject's own, later
        {session("x.csv", "2026-03-10T08:00:00.000", "rat 2"), "Probe"},
        {session("logs/odd.csv", "2026-03-10T08:00:00.000"), "Extinction"},  // by its last part
        {session("odd.csv", "2026-03-01T08:00:00.000"), "Extinction"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.phaseOf(c.s), c.phase) << c.s.file << " " << c.s.localStart;
    // Ask this after the lookups: the rule for odd.csv counts as used because sessions of that
    // name were looked up above. The table below has had no lookup, so its one log rule is
    // reported.
    EXPECT_TRUE(table.unusedLogRules().empty());

    PhaseTable unused = PhaseTable::parse("gone.csv,FR5\n", "t.csv");
    EXPECT_EQ(unused.unusedLogRules(), std::vector<std::string>{"t.csv: line 1 names gone.csv, which is not among the logs read"});
}

TEST(PhaseTable, ABadRuleIsAnErrorNamingItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-02,Baseline\njust a word\n", "t.csv: line 2: not KEY,PHASE or KEY,PHASE,SUBJECT"},
        {"a,b,c,d\n", "t.csv: line 1: not KEY,PHASE or KEY,PHASE,SUBJECT"},
        {"2026-03-02,\n", "t.csv: line 1: a rule needs its key and its phase"},
        {"2026-02-30,Baseline\n", "t.csv: line 1: '2026-02-30' is no date YYYY-MM-DD or YYYY-MM-DDTHH:MM"},
        {"2026-03-02T25:00,Baseline\n", "t.csv: line 1: '2026-03-02T25:00' is no date YYYY-MM-DD or YYYY-MM-DDTHH:MM"},
        {"a.csv,Baseline,rat 1\n", "t.csv: line 1: a log's rule takes no subject: the log names its own"},
    };
    for (const auto& [text, message] : cases) {
        try {
            PhaseTable::parse(text, "t.csv");
            // Reached only if parse() did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << text << " was taken";
        } catch (const PhaseTableError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// A session at `fromS` to `toS` seconds of one day's wall clock.
StudySession timed(std::string file, int fromS, int toS, std::string subject, std::string observer,
                   std::string phase = "A") {
    // Every session made here has the same start text, so only the wall-clock milliseconds can put
    // sessions in order or make them overlap.
    StudySession s = session(std::move(file), "2026-03-02T10:00:00.000", std::move(subject), std::move(observer),
                             std::move(phase));
    s.startWallMs = fromS * 1000LL;
    s.endWallMs = toS * 1000LL;
    return s;
}

// Numbers the sessions by their place in the list before pairing, as the order of the logs on a
// command line would. The list is taken by value because the pairing consumes it.
Study paired(std::vector<StudySession> sessions) {
    for (std::size_t i = 0; i < sessions.size(); ++i) sessions[i].order = i;
    return pairSessions(std::move(sessions));
}

// Lists a subject's entries as file names: the sessions themselves, or with `checks` the log that
// checks each one, "-" where there is none. Entries hold indexes into study.sessions, so the
// subject must belong to the same study.
std::vector<std::string> files(const Study& study, const StudySubject& subject, bool checks = false) {
    std::vector<std::string> names;
    for (const StudyEntry& e : subject.entries)
        names.push_back(checks ? (e.check ? study.sessions[*e.check].file : "-") : study.sessions[e.session].file);
    return names;
}

TEST(StudyPairing, OverlappingLogsOfDifferentObserversAreOneCheckedSessionOfThePrimaryObserver) {
    // Ben checks once and starts first; Ann records every session, so hers is the session.
    const Study study = paired({timed("ann2.csv", 200, 300, "rat 1", "Ann"), timed("ben2.csv", 195, 290, "rat 1", "Ben"),
                                timed("ann1.csv", 100, 150, "rat 1", "Ann"), timed("ann3.csv", 300, 350, "rat 1", "Ann")});
    // An assertion and not an expectation, since the next line takes the first subject.
    ASSERT_EQ(study.subjects.size(), 1u);
    const StudySubject& s = study.subjects[0];
    EXPECT_EQ(files(study, s), (std::vector<std::string>{"ann1.csv", "ann2.csv", "ann3.csv"}));
    EXPECT_EQ(files(study, s, true), (std::vector<std::string>{"-", "ben2.csv", "-"}));
    // Session numbers start at 1, so the third entry is number 3, and Ben's log takes no number of
    // its own.
    EXPECT_EQ(s.entries[2].number, 3);
    // ann2 ends at 300 where ann3 starts: touching is no overlap.
    EXPECT_TRUE(study.conflicts.empty());
    EXPECT_TRUE(study.notes.empty());
}

TEST(StudyPairing, OverlapsOfOneObserverAreReportedNeverMerged) {
    // Rat 2's logs name no observer. Two empty names count as the same observer, so these logs are
    // a conflict as well and not a session with its check.
    const Study study = paired({timed("a.csv", 0, 100, "rat 1", "Ann"), timed("a-copy.csv", 50, 150, "rat 1", "Ann"),
                                timed("b.csv", 0, 100, "rat 2", ""), timed("c.csv", 10, 90, "rat 2", "")});
    ASSERT_EQ(study.subjects.size(), 2u);
    EXPECT_EQ(files(study, study.subjects[0]), (std::vector<std::string>{"a.csv", "a-copy.csv"}));
    EXPECT_EQ(files(study, study.subjects[1]), (std::vector<std::string>{"b.csv", "c.csv"}));
    EXPECT_EQ(study.conflicts,
              (std::vector<std::string>{"a.csv and a-copy.csv: two logs of subject rat 1 by observer Ann at overlapping "
                                        "times; both are drawn as sessions of their own",
                                        "b.csv and c.csv: two logs of subject rat 2 by an unnamed observer at "
                                        "overlapping times; both are drawn as sessions of their own"}));
}

TEST(StudyPairing, AThirdObserverAndACheckersSecondLogAreLeftOutWithTheirReason) {
    // Three logs overlap ann.csv, but a session holds one check. The log ben.csv takes it, while
    // ann0.csv overlaps nothing and stays unchecked.
    const Study study = paired({timed("ann.csv", 0, 100, "r", "Ann"), timed("ann0.csv", 200, 300, "r", "Ann"),
                                timed("ben.csv", 0, 100, "r", "Ben"), timed("cy.csv", 5, 95, "r", "Cy"),
                                timed("ben-again.csv", 10, 90, "r", "Ben")});
    const StudySubject& s = study.subjects[0];
    EXPECT_EQ(files(study, s), (std::vector<std::string>{"ann.csv", "ann0.csv"}));
    EXPECT_EQ(files(study, s, true), (std::vector<std::string>{"ben.csv", "-"}));
    EXPECT_EQ(study.notes, std::vector<std::string>{"cy.csv: a third observer's log of the session ann.csv, which "
                                                    "ben.csv checks already; left out"});
    // The two logs left out are reported in different lists: Cy's as a note, Ben's second as a
    // conflict, because one observer cannot have recorded twice at once.
    EXPECT_EQ(study.conflicts, std::vector<std::string>{"ben.csv and ben-again.csv: two logs of subject r by observer "
                                                        "Ben at overlapping times, checking ann.csv; the second is left out"});
}

TEST(StudyPairing, SubjectsStackByTheirFirstPhaseChangeAndPhasesComeInTheOrderMet) {
    // rat 3 changes first, rat 1 later, rat 2 never; "Probe" is met before "FR5".
    const Study study = paired({timed("1a.csv", 0, 10, "rat 1", "Ann", "Baseline"),
                                timed("1b.csv", 100, 110, "rat 1", "Ann", "Baseline"),
                                timed("1c.csv", 300, 310, "rat 1", "Ann", "FR5"),
                                timed("2a.csv", 20, 30, "rat 2", "Ann", "Baseline"),
                                timed("3a.csv", 40, 50, "rat 3", "Ann", "Baseline"),
                                timed("3b.csv", 200, 210, "rat 3", "Ann", "Probe"),
                                timed("3c.csv", 400, 410, "rat 3", "Ann", "FR5")});
    std::vector<std::string> order;
    for (const StudySubject& s : study.subjects) order.push_back(s.name);
    // Rat 3 changes phase with its session at 200 s, rat 1 with its session at 300 s.
    EXPECT_EQ(order, (std::vector<std::string>{"rat 3", "rat 1", "rat 2"}));
    // Met in order of time, not of the list: 1c.csv brings FR5 earlier in the list, but 3b.csv
    // brings Probe at 200 s, before FR5 at 300 s.
    EXPECT_EQ(study.phases, (std::vector<std::string>{"Baseline", "Probe", "FR5"}));
}

TEST(StudyChecks, ASubjectsPhaseAndEveryPhaseAreHeldToOneInFive) {
    // rat 1: 5 Baseline sessions, 1 checked (exactly a fifth); 6 FR5 sessions, 1 checked (under).
    std::vector<StudySession> logs;
    for (int i = 0; i < 11; ++i)
        logs.push_back(timed("a" + std::to_string(i) + ".csv", i * 100, i * 100 + 50, "rat 1", "Ann",
                             i < 5 ? "Baseline" : "FR5"));
    // Ben's two logs have the very times of a0.csv and a9.csv, so each checks one session: a0 is
    // Baseline, and a9 is FR5 because its index is not below 5.
    logs.push_back(timed("b0.csv", 0, 50, "rat 1", "Ben", "Baseline"));
    logs.push_back(timed("b9.csv", 900, 950, "rat 1", "Ben", "FR5"));
    const Study study = paired(std::move(logs));
    std::vector<std::string> rows;
    for (const CheckShare& s : checkShares(study))
        rows.push_back((s.everySubject ? "*" : s.subject) + "/" + (s.everyPhase ? "*" : s.phase) + " " +
                       std::to_string(s.checked) + "/" + std::to_string(s.sessions) + (meetsOneInFive(s) ? "" : " under"));
    // Exactly one in five is enough, so 1 of 5 passes and 1 of 6 does not. The subject's row over
    // all its phases is not held to the rule: 2 of 11 is 18.2 %, yet it has no mark here and no
    // warning below.
    EXPECT_EQ(rows, (std::vector<std::string>{"rat 1/Baseline 1/5", "rat 1/FR5 1/6 under", "rat 1/* 2/11",
                                              "*/Baseline 1/5", "*/FR5 1/6 under"}));
    EXPECT_EQ(checkWarnings(study), (std::vector<std::string>{"warning: rat 1, FR5: 1 of 6 checked (16.7 %), under one in five",
                                                              "warning: every subject, FR5: 1 of 6 checked (16.7 %), "
                                                              "under one in five"}));
}

TEST(StudyGraph, PointsFollowTheMeasureWithGapsWhereItIsUndefinedAndOneAxisForAll) {
    // rat 1: medians 2.5 s and none (one response); rat 2: 7 s, its phase changing after session 1.
    std::vector<StudySession> logs = {timed("a.csv", 0, 10, "rat 1", "Ann", "A"), timed("b.csv", 20, 30, "rat 1", "Ann", "A"),
                                      timed("c.csv", 0, 10, "rat 2", "Ann", "A"), timed("d.csv", 20, 30, "rat 2", "Ann", "B"),
                                      timed("e.csv", 20, 30, "rat 2", "Ben", "B")};
    // A curve is its count and twice its median in milliseconds, so 5000 stands for 2.5 s and
    // 14'000 for 7 s. Index 0 is the black curve, 1 the red.
    logs[0].curves[0] = {3, 5000};
    logs[1].curves[0] = {1, std::nullopt};
    logs[2].curves[0] = {2, 14'000};
    logs[3].curves[0] = {0, std::nullopt};
    StudyGraphOptions options;
    options.measure = StudyMeasure::medianIrt;
    const StudyGraph g = studyGraph(paired(std::move(logs)), options);
    ASSERT_EQ(g.panels.size(), 2u);
    EXPECT_EQ(g.panels[0].subject, "rat 2");  // its phase changes; rat 1's never does
    const std::vector<GraphPoint>& changed = g.panels[0].curves[0];
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].y, 7.0);
    EXPECT_FALSE(changed[0].checked);
    // A session without a median keeps its place as a point without a value, so the later sessions
    // do not move up. Its check is kept too: Ben's e.csv overlaps d.csv.
    EXPECT_EQ(changed[1].y, std::nullopt);
    EXPECT_TRUE(changed[1].checked);
    // Points on either side of a phase change belong to different stretches, which keeps the two
    // phases apart in the curve.
    EXPECT_NE(changed[0].stretch, changed[1].stretch);
    ASSERT_EQ(g.panels[0].stretches.size(), 2u);
    EXPECT_EQ(g.panels[0].stretches[1].phase, "B");
    // The stretch begins at session number 2, counted from 1, and not at index 2.
    EXPECT_EQ(g.panels[0].stretches[1].first, 2);
    EXPECT_EQ(g.panels[1].curves[0][0].y, 2.5);
    EXPECT_EQ(g.panels[1].curves[0][1].y, std::nullopt);
    EXPECT_TRUE(g.drawn[0]);
    EXPECT_FALSE(g.drawn[1]);  // no red response anywhere
    // Sessions are counted along one subject's panel: two here, though there are four sessions and
    // a check in all.
    EXPECT_EQ(g.sessions, 2);
    // A 55 mm panel has room for 4 ticks 8 mm apart: 7 s over 3 steps wants 2.33, so steps of
    // 5 s, up to the first above 7 s.
    EXPECT_DOUBLE_EQ(g.yStep, 5);
    EXPECT_DOUBLE_EQ(g.yTop, 10);
}

TEST(StudyCommand, ReturnCodesSayWhatWentWrongAndNothingHalfWrittenIsLeft) {
    test::InScratchDir dir;
    record("a.csv", {.subject = "rat 1", .observer = "Ann", .phase = "Baseline", .keys = responses(3, "2")});
    std::ofstream("garbage.csv") << "not,a,log\n";
    std::ofstream("bad-table.csv") << "2026-13-01,Baseline\n";
    // A directory already has this name, so the figure cannot be put there, and the last call must
    // fail without removing it.
    fs::create_directory("taken.svg");
    // A build without figures refuses `--out` with 2, like any call it cannot take, instead of
    // getting as far as the failed write that gives 1.
    const bool figures = figuresInThisBuild();
    struct Call {
        std::vector<std::string> args;
        int code;
    };
    // The codes fall into four groups: 2 for a call that is wrong in itself, 1 when an input or
    // output fails and there is no result, studyIncompleteStatus when a study was made without
    // some of its logs, and 0 for a whole one.
    const Call calls[] = {
        {{}, 2},
        {{"a.csv"}, 2},                              // neither --out nor --csv
        {{"a.csv", "--out", "s.eps"}, 2},
        {{"a.csv", "--csv", "--y", "speed"}, 2},
        {{"a.csv", "--csv", "--size", "20x20"}, 2},
        {{"a.csv", "--csv", "--label", "blue=Requests"}, 2},
        {{"a.csv", "--csv", "--bin", "0.0005"}, 2},  // finer than the logs' milliseconds
        {{"a.csv", "--csv", "--align", "video"}, 2},
        {{"a.csv", "--csv", "--phases"}, 2},
        {{"a.csv", "--csv", "--bogus"}, 2},
        {{"garbage.csv", "--csv"}, 1},               // nothing left to draw
        {{"missing.csv", "--csv"}, 1},
        {{"a.csv", "--csv", "--phases", "bad-table.csv"}, 1},
        {{"a.csv", "--csv", "--phases", "missing.csv"}, 1},
        {{"a.csv", "garbage.csv", "--csv"}, studyIncompleteStatus},
        {{"a.csv", "--csv"}, 0},
        {{"a.csv", "--out", "no/such/dir/s.svg"}, figures ? 1 : 2},
        {{"a.csv", "--out", "taken.svg"}, figures ? 1 : 2},
    };
    for (const Call& c : calls) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(run(c.args).code, c.code) << line;
    }
    // Just the files set up above may be left, so a partly written figure or a temporary file from
    // one of the failed calls would show. A directory is listed in no fixed order, hence the sort.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(".")) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.csv", "bad-table.csv", "garbage.csv", "taken.svg"}));
}

TEST(StudyCommand, ABadLogIsNamedWithItsLineAndTheRestIsStudied) {
    test::InScratchDir dir;
    fs::create_directory("logs");
    record("logs/a.csv", {.subject = "rat 1", .observer = "Ann", .phase = "Baseline", .keys = responses(3, "2")});
    // The clock an hour later keeps b.csv clear of a.csv, which lasts only seconds from 10:00;
    // they become sessions 1 and 2.
    record("logs/b.csv", {.clock = "11:00:00.00", .subject = "rat 1", .observer = "Ann", .phase = "FR5",
                          .keys = responses(6, "1")});
    // A row of b's copy counts two for one response.
    std::string text = test::readText("logs/b.csv");
    const std::size_t at = text.find(",response,black,2,");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 18 characters, so just the count changes: it goes from 1 to 3
    // while the row itself stays well formed.
    text.replace(at, 18, ",response,black,3,");
    std::ofstream("logs/c.csv", std::ios::binary) << text;
    // The argument is the directory, so the command finds the three logs by itself and names them
    // with the directory in front.
    const Captured c = run({"logs", "--csv"});
    EXPECT_EQ(c.code, studyIncompleteStatus);
    EXPECT_NE(c.err.find("logs/c.csv: line 6: "), std::string::npos) << c.err;
    EXPECT_NE(c.err.find("; left out of the study\n"), std::string::npos) << c.err;
    EXPECT_NE(c.err.find("the study is incomplete: 1 log that could not be read left out"), std::string::npos) << c.err;
    // The table holds the two good logs, a row a curve: rates 3 / 8 s and 6 / 7 s a minute.
    std::istringstream table(c.out);
    std::string header, line;
    std::getline(table, header);
    EXPECT_EQ(header, studyCsvHeader);
    std::vector<std::string> rates;
    while (std::getline(table, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        // Splits at every comma and knows no quoting, which is enough while no field has a comma
        // in it.
        for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
        // Picks the session number, phase, curve, rate and file. Three responses in 8 s are 22.50
        // a minute, and six in 7 s are 51.43.
        rates.push_back(f[1] + " " + f[4] + " " + f[7] + " " + f[9] + " " + f[13]);
    }
    EXPECT_EQ(rates, (std::vector<std::string>{"1 Baseline black 22.50 logs/a.csv", "1 Baseline red 0.00 logs/a.csv",
                                               "2 FR5 black 51.43 logs/b.csv", "2 FR5 red 0.00 logs/b.csv"}));
}

TEST(StudyCommand, TwoLogsOfOneObserverAtOnceAreReportedAndBothKept) {
    test::InScratchDir dir;
    record("a.csv", {.subject = "rat 1", .observer = "Ann", .keys = responses(3, "2")});
    // The copy has the same subject, observer and times as its source, so the two overlap from
    // start to end.
    fs::copy_file("a.csv", "a-again.csv");
    const Captured c = run({"a.csv", "a-again.csv", "--csv"});
    EXPECT_EQ(c.code, studyIncompleteStatus);
    EXPECT_NE(c.err.find("a.csv and a-again.csv: two logs of subject rat 1 by observer Ann at overlapping times"),
              std::string::npos)
        << c.err;
    // The newline ties the match to the start of a row. A row for session 2 shows that the second
    // log was kept beside the first.
    EXPECT_NE(c.out.find("\nrat 1,2,"), std::string::npos) << c.out;
}

TEST(StudyCommand, ALogNamedTwiceIsOneSession) {
    test::InScratchDir dir;
    fs::create_directory("logs");
    record("logs/a.csv", {.subject = "rat 1", .observer = "Ann", .keys = responses(3, "2")});
    // The directory already yields logs/a.csv, and the second argument names it again. The slash
    // after the directory must not make the two names differ.
    const Captured c = run({"logs/", "logs/a.csv", "--csv"});
    // A log named twice costs the study nothing, so this is a note and the code stays 0, unlike
    // the copied log in the test above.
    EXPECT_EQ(c.code, 0) << c.err;
    EXPECT_NE(c.err.find("note: logs/a.csv is named more than once; it is read once"), std::string::npos) << c.err;
    EXPECT_NE(c.out.find("\nrat 1,1,"), std::string::npos) << c.out;
    EXPECT_EQ(c.out.find("\nrat 1,2,"), std::string::npos) << c.out;
}

}  // namespace
}  // namespace skv
