// A log's events as a BIDS dataset: the events table's rows and times, where the files go,
// the participants table, and that nothing already there is overwritten.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "logged_run.h"
#include "readers/export/bids_events.h"
#include "readers/export/bids_export.h"
#include "readers/rows/log_reader.h"
#include "readers/timeline/timeline.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";
constexpr const char* header = "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n";

std::string eventsOfText(const std::string& text) {
    std::istringstream in(text);
    LogReader log(in);
    Timeline timeline(log);
    std::string out;
    writeBidsEvents(timeline, [&](std::string_view bytes) { out += bytes; });
    return out;
}

std::string eventsOf(const std::string& log) { return eventsOfText(test::readText(log)); }

// The fixture's first `n` lines (header included).
std::string fixtureLines(int n) {
    const std::string text = test::readText(fixture);
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

std::vector<fs::path> exportText(const std::string& eventsTsv, const std::string& subject, const BidsOptions& o) {
    return exportBids([&](const ByteSink& sink) { sink(eventsTsv); }, subject, o);
}

TEST(BidsEvents, TheFixturesEventsWithWallClockOnsets) {
    // The fixture's pause is from 10:00:42 to 10:00:52, so the responses after it are 10 s
    // later in wall-clock time than in recording time, and 2 s for the wait before the first Enter.
    EXPECT_EQ(eventsOf(fixture), std::string(header) +
                                     "7.000\t0\tresponse_black\t5.000\t1\ts\t1\n"
                                     "12.000\t0\tresponse_black\t10.000\t2\ts\t1\n"
                                     "14.000\t0\tresponse_red\t12.000\t1\tx\t1\n"
                                     "17.000\t0\tmarker_black\t15.000\t2\tf\t1\n"
                                     "22.000\t0\tresponse_black\t20.000\t3\ts\t1\n"
                                     "32.000\t0\tresponse_black\t30.000\t4\ts\t1\n"
                                     "42.000\t10.000\tpause\t40.000\tn/a\tp\t1\n"
                                     "82.000\t0\tresponse_black\t70.000\t5\ts\t2\n"
                                     "84.000\t0\tresponse_red\t72.000\t2\t+\t2\n");
}

TEST(BidsEvents, PausesLastUntilTheirEndOrAtLeastToTheLastRow) {
    const std::string points = "7.000\t0\tresponse_black\t5.000\t1\ts\t1\n"
                               "12.000\t0\tresponse_black\t10.000\t2\ts\t1\n"
                               "14.000\t0\tresponse_red\t12.000\t1\tx\t1\n"
                               "17.000\t0\tmarker_black\t15.000\t2\tf\t1\n"
                               "22.000\t0\tresponse_black\t20.000\t3\ts\t1\n"
                               "32.000\t0\tresponse_black\t30.000\t4\ts\t1\n";
    const struct {
        const char* name;
        std::string log;
        std::string events;
        std::optional<long long> openMs;
    } cases[] = {
        {"cut short while paused: to the last row, and open",
         fixtureLines(12), points + "42.000\t3.000\tpause\t40.000\tn/a\tp\t1\n", 3000},
        {"ended while paused: to the end row",
         fixtureLines(12) + "2026-03-02T10:00:50.000+01:00,40.000,1,end,,,Esc,36050.000,430,430,386,389\r\n",
         points + "42.000\t8.000\tpause\t40.000\tn/a\tp\t1\n", std::nullopt},
        {"cut short before the first Enter: no pause of the observer's", fixtureLines(3), "", std::nullopt},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.log);
        LogReader log(in);
        Timeline timeline(log);
        std::string out;
        const std::optional<Pause> open = writeBidsEvents(timeline, [&](std::string_view bytes) { out += bytes; });
        EXPECT_EQ(out, header + c.events) << c.name;
        EXPECT_EQ(open ? std::optional(open->lengthMs) : std::nullopt, c.openMs) << c.name;
    }
}

TEST(BidsExport, ParticipantLabelsAreLettersAndDigits) {
    EXPECT_EQ(participantLabelFor("rat 7"), "rat7");
    EXPECT_EQ(participantLabelFor("Kåre-Øst_3"), "Krest3");
    EXPECT_EQ(participantLabelFor("--"), "");
    EXPECT_TRUE(isBidsLabel("A1b2"));
    EXPECT_FALSE(isBidsLabel("a-1"));
    EXPECT_FALSE(isBidsLabel(""));
}

