// The log's file under faults: a directory that refuses the file, a full disk, short
// writes, the file removed while open, a name already taken. The recording goes on,
// the fault is told, and in the end the file holds every row, in order, once.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <utility>

#include "log/key_names.h"
#include "log/log_file.h"
#include "log/log_row.h"
#include "logged_run.h"
#include "portable.h"
#include "read_log.h"
#include "scenario.h"
#include "host/script/script_host.h"
#include "program/driver.h"
#include "readers/rows/log_reader.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using test::readText;

// The injected faults: the next `failures` calls of the kind fail with `error`. Writes
// fail only into the log itself (a file named session.csv), so a rescue file elsewhere
// can be written.
struct Faults {
    int openFailures = 0, writeFailures = 0, error = 0;
    bool halfWrites = false;
} faults;
std::intptr_t logHandle = -1;
// The sync thread syncs too.
std::atomic<int> syncFailures{0}, syncError{0};

SystemFile faultyCreate(const fs::path& name) {
    if (faults.openFailures > 0) {
        --faults.openFailures;
        noteFileError(faults.error);
        return {};
    }
    SystemFile file = systemLogFileOps().create(name);
    if (file.valid() && name.filename() == "session.csv") logHandle = file.nativeHandle();
    return file;
}

long long faultyWrite(SystemFile& file, const void* data, std::size_t size) {
    if (file.nativeHandle() == logHandle && faults.writeFailures > 0) {
        --faults.writeFailures;
        if (std::exchange(faults.halfWrites, false) && size > 1) return file.write(data, size / 2);
        noteFileError(faults.error);
        return -1;
    }
    return file.write(data, size);
}

// Called inside a sync, between the sync thread's taking the descriptor and its looking
// at the file: what the program thread may do meanwhile.
std::function<void()> duringSync;

bool faultySync(SystemFile& file) {
    if (duringSync) std::exchange(duringSync, {})();
    if (syncFailures.fetch_sub(1) > 0) {
        noteFileError(syncError);
        return false;
    }
    return file.sync();
}

const LogFileOps faultyOps{faultyCreate, faultyWrite, faultySync};

// The system's error codes for the faults, and its words for them (on Windows, as Wine
// says them).
struct SystemFault {
    int code;
    const char* text;
};
#ifdef _WIN32
constexpr SystemFault accessDenied{5, "Access denied"}, noPath{3, "Path not found"}, diskFull{112, "Disk full"},
                      ioError{1117, "I/O device error"};
#else
constexpr SystemFault accessDenied{EACCES, "Permission denied"}, noPath{ENOENT, "No such file or directory"},
                      diskFull{ENOSPC, "No space left on device"}, ioError{EIO, "Input/output error"};
#endif

std::string rowText(int n) { return "row " + std::to_string(n) + ",with,fields\r\n"; }

