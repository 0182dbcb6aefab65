// Reading a session log back: every field in the writer's own form and range, every row
// against what the recorder could have logged after the rows before it, a last line cut
// short reported and skipped, and anything else an error naming its line, met as the log
// streams by. And the figures of a hand-worked fixture log.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "fixture_logs.h"
#include "logged_run.h"
#include "read_log.h"
#include "readers/commands/commands.h"
#include "readers/rows/log_reader.h"
#include "readers/summary/summary.h"
#include "scenario.h"

namespace skv {
namespace {

// The tests below pick rows of this log by their 1-based line number: 1 header, 2 start, 3 first
// pause, 4 its resume, 5 and 6 black responses, 7 a red response, 8 a black marker, 11 the pause
// at 40 s, 12 a key, 13 the resume, 14 a sweep, 17 the end. Adding, removing or moving a line
// there shifts all those numbers and the messages expected with them.
const std::string fixturePath = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

// Read from disk again on each call, so a test may change its copy without touching what another
// one sees.
std::string fixture() { return test::readText(fixturePath); }

// The fixture's first `n` lines (header included), each with its CR LF.
std::string firstLines(int n) {
    // `n` may run from 0, which gives an empty text, to the 17 lines the fixture has. Past the
    // last line feed `find` gives npos, and npos + 1 wraps to 0, so 18 would give an empty text
    // too and not the whole log.
    const std::string text = fixture();
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

// `n` counts from 1, the header. The line is what firstLines(n) has beyond firstLines(n - 1), so
// its CR LF stays on and lines can be joined again as they are.
std::string lineOf(int n) { return firstLines(n).substr(firstLines(n - 1).size()); }

// A line of the fixture (no quoted fields) with one field replaced.
std::string withField(std::string line, int column, const std::string& value) {
    // Steps over `column` commas to the field's first character; columns count from 0, so time is
    // 0 and red_y is 11. The field ends at the next comma, or at the CR for the last column, where
    // the comma search gives npos and `min` picks the CR. The value goes in raw: one with a comma
    // in it, such as "red_y,clock_ms", adds a column, and quotes must come with the value.
    std::size_t from = 0;
    for (int i = 0; i < column; ++i) from = line.find(',', from) + 1;
    const std::size_t to = std::min(line.find(',', from), line.find('\r', from));
    return line.replace(from, to - from, value);
}

// Lines `from` to `to` of the fixture.
std::string lines(int from, int to) { return firstLines(to).substr(firstLines(from - 1).size()); }

// The fixture as a log with session_ms: the program started 5 s before the recording.
std::string withSessionMs(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    for (int n = 1; std::getline(in, line); ++n) {
        line.pop_back();  // CR
        if (n == 1) {
            out += line + ",session_ms\r\n";
            continue;
        }
        // The clock is column 7, so it starts after the seventh comma. Counting bare commas works
        // because the fixture has no quoted fields.
        const std::size_t clockAt = [&] {
            std::size_t at = 0;
            for (int i = 0; i < 7; ++i) at = line.find(',', at) + 1;
            return at;
        }();
        // The fixture starts at clock 36000 (10:00:00), which becomes 5000 ms. The red response at
        // 12 s of recording has the clock 36014, hence 14 * 1000 + 5000 = 19000. Rounding, not
        // truncating, keeps a product that falls just under a whole millisecond from losing one.
        const double clock = std::stod(line.substr(clockAt, line.find(',', clockAt) - clockAt));
        out += line + "," + std::to_string(std::llround((clock - 36000) * 1000) + 5000) + "\r\n";
    }
    return out;
}

// Bins are a minute wide unless the caller says otherwise. The stream is declared before the
// reader that pulls rows from it, so it is also destroyed after it.
std::string summaryOf(const std::string& text, long long binMs = 60'000) {
    std::istringstream in(text);
    LogReader log(in);
    return summarizeSession(log, binMs);
}

// Reads the whole log and turns the outcome into text that a table of cases can compare. A log
// that reads through gives "no error". Just LogError is caught here; another exception leaves the
// helper and fails the test that called it.
std::string errorOf(const std::string& text) {
    try {
        test::readLogText(text);
    } catch (const LogError& e) {
        return e.what();
    }
    return "no error";
}

// `error` is the beginning of the expected message, not necessarily all of it. It should run far
// enough to hold the line number and the reason, because a shorter one would match other refusals
// as well.
struct ErrorCase {
    std::string text, error;
};

// Cuts the actual message to the length of the expected one, so a case may leave off the tail. A
// message shorter than expected stays whole and so still differs.
void expectErrors(const std::vector<ErrorCase>& cases) {
    for (const auto& c : cases) {
        const std::string error = errorOf(c.text);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

// Seventeen lines less the header give sixteen rows. The second half asks a fresh reader for its
// settings before taking a single row from it: the header and the start row have been read by the
// time the constructor returns.
TEST(SessionReader, ReadsTheFixtureWithItsTypesAndStartFields) {
    const test::ReadLog record = test::readLogText(fixture());
    ASSERT_EQ(record.rows.size(), 16u);
    EXPECT_TRUE(record.ended);
    EXPECT_TRUE(record.tornLine.empty());
    EXPECT_EQ(record.lines[3], 5);
    const LogRow& red = record.rows[5];
    EXPECT_EQ(red.event, "response");
    EXPECT_EQ(red.curve, "red");
    EXPECT_EQ(red.count, 1);
    EXPECT_DOUBLE_EQ(red.recordingS, 12);
    // Two black responses came before this red one, and each moved the black pen up by one from
    // 390, so it stands at 388 although the row belongs to the red curve.
    EXPECT_DOUBLE_EQ(red.blackY, 388);
    EXPECT_EQ(red.sessionMs, std::nullopt);
    EXPECT_EQ(startField(record.rows[0], "subject"), "rat 7");
    EXPECT_EQ(startField(record.rows[0], "minutes_entered"), "1");
    // A name the start row does not carry gives nullopt, which a caller can tell from a field that
    // is there but empty.
    EXPECT_EQ(startField(record.rows[0], "note"), std::nullopt);

    std::istringstream in(fixture());
    LogReader log(in);
    EXPECT_FALSE(log.hasSessionMs());
    EXPECT_EQ(log.settings().minutes, 1);
    EXPECT_EQ(log.settings().yStep, 0);
    EXPECT_EQ(log.settings().timeOfDay, "10:00:00.00");
    EXPECT_EQ(log.settings().subject, "rat 7");
}

// With session_ms added the summary has to come out the same to the letter, because the added
// column runs in step with the clock and so tells nothing new about a log that stays within one
// day.
TEST(SessionReader, ALogWithTheSessionClockGivesItsMillisecondsAndTheSameRows) {
    const std::string text = withSessionMs(fixture());
    const test::ReadLog record = test::readLogText(text);
    ASSERT_EQ(record.rows.size(), 16u);
    EXPECT_EQ(record.rows[0].sessionMs, 5000);
    EXPECT_EQ(record.rows[5].sessionMs, 19000);
    EXPECT_EQ(summaryOf(text), summaryOf(fixture()));
    // A later version may add columns after it.
    std::string more = text;
    // Puts a further column at the end of the header and of the rows alike. The step of 8 passes
    // the six characters of ",extra" and the CR LF behind them; a smaller step would find the same
    // line end again and insert for ever.
    for (std::size_t at = 0; (at = more.find("\r\n", at)) != std::string::npos; at += 8) more.insert(at, ",extra");
    EXPECT_EQ(test::readLogText(more).rows.size(), 16u);
}

// A log of some 9,000 rows, a megabyte: its rows cross the reader's buffer at every
// offset a row can, and each must come out as the line it was, field by field.
TEST(SessionReader, ALogLongerThanTheReadersBufferGivesEveryRowAsItsLine) {
    test::InScratchDir dir;
    std::string script = test::recording();
    // Ten of the 5,000 steps (499, 999 and so on to 4999) type p and press Enter, so pauses are
    // mixed in; the others type two keys each, 9,980 in all. The short waits between keys let the
    // times change from row to row.
    for (int i = 0; i < 5000; ++i) script += i % 500 == 499 ? "type p\nwait 0.1\nkey enter\n" : "type sx\nwait 0.3\n";
    ASSERT_EQ(test::runLogged(script + "key esc\n", "session.csv").returnCode, 0);
    const std::string text = test::readText("session.csv");
    // Guards the point of the test: if the recorder came to log less, the file might fit in the
    // buffer and the comparison below would pass without crossing its edge.
    ASSERT_GT(text.size(), 900'000u);
    const test::ReadLog record = test::readLog("session.csv");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    std::size_t n = 0;
    for (; std::getline(lines, line); ++n) {
        // An ASSERT, not an EXPECT, because the next line indexes `rows` with `n` and must not run
        // past its end when the reader dropped a row.
        ASSERT_LT(n, record.rows.size());
        const LogRow& row = record.rows[n];
        std::vector<std::string> f;
        // A plain split at commas is an independent check on the reader, but it holds just for
        // rows without quoted commas. `getline` also drops an empty field at the very end;
        // session_ms is last and filled in, so all thirteen fields are counted.
        std::istringstream fields(line.substr(0, line.size() - 1));  // without the CR
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        ASSERT_EQ(f.size(), 13u) << line;
        EXPECT_EQ(row.time, f[0]) << line;
        EXPECT_EQ(row.event, f[3]) << line;
        // Rows such as pauses have no count. The reader gives an empty optional for them, which
        // has to match the empty field and not a 0.
        EXPECT_EQ(row.count ? std::to_string(*row.count) : "", f[5]) << line;
        EXPECT_EQ(row.penX, std::stoi(f[8])) << line;
        EXPECT_EQ(row.sessionMs, std::stoll(f[12])) << line;
        EXPECT_EQ(row.detail, f[6]) << line;
    }
    // The loop shows that each line has its row; this shows that the reader made no rows beyond
    // them.
    EXPECT_EQ(n, record.rows.size());
    EXPECT_GT(n, 9000u);
    EXPECT_TRUE(record.ended);
}

// A recording that is interrupted can leave half a row behind. The rows before it must survive,
// `ended` must stay false and the message must name the line, in whichever way the cut shows:
// missing fields, a missing line end, an empty line or a tail of zeros.
TEST(SessionReader, ALastLineCutShortIsReportedAndSkippedWhateverEndsIt) {
    const std::string whole = firstLines(9);
    // Thirty characters for the time and its comma, seven for "30.000,", one for the sweep: the
    // cut falls after the third of twelve fields.
    const std::string cut = lineOf(10).substr(0, 38);  // three fields
    // The second case has all twelve fields and lacks just the CR LF. It is still skipped, because
    // without the line end nothing shows that the last number is whole: a red_y of 38 could be the
    // start of 389.
    const std::string cuts[] = {
        whole + cut,                                          // mid-row
        whole + lineOf(10).substr(0, lineOf(10).size() - 2),  // all but its line end
        whole + cut + "\r\n",                                 // cut in an editor, the line end kept
        whole + cut + "\n",
        whole + "\r\n",                                       // an empty last line
        whole + std::string(4096, '\0'),                      // the zero tail a power cut leaves
        whole + lineOf(10).substr(0, 30) + std::string(100, '\0'),
        whole + cut + "\r\n" + std::string(100, '\0'),
    };
    for (const std::string& text : cuts) {
        const test::ReadLog record = test::readLogText(text);
        EXPECT_EQ(record.rows.size(), 8u) << text;
        EXPECT_FALSE(record.ended);
        EXPECT_EQ(record.tornLine, "line 10 is incomplete (the recording was cut short there) and was skipped");
    }
    // Before the last line a short one is an error.
    expectErrors({{whole + cut + "\r\n" + lineOf(10), "line 10: 3 fields where the header has 12"},
                  {whole + "\r\n" + lineOf(10), "line 10: 1 field where the header has 12"}});
}

// The first cases break the header or the start row, and the later ones a row in the middle. Where
// the broken line is short, a good one follows it, because a short last line would be skipped as
// cut off and not refused. The overlong line needs none after it, since it is refused as soon as
// it passes the limit.
TEST(SessionReader, WhatIsNoLogOfOursIsAnErrorWithItsLine) {
    const std::string head = firstLines(4);  // header, start, first pause, resume
    const std::string response = lineOf(5);
    expectErrors({
        {"", "line 1: the log is empty"},
        {"name,age\r\nBo,3\r\n", "line 1: not a session log of this program"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "line 1: not a session log of this program"},
        {withField(firstLines(1), 11, "red_y,clock_ms") + lineOf(2), "line 1: not a session log of this program"},
        {withField(firstLines(1), 1, "recording_ms") + lineOf(2), "line 1: not a session log of this program"},
        {firstLines(1).substr(0, 40), "line 1: not a session log: the header line is incomplete"},
        {firstLines(1), "line 2: the log has no start row"},
        {firstLines(1) + lineOf(3), "line 2: the log does not begin with its start row"},
        {head + response.substr(0, 20) + std::string(3, '\0') + "\r\n" + lineOf(6), "line 5: zero bytes inside the log"},
        {head + "\"open quote,\r\n" + lineOf(6), "line 5: a quoted field is not closed"},
        {head + "a\"b\"\r\n" + lineOf(6), "line 5: a quote inside a field that is not quoted"},
        {head + "\"a\"b,\r\n" + lineOf(6), "line 5: text after a closing quote"},
        {head + response.substr(0, 30) + std::string(LogReader::maxLineBytes, 'x'),
         "line 5: a line longer than 1 MiB, which no session log has"},
    });
}

// Values the recorder could never have written, each in the row where it would stand.
TEST(SessionReader, EveryFieldIsReadInTheWritersFormAndRangeOnly) {
    const std::string head = firstLines(4);
    const std::string response = lineOf(5);  // black response 1 at 5.000 s, pens at 132, 389/390
    // Some values test what a looser parser would let through. 4294967297 is 2^32 + 1 and would
    // become 1 if narrowed to 32 bits, and 4294967386 would become 90, both plausible in their
    // columns. Forms such as "05.000", "5e0" and "0x84" are numbers to the standard conversions
    // but not in the writer's own form.
    const struct {
        int column;
        std::string value, error;
    } cases[] = {
        {0, "yesterday", "the time 'yesterday' is not a time of the form"},
        {0, "2026-02-30T10:00:07.000+01:00", "the time '2026-02-30"},
        {0, "2026-03-02T24:00:07.000+01:00", "the time '2026-03-02T24"},
        {0, "2026-03-02 10:00:07.000+01:00", "the time '2026-03-02 10"},
        {1, "x5", "the recording_s 'x5' is not seconds with three decimals"},
        {1, "0x5p0", "the recording_s '0x5p0' is not"},
        {1, " 5.000", "the recording_s ' 5.000' is not"},
        {1, "5.000 ", "the recording_s '5.000 ' is not"},
        {1, "+5.000", "the recording_s '+5.000' is not"},
        {1, "05.000", "the recording_s '05.000' is not"},
        {1, "5.0", "the recording_s '5.0' is not"},
        {1, "5", "the recording_s '5' is not"},
        {1, "5e0", "the recording_s '5e0' is not"},
        {1, "nan", "the recording_s 'nan' is not"},
        {1, "inf", "the recording_s 'inf' is not"},
        {1, std::string(300, '9') + ".000", "the recording_s '9999"},
        {1, "1000000000.001", "the recording_s '1000000000.001' is not"},
        {2, "4294967297", "the sweep '4294967297' is not a whole number from 1 to 2147483647"},
        {2, "01", "the sweep '01' is not"},
        {2, "0", "the sweep '0' is not"},
        {3, "respons", "the event 'respons' is not an event of the log"},
        {4, "blue", "the curve 'blue' is not black, red or empty"},
        {5, "4294967297", "the count '4294967297' is not"},
        {5, "-1", "the count '-1' is not"},
        {5, "1.0", "the count '1.0' is not"},
        {6, "\"s\"", "the detail 's' is not quoted as the log writes it"},
        {7, "86400.000", "the clock '86400.000' is not a time of day"},
        {7, "-1.000", "the clock '-1.000' is not"},
        {8, "4294967386", "the pen_x '4294967386' is not a whole number from -536870912 to 536870912"},
        {8, "13.2", "the pen_x '13.2' is not"},
        {8, "-0", "the pen_x '-0' is not"},
        {9, "0x84", "the prev_pen_x '0x84' is not"},
        {10, "389.0", "the black_y '389.0' is not a pen height as the log writes it"},
        {10, "3.89e2", "the black_y '3.89e2' is not"},
        {10, "389.000001", "the black_y '389.000001' is not"},
        {10, "nan", "the black_y 'nan' is not"},
        {10, "1e400", "the black_y '1e400' is not"},
        {11, " 390", "the red_y ' 390' is not"},
        {11, "\"390\"", "the red_y '390' is not written as the log writes it (it is quoted)"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(head + withField(response, c.column, c.value));
        EXPECT_EQ(error, "line 5: " + c.error + error.substr(std::min(error.size(), 8 + c.error.size())))
            << c.column << " " << c.value;
    }
    // The 64-bit forms the writer gives, beyond 32 bits, are read as they are.
    // A key row's pens may stand anywhere the recorder can hold them (a pass past the edge).
    std::string key = response;
    // Turns the response into a key row one field at a time. Curve and count have to be empty for
    // a key, and black_y goes back from 389 to 390 because without the response the black pen has
    // not moved.
    for (const auto& [column, value] : {std::pair{3, "key"}, {4, ""}, {5, ""}, {6, "q"}, {10, "390"}})
        key = withField(key, column, value);
    // Both ends of the allowed range, 2^29 to either side, are themselves valid. The expected four
    // rows are the start, the first pause, its resume and this key.
    const test::ReadLog far = test::readLogText(head + withField(withField(key, 8, "536870912"), 9, "-536870912"));
    ASSERT_EQ(far.rows.size(), 4u);
    EXPECT_EQ(far.rows[3].penX, 536870912);
    EXPECT_EQ(far.rows[3].prevPenX, -536870912);
}

// The start row holds both what was typed (the `_entered` fields) and what the recorder made of
// it. Each must be valid alone and the second must follow from the first: a typed Y step of 3
// beside a y_step of 0 is refused although both are possible values.
TEST(SessionReader, TheStartRowsSettingsAreAnswersTheQuestionsTake) {
    const std::string header = firstLines(1);
    const std::string start = lineOf(2);
    auto startWith = [&](const std::string& from, const std::string& to) {
        std::string line = start;
        line.replace(line.find(from), from.size(), to);
        return header + line + lines(3, 5);
    };
    const struct {
        std::string from, to, error;
    } cases[] = {
        {"y_step_entered=0", "y_step_entered=1e30", "y_step_entered '1e30' is no answer the question takes"},
        {"y_step_entered=0", "y_step_entered=nan", "y_step_entered 'nan' is no answer the question takes"},
        {"y_step_entered=0", "y_step_entered=abc", "y_step_entered 'abc' is no answer the question takes"},
        {"y_step_entered=0", "y_step_entered=" + std::string(300, '1'), "y_step_entered '1111"},
        {"y_step_entered=0", "y_step_entered=3", "y_step 0 does not follow from y_step_entered '3'"},
        {"y_step=0", "y_step=70000", "y_step '70000' is no Y step of the recorder"},
        {"minutes_entered=1", "minutes_entered=2", "minutes 1 does not follow from minutes_entered '2'"},
        {"minutes_entered=1", "minutes_entered=1e99", "minutes_entered '1e99' is no answer"},
        {"minutes=1", "minutes=0.5", "minutes '0.5' is no sweep length of the recorder"},
        {"minutes=1", "minutes=1.0", "minutes '1.0' is no sweep length"},
        {"time_of_day=10:00:00.00", "time_of_day=25:00:00.00", "time_of_day '25:00:00.00' is not of the form"},
        {"version=1.0.0;", "", "detail lacks its version"},
        {"subject=rat 7", "subject=rat 7;subject=rat 8", "subject is given twice"},
        {"subject=rat 7", "subject=rat%7", "subject has a % that starts no %25 or %3B"},
        {"subject=rat 7", "rat 7", "detail has 'rat 7', no name=value field"},
        {",36000.000,90,90,390,390", ",36000.000,91,90,390,390", "is not that of a new recording"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(startWith(c.from, c.to));
        // Messages about a single setting begin "the start row's", while the one about the pens
        // and clock of the whole row begins "the start row". The start is checked apart from the
        // reason because other words may stand between them.
        const std::string wanted = c.error.rfind("is not that", 0) == 0 ? "line 2: the start row " : "line 2: the start row's ";
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.substr(0, wanted.size()), wanted) << error;
    }
    // What the questions took, however it was typed, is read.
    const std::string typed[][2] = {{"minutes_entered=1;minutes=1", "minutes_entered=1e30;minutes=100000"},
                                    {"minutes_entered=1", "minutes_entered=0.5"},
                                    {"minutes_entered=1", "minutes_entered=&H1"},
                                    {"y_step_entered=0", "y_step_entered= 0"},
                                    {"y_step_entered=0", "y_step_entered=0.4"},
                                    {"subject=rat 7", "subject=rat 7;cage=2"}};
    // Odd answers are fine if the setting fits them: 1e30 minutes goes with 100000, 0.5 and &H1
    // both with 1, and a Y step of 0.4 with 0. A name the reader does not know, here cage=2, is no
    // error either.
    for (const auto& t : typed) EXPECT_EQ(errorOf(startWith(t[0], t[1])), "no error") << t[1];
}

// Rows the recorder could not have written after the rows before them.
TEST(SessionReader, ARowThatCannotFollowTheRowsBeforeIsRefusedWithItsLine) {
    // After this head the log is recording, at 0 s of recording time and clock 36002, with both
    // pens at height 390. Adding lines(5, 11) takes it to the pause at 40 s. The cases choose
    // between the two to put a row into the wrong state.
    const std::string head = firstLines(4);  // ... the first pause and its resume at 2 s
    // The resume stands at clock 36052, ten seconds after the pause. Moving it to 72104 while its
    // session_ms stays makes the last case's difference of 72104 - 36052 = 36052 s.
    const std::string pause = lineOf(11), key = lineOf(12), resume = lineOf(13), sweep = lineOf(14);
    // Logged at 5.000 s with the clock at 36007, five seconds after the resume on both. With the
    // clock at 72007 it has moved by 72007 - 36002 = 36005 s against 5 s of recording, the figures
    // the message gives. For the case in the first pause the time and clock are changed as well
    // (0.000 and 36001.500), so that being paused is all that is wrong with the row.
    const std::string response = lineOf(5);
    expectErrors({
        // The crafted log that made a replay save: a response while paused.
        {firstLines(3) + withField(withField(response, 1, "0.000"), 7, "36001.500"), "line 4: a response while paused"},
        {head + lines(5, 11) + withField(lineOf(8), 1, "40.000"), "line 12: a marker while paused"},
        {head + withField(withField(pause, 3, "save"), 6, "chart.skv"), "line 5: a save while recording"},
        {head + resume, "line 5: a resume while recording"},
        {head + lines(5, 11) + pause, "line 12: a pause while paused"},
        {firstLines(2) + lineOf(4), "line 3: a resume before the pause every recording begins in"},
        {head + withField(response, 6, "x"), "line 5: a response of the black curve cannot have the detail 'x'"},
        {head + withField(lineOf(8), 6, "m"), "line 5: a marker of the black curve cannot have the detail 'm'"},
        {head + withField(withField(response, 4, ""), 5, ""), "line 5: a response without its curve and count"},
        {head + withField(response, 5, "2"), "line 5: the black count does not follow on (1 after 0)"},
        {head + lines(5, 7) + withField(lineOf(8), 5, "3"), "line 8: the black count does not follow on (2 after 2)"},
        {head + withField(response, 2, "2"), "line 5: the sweep number does not follow on"},
        {head + lines(5, 13) + withField(sweep, 2, "3"), "line 14: the sweep number does not follow on"},
        {head + lines(5, 13) + withField(sweep, 8, "91"), "line 14: a sweep that does not put the pens back at x 90"},
        {head + response + withField(withField(response, 1, "4.000"), 7, "36006.000"),
         "line 6: the recording time goes back (rows out of order)"},
        {head + lines(5, 11) + withField(key, 1, "41.000"), "line 12: the recording time moves while paused"},
        {head + lines(5, 11) + withField(key, 7, "36040.000"), "line 12: the clock goes back"},
        // The clock jumps by hours while recording_s stands, or the other way round.
        {head + withField(response, 7, "72007.000"),
         "line 5: the recording time and the clock disagree (recording_s moves by 5.000 s, the clock by 36005.000 s)"},
        {head + withField(response, 1, "5000.000"), "line 5: the recording time and the clock disagree"},
        {head + withField(response, 10, "390"), "line 5: the black_y 390 is not where the rows before put the pen (389)"},
        {head + withField(response, 11, "389"), "line 5: the red_y 389 is not where the rows before put the pen (390)"},
        {head + lines(5, 13) + withField(sweep, 10, "386"), "line 14: the black_y 386 is not where"},
        {head + withField(response, 8, "601"), "line 5: a response right of the chart's edge (pen_x 601)"},
        {head + withField(withField(pause, 3, "key"), 6, "bogus"), "line 5: a key cannot have the detail 'bogus'"},
        {head + withField(withField(pause, 3, "key"), 6, "hex:73"), "line 5: a key cannot have the detail 'hex:73'"},
        {firstLines(16) + withField(lineOf(17), 6, "tired"), "line 17: an end cannot have the detail 'tired'"},
        {head + withField(pause, 4, "red"), "line 5: a pause row with a curve or count"},
        {head + firstLines(2).substr(firstLines(1).size()), "line 5: a second start row"},
        {fixture() + lineOf(17), "line 18: a row after the end row"},
        {withSessionMs(firstLines(5)) +
             withField(withField(withSessionMs(firstLines(6)).substr(withSessionMs(firstLines(5)).size()), 12, "8000"),
                       7, "36003.000"),
         "line 6: the session clock goes back"},
        {withSessionMs(firstLines(12)) + withField(withSessionMs(firstLines(13)).substr(withSessionMs(firstLines(12)).size()),
                                                   7, "72104.000"),
         "line 13: the clock and the session clock disagree (the clock is 36052.000 s off)"},
    });
}

// Accepting too little would make real recordings unreadable, so this is the counterpart to the
// refused details above. The keys are tried in the row after the pause at 40 s, and those logs
// stop there without an end row, which is no error. The last key is a lone quote character: quoted
// and doubled as CSV asks, it takes four.
TEST(SessionReader, TheEndCausesAndKeysTheProgramLogsAreRead) {
    for (const char* cause : {"Esc", "window closed", "SIGINT", "SIGTERM", "SIGHUP", "input ended",
                              "run-time error: Overflow"})
        EXPECT_EQ(errorOf(firstLines(16) + withField(lineOf(17), 6, cause)), "no error") << cause;
    for (const char* key : {"S", "l", "enter", "f1", "ctrl-a", "hex:00 99", "space", "\"\"\"\""})
        EXPECT_EQ(errorOf(firstLines(11) + withField(lineOf(12), 6, key)), "no error") << key;
}

// A stream that gives `prefix` and then `filler` for ever, and counts what was read.
class EndlessBuffer : public std::streambuf {
public:
    // `filler` must not be empty: `underflow` returns the first character of the chunk it has just
    // set up.
    EndlessBuffer(std::string prefix, std::string filler) : prefix_(std::move(prefix)), filler_(std::move(filler)) {}
    // Counts the bytes handed over to the stream, which may be more than the reader has looked at.
    std::size_t given() const { return given_; }

protected:
    // Called by the stream when its get area is used up. The first call gives the whole prefix, or
    // the filler if there is none, and later calls the filler again. End of file is never
    // returned, so code that wants the whole input before judging it would not come back.
    int_type underflow() override {
        // The chunk is kept in a member because `setg` stores pointers into it, and they have to
        // stay valid until the next call.
        chunk_ = given_ < prefix_.size() ? prefix_.substr(given_) : filler_;
        given_ += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        // `to_int_type` keeps a byte of 0xFF apart from the end-of-file value; returning the plain
        // char could end the stream in the middle of the random bytes.
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::string prefix_, filler_, chunk_;
    std::size_t given_ = 0;
};

// The input has no end, so the reader can pass just by refusing the log while it streams, within a
// bounded number of bytes.
TEST(SessionReader, ABadLineIsReportedAsItIsMetNotAfterTheWholeLogIsRead) {
    std::string random(1 << 16, '\0');
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes on each
    // run, so a failure can be repeated.
    unsigned state = 12345;
    for (char& c : random) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    // In the open-quote case the filler does have line ends, but inside quotes they belong to the
    // field, so the line goes on growing up to the limit. The last case puts a wrong count before
    // valid key rows without end, so a reader that checked rows after collecting them would never
    // get to report it.
    const struct {
        const char* name;
        std::string prefix, filler, error;
    } cases[] = {
        {"random bytes", "", random, "line 1: not a session log"},
        {"one endless line", firstLines(4), std::string(1 << 16, '7'), "line 5: a line longer than 1 MiB"},
        {"an open quote", firstLines(4) + "\"", std::string(1 << 12, ',') + "\r\n", "line 5: a line longer than 1 MiB"},
        {"a bad row before endless rows", firstLines(4) + withField(lineOf(5), 5, "7"), lineOf(12),
         "line 5: the black count does not follow on"},
    };
    for (const auto& c : cases) {
        EndlessBuffer buffer(c.prefix, c.filler);
        std::istream in(&buffer);
        std::string error = "no error";
        try {
            // Built inside the `try` because a bad header is already refused by the constructor,
            // before `next` is called.
            LogReader log(in);
            while (log.next()) {
            }
        } catch (const LogError& e) {
            error = e.what();
        }
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name;
        // One line of the greatest length plus 512 KiB for what is read ahead in blocks. A reader
        // with a much larger buffer would need a larger allowance here.
        EXPECT_LT(buffer.given(), LogReader::maxLineBytes + (1u << 19)) << c.name;
    }
}

// Over 80 s, 5 black responses are 5 * 60 / 80 = 3.750 a minute and 2 red ones 1.500. Black's mean
// gap is 65 / 4 = 16.250 s. The end comes 92 s after the start: 80 s recorded, 2 s before the
// first resume and 10 s of pause. That opening wait is not among the pauses counted, so there is
// one, and the last bin stops at 80 s with the recording.
TEST(SessionSummary, TheFixtureGivesTheHandWorkedFigures) {
    // Black's gaps are 5, 10, 10 and, across the pause at 40 s, 40 (30 to 70 of recording
    // time); red's one, 12 to 72, is across it too.
    EXPECT_EQ(summaryOf(fixture()),
              "subject: rat 7\n"
              "observer: not named\n"
              "started: 2026-03-02T10:00:00.000+01:00\n"
              "ended: Esc, at 80.000 s of recording, 92.000 s after the start\n"
              "recording time: 80.000 s\n"
              "black:\n"
              "  responses: 5\n"
              "  rate per minute: 3.750\n"
              "  inter-response times: count 4, mean 16.250 s, median 10.000 s, minimum 5.000 s, maximum 40.000 s\n"
              "  longest inter-response time without a pause between: 10.000 s; across a pause: 1, the longest 40.000 s\n"
              "  markers: 1\n"
              "red:\n"
              "  responses: 2\n"
              "  rate per minute: 1.500\n"
              "  inter-response times: count 1, mean 60.000 s, median 60.000 s, minimum 60.000 s, maximum 60.000 s\n"
              "  longest inter-response time without a pause between: -; across a pause: 1, the longest 60.000 s\n"
              "  markers: 0\n"
              "pauses: 1, 10.000 s in all\n"
              "key: times are recording time, pauses left out; an inter-response time across a pause is the recording\n"
              "  time between its two responses, without the pause, and is counted in the figures above\n"
              "\n"
              "bin_start_s,bin_end_s,black,red\n"
              "0.000,60.000,4,1\n"
              "60.000,80.000,1,1\n");
    const std::string bins30 = summaryOf(fixture(), 30'000);
    // Black responses stand at 5, 10, 20, 30 and 70 s. The one at 30.000 s is counted in the bin
    // that starts there, not in the one that ends there, hence 3 and 1.
    EXPECT_NE(bins30.find("0.000,30.000,3,1\n30.000,60.000,1,0\n60.000,80.000,1,1\n"), std::string::npos) << bins30;
    // A response at the very end of the last bin is counted in it.
    const std::string bins40 = summaryOf(fixture(), 40'000);
    EXPECT_NE(bins40.find("\n40.000,80.000,1,1\n"), std::string::npos) << bins40;
}

TEST(SessionSummary, ACutShortLogHasNoEndAndCountsWhatIsThere) {
    const std::string text = summaryOf(firstLines(7) + lineOf(8).substr(0, 10));
    EXPECT_NE(text.find("ended: no end row (the recording was cut short); its last row, at 12.000 s of recording, "
                        "14.000 s after the start\nrecording time: 12.000 s\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("black:\n  responses: 2\n  rate per minute: 10.000\n"), std::string::npos) << text;
    // One response has no gap to measure, so the line stops after "count 0" and gives no mean or
    // median.
    EXPECT_NE(text.find("red:\n  responses: 1\n  rate per minute: 5.000\n  inter-response times: count 0\n"),
              std::string::npos) << text;
}

TEST(SessionSummary, APauseOvernightLastsWhatTheSessionClockSays) {
    // Paused from 18:00 to 08:00 the next day: fourteen hours.
    const std::string log =
        "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y,session_ms\r\n"
        "2026-03-02T17:59:00.000+01:00,0.000,1,start,,,version=1.2.0;minutes_entered=10;minutes=10;"
        "y_step_entered=0;y_step=0;time_of_day=17:59:00.00,64740.000,90,90,390,390,2000\r\n"
        "2026-03-02T17:59:00.001+01:00,0.000,1,pause,,,first pass,64740.001,90,90,390,390,2001\r\n"
        "2026-03-02T17:59:01.000+01:00,0.000,1,resume,,,enter,64741.000,90,90,390,390,3000\r\n"
        "2026-03-02T18:00:00.000+01:00,59.000,1,pause,,,p,64800.000,173,173,390,390,62000\r\n"
        "2026-03-03T08:00:00.000+01:00,59.000,1,resume,,,p,28800.000,173,173,390,390,50462000\r\n"
        "2026-03-03T08:00:01.000+01:00,60.000,1,end,,,Esc,28801.000,175,175,390,390,50463000\r\n";
    // The clock falls from 64800 to 28800 over midnight, so subtracting it would give a negative
    // length. session_ms runs on: 50462000 - 62000 = 50400000 ms, which is 50400 s.
    EXPECT_NE(summaryOf(log).find("pauses: 1, 50400.000 s in all\n"), std::string::npos) << summaryOf(log);
}

TEST(SessionSummary, InterResponseTimesOfFiftyDaysAndMoreAreExact) {
    // A gap of 4,300,000 s is 4,300,000,000 ms, just above the 4,294,967,296 that 32 bits can
    // count. Sums or gaps kept in a 32-bit type would wrap and show up in the figures below.
    const std::string head =
        "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y,session_ms\r\n"
        "2026-03-02T10:00:00.000+01:00,0.000,1,start,,,version=1.2.0;minutes_entered=100000;minutes=100000;"
        "y_step_entered=0;y_step=0;time_of_day=10:00:00.00,36000.000,90,90,390,390,0\r\n"
        "2026-03-02T10:00:00.001+01:00,0.000,1,pause,,,first pass,36000.001,90,90,390,390,1\r\n"
        "2026-03-02T10:00:01.000+01:00,0.000,1,resume,,,enter,36001.000,90,90,390,390,1000\r\n";
    // The clock is the time of day that far into the session.
    auto response = [](const char* recording, int count, long long sessionMs) {
        char clock[16];
        // The clock starts at 36,000,000 ms and wraps at each midnight. For a session time of
        // 4,300,002,000 ms the sum is 4,336,002,000; fifty whole days come off and 16002.000
        // remains. The clock has to be right, since the reader refuses a row whose clock and
        // session clock disagree.
        std::snprintf(clock, sizeof clock, "%.3f", static_cast<double>((36'000'000 + sessionMs) % 86'400'000) / 1000);
        return std::string("2026-03-02T10:00:02.000+01:00,") + recording + ",1,response,black," +
               std::to_string(count) + ",s," + clock + ",100,100," + std::to_string(390 - count) + ",390," +
               std::to_string(sessionMs) + "\r\n";
    };
    // Recording time is one second behind session time throughout, as the resume came at 1000 ms.
    // The gaps are 4300000, 2 and 1.5 s, with a mean of 4300003.5 / 3 = 1433334.5 s.
    const std::string log = head + response("1.000", 1, 2000) + response("4300001.000", 2, 4300002000) +
                            response("4300003.000", 3, 4300004000) + response("4300004.500", 4, 4300005500);
    EXPECT_NE(summaryOf(log).find("inter-response times: count 3, mean 1433334.500 s, median 2.000 s, minimum 1.500 s, "
                                  "maximum 4300000.000 s\n"),
              std::string::npos)
        << summaryOf(log);
    // A fifth response adds a second gap of 4300000 s. With four gaps the median is the mean of
    // the middle two, (2 + 4300000) / 2 = 2150001 s. Bins of 1,000,000 s keep the table to nine
    // rows, where minutes would give over 143,000.
    EXPECT_NE(summaryOf(log + response("8600004.500", 5, 8600005500), 1'000'000'000).find("median 2150001.000 s"), std::string::npos);
}

TEST(SessionSummary, InterResponseTimesAcrossAPauseLeaveItOutAndAreToldApart) {
    using test::Ev;
    // Resumed at wall 1 s, so recording time is wall - 1 until the first pause.
    const struct {
        const char* name;
        // The number in each event is wall time in seconds, so a pause has to be taken off by hand
        // to get the recording time the summary uses.
        std::vector<Ev> events;
        // The two lines expected for black, which together show that a gap across a pause is in
        // the count, mean and median but is kept out of the longest gap without a pause. With none
        // of the latter kind a "-" stands there; with none of the former the count is 0 and no
        // longest is given.
        const char* irts;
    } cases[] = {
        // Recording 5, 7, pause 10-20 (at 9), then 10 and 29: gaps 2, 3 across (13 s of
        // wall clock), 19.
        {"a short gap across a pause",
         {{1, "resume"}, {6, "response", "black"}, {8, "response", "black"}, {10, "pause"}, {20, "resume"},
          {21, "response", "black"}, {40, "response", "black"}, {45, "end"}},
         "  inter-response times: count 3, mean 8.000 s, median 3.000 s, minimum 2.000 s, maximum 19.000 s\n"
         "  longest inter-response time without a pause between: 19.000 s; across a pause: 1, the longest 3.000 s\n"},
        // Recording 5, pauses at 9 and 11, then 13: one gap of 8 s across two pauses.
        {"one gap across two pauses",
         {{1, "resume"}, {6, "response", "black"}, {10, "pause"}, {15, "resume"}, {17, "pause"}, {20, "resume"},
          {22, "response", "black"}, {25, "end"}},
         "  inter-response times: count 1, mean 8.000 s, median 8.000 s, minimum 8.000 s, maximum 8.000 s\n"
         "  longest inter-response time without a pause between: -; across a pause: 1, the longest 8.000 s\n"},
        // A pause before the first response and after the last is between no two.
        {"pauses outside the responses",
         {{1, "resume"}, {3, "pause"}, {5, "resume"}, {8, "response", "black"}, {18, "response", "black"},
          {20, "pause"}, {25, "resume"}, {30, "end"}},
         "  inter-response times: count 1, mean 10.000 s, median 10.000 s, minimum 10.000 s, maximum 10.000 s\n"
         "  longest inter-response time without a pause between: 10.000 s; across a pause: 0\n"},
    };
    for (const auto& c : cases) {
        const std::string text = summaryOf(test::logText(c.events));
        EXPECT_NE(text.find(std::string("black:\n  responses: ")), std::string::npos);
        // Searches the whole summary and not just black's part. That is enough here because these
        // logs have no red responses, so red's lines cannot match.
        EXPECT_NE(text.find(c.irts), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find("key: times are recording time, pauses left out"), std::string::npos) << c.name;
    }
}

TEST(SessionSummary, TheHeaderNamesTheLogItsSubjectObserverStartAndEnd) {
    test::InScratchDir dir;
    // A single black response at 5 s is enough, as the test looks at the lines above the figures.
    std::string log = test::simpleLog({5}, {}, 20);
    const std::string at = "time_of_day=10:00:00.00";
    // Subject and observer go into the same detail field as the other settings, separated by
    // semicolons. The ø checks that a name outside ASCII passes from log to summary unchanged.
    log.replace(log.find(at), at.size(), at + ";subject=Bjørn;observer=Kari");
    // Binary mode keeps the CR LF line ends as they are. The temporary stream closes at the end of
    // the statement, so the file is complete before the command opens it.
    std::ofstream("named.csv", std::ios::binary) << log;
    const test::CommandOutput o = test::runCaptured(summaryCommand, {"named.csv"});
    ASSERT_EQ(o.code, 0) << o.err;
    // Resumed 1 s after the start, ended at 20 s of recording.
    EXPECT_EQ(o.out.substr(0, o.out.find("recording time:")),
              "log: named.csv\nsubject: Bjørn\nobserver: Kari\nstarted: 2026-03-02T10:00:00.000+01:00\n"
              "ended: Esc, at 20.000 s of recording, 21.000 s after the start\n");
    // The table alone stays the table alone.
    const test::CommandOutput csv = test::runCaptured(summaryCommand, {"named.csv", "--csv"});
    // `rfind` with position 0 tests that the output starts with the table's header, so neither the
    // log's name nor the subject may come before it.
    EXPECT_EQ(csv.out.rfind("bin_start_s,bin_end_s,black,red\n", 0), 0u) << csv.out;
}

}  // namespace
}  // namespace skv