TEST(BidsExport, FilesGoWhereTheStandardPutsThemAndTheParticipantIsListedOnce) {
    test::InScratchDir dir;
    const std::string events = eventsOf(fixture);
    BidsOptions o;
    o.dataset = "study";
    o.session = "pre";
    o.run = 1;
    o.version = "9.9";
    const auto first = exportText(events, "rat 7", o);
    o.run = 2;
    const auto second = exportText(events, "rat 7", o);
    const std::string beh = "study/sub-rat7/ses-pre/beh/sub-rat7_ses-pre_task-observation_";
    EXPECT_EQ(first, (std::vector<fs::path>{beh + "run-1_events.tsv", beh + "run-1_events.json", "study/participants.tsv",
                                             "study/dataset_description.json", "study/README"}));
    EXPECT_EQ(second, (std::vector<fs::path>{beh + "run-2_events.tsv", beh + "run-2_events.json"}));
    EXPECT_EQ(test::readText("study/participants.tsv"), "participant_id\nsub-rat7\n");
    const std::string description = test::readText("study/dataset_description.json");
    EXPECT_NE(description.find("\"DatasetType\": \"raw\""), std::string::npos);
    EXPECT_NE(description.find("\"Version\": \"9.9\""), std::string::npos);
    EXPECT_NE(description.find("\"Name\": \"study\""), std::string::npos);
    EXPECT_EQ(test::readText(beh + "run-2_events.json"), bidsEventsSidecar());
    // No temporary file of ours is left beside them; the lock file stays for the next export.
    for (const auto& entry : fs::recursive_directory_iterator("study")) {
        if (entry.path() != fs::path("study/.skalventor-export.lock")) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
}

TEST(BidsExport, AnExistingParticipantsTableKeepsItsColumnsAndRows) {
    test::InScratchDir dir;
    fs::create_directory("study");
    std::ofstream("study/participants.tsv", std::ios::binary) << "participant_id\tage\tsex\nsub-rat8\t3\tF\n";
    std::ofstream("study/dataset_description.json", std::ios::binary) << "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n";
    BidsOptions o;
    o.dataset = "study";
    exportText(eventsOf(fixture), "rat 7", o);
    o.task = "second";
    exportText(eventsOf(fixture), "rat 7", o);
    EXPECT_EQ(test::readText("study/participants.tsv"), "participant_id\tage\tsex\nsub-rat8\t3\tF\nsub-rat7\tn/a\tn/a\n");
    EXPECT_EQ(test::readText("study/dataset_description.json"), "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n");
    EXPECT_TRUE(fs::exists("study/sub-rat7/beh/sub-rat7_task-second_events.tsv"));
}

TEST(BidsExport, ARunAlreadyThereIsAnErrorAndStaysAsItWas) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    exportText(eventsOf(fixture), "rat 7", o);
    const std::string events = "study/sub-rat7/beh/sub-rat7_task-observation_events.tsv";
    std::ofstream(events, std::ios::app | std::ios::binary) << "mine\n";
    try {
        exportText(eventsOf(fixture), "rat 7", o);
        FAIL() << "no error";
    } catch (const BidsError& e) {
        EXPECT_EQ(std::string(e.what()), fs::path(events).make_preferred().string() +
                                             " is already there (it is never overwritten); give --run N to add another run");
    }
    EXPECT_EQ(test::readText(events), eventsOf(fixture) + "mine\n");
}

TEST(BidsExport, ALogWithoutASubjectNeedsAParticipant) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    for (const char* subject : {"", "---"}) {
        try {
            exportText(header, subject, o);
            FAIL() << "no error";
        } catch (const BidsError& e) {
            EXPECT_NE(std::string(e.what()).find("--participant"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists("study"));
    o.participant = "P01";
    exportText(header, "", o);
    EXPECT_EQ(test::readText("study/sub-P01/beh/sub-P01_task-observation_events.tsv"), header);
}

}  // namespace
}  // namespace skv