TEST(LogFile, FaultsKeepTheRowsAndWriteThemWhenTheFileCanBeWritten) {
    const struct {
        const char* name;
        Faults faults;
        std::string told;
    } cases[] = {
        {"directory refuses the file", {3, 0, accessDenied.code, false},
         std::string("cannot create session.csv: ") + accessDenied.text},
        {"no such directory yet", {2, 0, noPath.code, false}, std::string("cannot create session.csv: ") + noPath.text},
        {"disk full", {0, 3, diskFull.code, false}, std::string("cannot write session.csv: ") + diskFull.text},
        {"disk full after half a row", {0, 2, diskFull.code, true},
         std::string("cannot write session.csv: ") + diskFull.text},
        {"input/output error", {0, 1, ioError.code, false}, std::string("cannot write session.csv: ") + ioError.text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::InScratchDir dir;
        faults = c.faults;
        LogFile file("session.csv", "header\r\n", faultyOps);
        std::string expected = "header\r\n";
        bool toldSeen = false;
        for (int n = 1; n <= 6; ++n) {
            file.append(rowText(n));
            expected += rowText(n);
            if (!file.ok()) {
                toldSeen = toldSeen || file.fault() == c.told;
                EXPECT_TRUE(file.hasPending());
            }
        }
        EXPECT_TRUE(toldSeen) << file.fault();
        EXPECT_TRUE(file.ok());
        EXPECT_EQ(readText("session.csv"), expected);
    }
}

#ifdef _WIN32
// Windows keeps an open log's name: nobody can remove it while the program records.
TEST(LogFile, AnOpenLogCannotBeRemoved) {
    test::InScratchDir dir;
    LogFile file("session.csv", "header\r\n");
    file.append(rowText(1));
    std::error_code error;
    EXPECT_FALSE(fs::remove("session.csv", error));
    file.append(rowText(2));
    file.sync();
    EXPECT_FALSE(file.removedSeen());
    EXPECT_EQ(readText("session.csv"), "header\r\n" + rowText(1) + rowText(2));
}
#else
TEST(LogFile, AFileRemovedWhileOpenIsWrittenAgainWhole) {
    test::InScratchDir dir;
    LogFile file("session.csv", "header\r\n");
    file.append(rowText(1));
    file.append(rowText(2));
    fs::remove("session.csv");
    file.append(rowText(3));  // still goes to the removed file
    file.sync();
    EXPECT_TRUE(file.removedSeen());
    file.retry();
    file.append(rowText(4));
    EXPECT_EQ(readText("session.csv"), "header\r\n" + rowText(1) + rowText(2) + rowText(3) + rowText(4));
}

// The sync thread took the descriptor of a file since removed; before it looks, the
// program thread has written the file again. What it then sees of the old descriptor
// must not make the new, healthy file count as removed.
TEST(LogFile, ARemovalSeenOnAReplacedDescriptorIsNoNews) {
    test::InScratchDir dir;
    LogFile file("session.csv", "header\r\n", faultyOps);
    file.append(rowText(1));
    fs::remove("session.csv");
    duringSync = [&] {
        file.sync();   // the program thread's own sync sees the removal ...
        file.retry();  // ... and writes the file again
    };
    file.sync();
    EXPECT_FALSE(file.removedSeen());
    file.append(rowText(2));
    EXPECT_EQ(file.path(), "session.csv");
    EXPECT_EQ(file.rewrites(), 1);
    EXPECT_FALSE(fs::exists("session-2.csv"));
    EXPECT_EQ(readText("session.csv"), "header\r\n" + rowText(1) + rowText(2));
}
#endif

// A write-back error is the one sign of a disk that lost what it was given.
TEST(LogFile, ASyncErrorIsKeptForTheOwnerToTell) {
    test::InScratchDir dir;
    LogFile file("session.csv", "header\r\n", faultyOps);
    file.append(rowText(1));
    EXPECT_TRUE(file.sync());
    EXPECT_EQ(file.syncFault(), 0);
    syncError = ioError.code;
    syncFailures = 1;
    EXPECT_FALSE(file.sync());
    EXPECT_TRUE(file.sync()) << "the next sync is clean again";
    EXPECT_EQ(file.syncFault(), ioError.code) << "but the rows before the error may be gone";
}

TEST(LogFile, ANameAlreadyTakenIsNeverOverwritten) {
    test::InScratchDir dir;
    test::writeBytes("session.csv", {'o', 'l', 'd'});
    test::writeBytes("session-2.csv", {'o', 'l', 'd'});
    LogFile file("session.csv", "header\r\n");
    file.append(rowText(1));
    EXPECT_EQ(file.path(), "session-3.csv");
    EXPECT_EQ(readText("session.csv"), "old");
    EXPECT_EQ(readText("session-3.csv"), "header\r\n" + rowText(1));
}

TEST(LogRow, FieldsAreQuotedOnlyWhereCsvNeedsIt) {
    EXPECT_EQ(csvField("plain text"), "plain text");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(csvField(" padded"), "\" padded\"");
}

TEST(KeyNames, EveryKeyComesBackFromItsName) {
    const std::string keys[] = {"s", "S", "+", "\x86", "\x9B", "\r", "\x1b", " ", "\t", "\x01", "\x08",
                                std::string("\0\x3B", 2), std::string("\0\x86", 2), std::string("\0\x2D", 2),
                                std::string("\0\x99", 2), std::string(1, '\x7F')};
    for (const std::string& key : keys) {
        const std::string name = keyName(key);
        EXPECT_EQ(keyBytes(name), key) << name;
    }
    EXPECT_EQ(keyName("\x86"), "\u00e5");
    EXPECT_EQ(keyName("\r"), "enter");
    EXPECT_EQ(keyName(std::string("\0\x3B", 2)), "f1");
    EXPECT_EQ(keyName(std::string("\0\x99", 2)), "hex:00 99");
    EXPECT_EQ(keyBytes("no such key"), std::nullopt);
    EXPECT_EQ(keyBytes("hex:zz"), std::nullopt);
}

// The whole program, with the fault injected at a moment of the recording.
struct ProgramFault {
    const char* name;
    Faults faults;
    const char* told;
    bool fromTheStart = false;  // else from the moment "fail"
};

class LoggingFaults : public ::testing::TestWithParam<ProgramFault> {};

void PrintTo(const ProgramFault& f, std::ostream* out) { *out << f.name; }

TEST_P(LoggingFaults, TheRecordingGoesOnTheTitleAndStandardErrorSaySoAndNothingIsLost) {
    const ProgramFault& f = GetParam();
#ifdef _WIN32
    if (f.faults.error == 0) GTEST_SKIP() << "an open log cannot be removed on Windows";
#endif
    test::InScratchDir dir;
    faults = f.fromTheStart ? f.faults : Faults{};
    const std::string script = test::recording() + "wait 1\ntype ss\nshot before\nshot fail\nwait 1\ntype xxs\n"
                                                   "wait 0.5\nshot during\ntype p\nwait 0.5\nkey enter\nshot heal\n"
                                                   "wait 1\ntype sx\nwait 0.5\nshot after\nkey esc\n";
    const test::LoggedRun run = test::runLogged(script, "session.csv", [&](const std::string& shot) {
        if (shot == "fail" && !f.fromTheStart) {
            if (f.faults.error == 0) fs::remove("session.csv");
            else faults = f.faults;
        }
        if (shot == "heal") faults = {};
    }, &faultyOps);
    EXPECT_EQ(run.returnCode, 0);
    EXPECT_EQ(run.titles.at("before"), f.fromTheStart ? "Skalventor - LOG NOT WRITTEN (events kept, retrying)"
                                                      : "Skalventor - log: session.csv");
    if (f.faults.error != 0) {
        EXPECT_EQ(run.titles.at("during"), "Skalventor - LOG NOT WRITTEN (events kept, retrying)");
    }
    EXPECT_EQ(run.titles.at("after"), std::string("Skalventor - log: session.csv") +
                                          (f.faults.error == 0 ? " (it was removed; written again)" : ""));
    std::vector<std::string> told = run.messages;
    if (!f.fromTheStart) {
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), "session log: session.csv");
        told.erase(told.begin());
    }
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find(f.told), std::string::npos) << told[0];
    if (f.faults.error != 0) {
        ASSERT_EQ(told.size(), 2u) << "told once, and once more when it is written again";
        EXPECT_EQ(told[1], "the session log session.csv is written again; nothing was lost");
    }

    const test::ReadLog record = test::readLog("session.csv");
    int responses = 0;
    for (const LogRow& row : record.rows) responses += row.event == "response";
    EXPECT_EQ(responses, 7);
    EXPECT_TRUE(record.ended);
}

