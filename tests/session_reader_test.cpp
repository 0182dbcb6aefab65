// Reading a session log back: what is not a log of ours, or not in order, is an error
// naming its line; a last line cut short is reported and skipped. And the figures of a
// hand-worked fixture log.
#include <gtest/gtest.h>

#include "logged_run.h"
#include "session/log_reader.h"
#include "session/summary.h"

namespace skv {
namespace {

const std::string fixturePath = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

std::string fixture() { return test::readText(fixturePath); }

// The fixture's first `n` lines (header included), each with its CR LF.
std::string firstLines(int n) {
    const std::string text = fixture();
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

std::string lineOf(int n) { return firstLines(n).substr(firstLines(n - 1).size()); }

std::string errorOf(const std::string& text) {
    try {
        parseSessionLog(text);
    } catch (const LogError& e) {
        return e.what();
    }
    return "no error";
}

TEST(SessionReader, ReadsTheFixtureWithItsTypesAndStartFields) {
    const SessionRecord record = parseSessionLog(fixture());
    ASSERT_EQ(record.rows.size(), 16u);
    EXPECT_TRUE(record.ended());
    EXPECT_TRUE(record.tornLine.empty());
    EXPECT_EQ(record.lines[3], 5);
    const LogRow& red = record.rows[5];
    EXPECT_EQ(red.event, "response");
    EXPECT_EQ(red.curve, "red");
    EXPECT_EQ(red.count, 1);
    EXPECT_DOUBLE_EQ(red.recordingS, 12);
    EXPECT_EQ(startField(record.rows[0], "subject"), "rat 7");
    EXPECT_EQ(startField(record.rows[0], "minutes_entered"), "1");
    EXPECT_EQ(startField(record.rows[0], "note"), std::nullopt);
}

TEST(SessionReader, ALastLineCutShortIsReportedAndSkipped) {
    const std::string whole = firstLines(9);
    const std::string cuts[] = {
        whole + lineOf(10).substr(0, 25),              // mid-row
        whole + lineOf(10).substr(0, lineOf(10).size() - 2),  // all but its line end
        whole + std::string(4096, '\0'),               // the zero tail a power cut leaves
        whole + lineOf(10).substr(0, 30) + std::string(100, '\0'),
    };
    for (const std::string& text : cuts) {
        const SessionRecord record = parseSessionLog(text);
        EXPECT_EQ(record.rows.size(), 8u);
        EXPECT_FALSE(record.ended());
        EXPECT_EQ(record.tornLine, "line 10 is incomplete (the recording was cut short there) and was skipped");
    }
}

TEST(SessionReader, ABadLogIsAnErrorWithItsLineNumber) {
    const std::string head = firstLines(4);  // header, start, first pause, resume
    const std::string response = lineOf(5);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string line = response;
        line.replace(line.find(from), from.size(), to);
        return head + line;
    };
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "line 1: the log is empty"},
        {"name,age\r\nBo,3\r\n", "line 1: not a session log of this program"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "line 1: not a session log of this program"},
        {firstLines(1), "line 2: the log has no start row"},
        {firstLines(1) + lineOf(3), "line 2: the log does not begin with its start row"},
        {head + "1,2,3\r\n", "line 5: 3 fields where the header has 12"},
        {replaced("2026-03-02T10:00:07.000+01:00", "yesterday"), "line 5: the time 'yesterday'"},
        {replaced(",response,", ",respons,"), "line 5: unknown event 'respons'"},
        {replaced(",black,", ",blue,"), "line 5: the curve is 'blue'"},
        {replaced(",5.000,", ",x5,"), "line 5: the recording_s is not a number"},
        {replaced(",132,132,", ",13.2,132,"), "line 5: the pen_x is not a whole number"},
        {replaced(",black,1,", ",black,2,"), "line 5: the black count does not follow on"},
        {replaced(",1,response", ",2,response"), "line 5: the sweep number does not follow on"},
        {head + response + lineOf(4), "line 6: the recording time goes back (rows out of order)"},
        {head + firstLines(2).substr(firstLines(1).size()), "line 5: a second start row"},
        {fixture() + lineOf(17), "line 18: a row after the end row"},
        {head + response.substr(0, 30) + "\r\n" + lineOf(6), "line 5: 2 fields where the header has 12"},
        {head + response.substr(0, 20) + std::string(3, '\0') + "\r\n" + lineOf(6), "line 5: zero bytes inside the log"},
        {head + "\"open quote,\r\n" + lineOf(6), "line 5: a quoted field is not closed"},
        {head + "a\"b\"\r\n" + lineOf(6), "line 5: 1 field where the header has 12"},
        {head + "\"a\"b,\r\n" + lineOf(6), "line 5: text after a closing quote"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(c.text);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

TEST(SessionSummary, TheFixtureGivesTheHandWorkedFigures) {
    const SessionRecord record = parseSessionLog(fixture());
    EXPECT_EQ(summarizeSession(record),
              "recording time: 80.000 s\n"
              "ended: Esc\n"
              "black:\n"
              "  responses: 5\n"
              "  rate per minute: 3.750\n"
              "  inter-response times: count 4, mean 16.250 s, median 10.000 s, minimum 5.000 s, maximum 40.000 s\n"
              "  markers: 1\n"
              "red:\n"
              "  responses: 2\n"
              "  rate per minute: 1.500\n"
              "  inter-response times: count 1, mean 60.000 s, median 60.000 s, minimum 60.000 s, maximum 60.000 s\n"
              "  markers: 0\n"
              "pauses: 1, 10.000 s in all\n"
              "\n"
              "bin_start_s,bin_end_s,black,red\n"
              "0.000,60.000,4,1\n"
              "60.000,80.000,1,1\n");
    const std::string bins30 = summarizeSession(record, 30);
    EXPECT_NE(bins30.find("0.000,30.000,3,1\n30.000,60.000,1,0\n60.000,80.000,1,1\n"), std::string::npos) << bins30;
}

TEST(SessionSummary, ACutShortLogHasNoEndAndCountsWhatIsThere) {
    const SessionRecord record = parseSessionLog(firstLines(7) + lineOf(8).substr(0, 10));
    const std::string text = summarizeSession(record);
    EXPECT_NE(text.find("recording time: 12.000 s\nended: no end row (the recording was cut short)\n"), std::string::npos);
    EXPECT_NE(text.find("black:\n  responses: 2\n  rate per minute: 10.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("red:\n  responses: 1\n  rate per minute: 5.000\n  inter-response times: count 0\n"),
              std::string::npos) << text;
}

}  // namespace
}  // namespace skv