INSTANTIATE_TEST_SUITE_P(Program, LoggingFaults,
                         ::testing::Values(ProgramFault{"unwritable_directory", {1000, 0, accessDenied.code, false}, accessDenied.text, true},
                                           ProgramFault{"write_refused", {0, 1000, ioError.code, false}, ioError.text},
                                           ProgramFault{"disk_full", {0, 1000, diskFull.code, true}, diskFull.text},
                                           ProgramFault{"removed", {}, "was removed while recording"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv

namespace skv {
namespace {

TEST(SessionEnd, TheLastRowNamesHowTheProgramEnded) {
    const struct {
        std::string script, cause;
        int returnCode;
    } cases[] = {
        {test::recording() + "wait 1\ntype s\nkey esc\n", "Esc", 0},
        {test::recording() + "wait 1\ntype s\nwait 1\n", "input ended", 0},
        // The script ends while the save dialog asks for the name.
        {test::recording() + "wait 1\ntype s\ntype p\nwait 0.5\ntype s\n", "run-time error: Input past end of file", 62},
    };
    for (const auto& c : cases) {
        test::InScratchDir dir;
        const test::LoggedRun run = test::runLogged(c.script, "session.csv");
        EXPECT_EQ(run.returnCode, c.returnCode);
        const test::ReadLog record = test::readLog("session.csv");
        ASSERT_TRUE(record.ended) << c.cause;
        EXPECT_EQ(record.rows.back().detail, c.cause);
        int ends = 0;
        for (const LogRow& row : record.rows) ends += row.event == "end";
        EXPECT_EQ(ends, 1);
    }
}

TEST(SessionStart, TheStartRowHoldsTheSettingsAsTypedAndAsUsedWithSubjectNoteObserverAndPhase) {
    test::InScratchDir dir;
    ScriptHost host(parseScript(test::toRecording("0.5", "3") + "key esc\n"));
    LogOptions log;
    log.enabled = true;
    log.file = "session.csv";
    log.version = "9.9";
    log.subject = "rat 7; cage 2";
    log.note = "100% baseline";
    log.observer = "Kari; 2nd";
    log.phase = "FR 5; day 2";
    runProgram(host, log);
    EXPECT_EQ(host.title(), "Skalventor - observer Kari; 2nd - phase FR 5; day 2 - log: session.csv");
    const test::ReadLog record = test::readLog("session.csv");
    const LogRow& start = record.rows.front();
    EXPECT_EQ(start.event, "start");
    EXPECT_DOUBLE_EQ(start.recordingS, 0);
    EXPECT_EQ(startField(start, "version"), "9.9");
    EXPECT_EQ(startField(start, "minutes_entered"), "0.5");
    EXPECT_EQ(startField(start, "minutes"), "1");
    EXPECT_EQ(startField(start, "y_step_entered"), "3");
    EXPECT_EQ(startField(start, "y_step"), "3");
    EXPECT_EQ(startField(start, "time_of_day"), "12:00:00.00");
    EXPECT_EQ(startField(start, "subject"), "rat 7; cage 2");
    EXPECT_EQ(startField(start, "note"), "100% baseline");
    EXPECT_EQ(startField(start, "observer"), "Kari; 2nd");
    EXPECT_EQ(startField(start, "phase"), "FR 5; day 2");
    EXPECT_NE(start.detail.find(";note=100%25 baseline;observer=Kari%3B 2nd;phase=FR 5%3B day 2"), std::string::npos)
        << start.detail;
    EXPECT_EQ(readStartSettings(start.detail).phase, "FR 5; day 2");
    EXPECT_EQ(record.rows[1].event, "pause");
    EXPECT_EQ(record.rows[1].detail, "first pass");
}

}  // namespace
}  // namespace skv

namespace skv {
namespace {

// The home folder (HOME; on Windows the profile folder) is another one for the object's life.
#ifdef _WIN32
constexpr const char* homeVariable = "USERPROFILE";
#else
constexpr const char* homeVariable = "HOME";
#endif
class HomeAt {
public:
    explicit HomeAt(const fs::path& home)
        : had_(std::getenv(homeVariable) != nullptr), old_(had_ ? std::getenv(homeVariable) : "") {
        fs::create_directories(home);
        test::setEnvironment(homeVariable, home.string());
    }
    ~HomeAt() {
        if (had_) test::setEnvironment(homeVariable, old_);
        else test::unsetEnvironment(homeVariable);
    }

private:
    bool had_;
    std::string old_;
};

TEST(SessionRescue, RowsThatNeverCouldBeWrittenAreRescuedAtTheEndAndSaidWhere) {
    test::InScratchDir dir;
    const fs::path home = dir.path() / "home";
    test::LoggedRun run;
    {
        HomeAt at(home);
        run = test::runLogged(test::recording() + "wait 1\ntype sxs\nkey esc\n", "never/session.csv");
    }
    EXPECT_EQ(run.returnCode, 3) << "the log asked for was not written";
    ASSERT_FALSE(run.messages.empty());
    const std::string rescued = (home / "session.csv.rescued").string();
    EXPECT_EQ(run.messages.back(),
              "the session log never/session.csv could not be written; its unwritten rows are in " + rescued);
    const test::ReadLog record = test::readLog(rescued);
    EXPECT_TRUE(record.ended);
    int responses = 0;
    for (const LogRow& row : record.rows) responses += row.event == "response";
    EXPECT_EQ(responses, 3);
}

// The disk fills in the middle of a row and is still full at Esc: the log ends on its
// last whole row and the rescue file holds the header and the rows after it, whole, so
// that each reads alone and the two together are the session.
TEST(SessionRescue, ADiskStillFullAtTheEndLeavesWholeRowsInTheLogAndTheRescue) {
    test::InScratchDir dir;
    HomeAt at(dir.path() / "home");
    const test::LoggedRun run = test::runLogged(
        test::recording() + "wait 1\ntype ss\nwait 0.5\nshot fail\ntype xsx\nwait 0.5\nkey esc\n", "session.csv",
        [](const std::string& shot) {
            if (shot == "fail") faults = {0, 1'000'000, diskFull.code, true};
        },
        &faultyOps);
    faults = {};
    EXPECT_EQ(run.returnCode, 3);
    const std::string log = readText("session.csv");
    const std::string rescued = readText(dir.path() / "home" / "session.csv.rescued");
    const std::string header = std::string(logHeader) + "\r\n";
    ASSERT_EQ(rescued.substr(0, header.size()), header);

    const test::ReadLog written = test::readLogText(log);
    EXPECT_EQ(written.tornLine, "") << "the log ends on a whole row";
    EXPECT_FALSE(written.ended);
    const test::ReadLog whole = test::readLogText(log + rescued.substr(header.size()));
    EXPECT_EQ(whole.tornLine, "");
    EXPECT_TRUE(whole.ended);
    int responses = 0;
    for (const LogRow& row : whole.rows) responses += row.event == "response";
    EXPECT_EQ(responses, 5);
}

// The disk takes the rows but reports a write-back error: the title and standard error
// say that the log may lack rows, and the run does not end as a success.
TEST(SessionSync, AWriteBackErrorIsToldAndTheRunFails) {
    test::InScratchDir dir;
    const test::LoggedRun run = test::runLogged(
        test::recording() + "wait 1\ntype s\nshot fail\ntype p\nwait 0.5\nshot told\nkey enter\ntype s\nkey esc\n",
        "session.csv",
        [](const std::string& shot) {
            if (shot == "fail") {
                syncError = ioError.code;
                syncFailures = 1;
            }
        },
        &faultyOps);
    syncFailures = 0;
    EXPECT_EQ(run.returnCode, 3);
    EXPECT_EQ(run.titles.at("told"), "Skalventor - log: session.csv - LOG MAY BE INCOMPLETE (disk error)");
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[1], std::string("session log: cannot bring session.csv to the disk: ") + ioError.text +
                                   "; rows written before it may be missing from the file");
    EXPECT_TRUE(test::readLog("session.csv").ended);
}

}  // namespace
}  // namespace skv

namespace skv {
namespace {

TEST(SessionTitle, OnceAPenLeavesTheTopTheTitleSaysTheChartIsFullAndTheLogGoesOn) {
    test::InScratchDir dir;
    // Each response lifts the black pen 101 pixels: the fourth takes it from 390 above the top.
    const test::LoggedRun run = test::runLogged(
        test::recording("1", "100") + "wait 1\ntype sss\nwait 0.1\nshot three\ntype s\nwait 0.1\nshot four\nkey esc\n",
        "session.csv");
    EXPECT_EQ(run.titles.at("three"), "Skalventor - log: session.csv");
    EXPECT_EQ(run.titles.at("four"), "Skalventor - log: session.csv - chart full, the log goes on recording");
}

}  // namespace
}  // namespace skv
