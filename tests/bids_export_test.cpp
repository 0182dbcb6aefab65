// A log's events as a BIDS dataset: the events table's rows and times, where the files go,
// the participants table, and that nothing already there is overwritten.
#include <gtest/gtest.h>

#include <fstream>

#include "logged_run.h"
#include "readers/export/bids_events.h"
#include "readers/export/bids_export.h"
#include "readers/rows/log_rows.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";
constexpr const char* header = "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n";

std::string eventsOf(const std::string& log) {
    BidsEventTable table;
    forEachLogRow(log, [&](const LogRow& row, long long ms) { table.add(row, ms); });
    return table.tsv();
}

struct Timed {
    long long ms;
    const char* event;
    const char* curve;
    std::optional<long> count;
    const char* detail;
    double recordingS;
};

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

TEST(BidsEvents, PausesLastUntilTheirEnd) {
    const struct {
        const char* name;
        std::vector<Timed> rows;  // after the start row
        std::string events;
    } cases[] = {
        {"the first pass is no pause; a pause lasts to its resume",
         {{1, "pause", "", {}, "first pass", 0}, {2000, "resume", "", {}, "enter", 0},
          {4000, "pause", "", {}, "p", 2}, {4500, "key", "", {}, "l", 2}, {64250, "resume", "", {}, "p", 2},
          {65000, "response", "black", 1, "s", 2.75}},
         "4.000\t60.250\tpause\t2.000\tn/a\tp\t1\n65.000\t0\tresponse_black\t2.750\t1\ts\t1\n"},
        {"cut short while paused: to the last row",
         {{2000, "resume", "", {}, "enter", 0}, {4000, "pause", "", {}, "p", 2}, {7500, "key", "", {}, "l", 2}},
         "4.000\t3.500\tpause\t2.000\tn/a\tp\t1\n"},
        {"ended while paused: to the end row",
         {{2000, "resume", "", {}, "enter", 0}, {3000, "marker", "red", 0, "m", 1}, {4000, "pause", "", {}, "p", 2},
          {64000, "end", "", {}, "Esc", 2}, {99000, "key", "", {}, "x", 2}},
         "3.000\t0\tmarker_red\t1.000\t0\tm\t1\n4.000\t60.000\tpause\t2.000\tn/a\tp\t1\n"},
    };
    for (const auto& c : cases) {
        BidsEventTable table;
        LogRow row;
        row.event = "start";
        table.add(row, 0);
        for (const Timed& t : c.rows) {
            row.event = t.event;
            row.curve = t.curve;
            row.count = t.count;
            row.detail = t.detail;
            row.recordingS = t.recordingS;
            table.add(row, t.ms);
        }
        EXPECT_EQ(table.tsv(), header + c.events) << c.name;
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
    const auto first = exportBids(events, "rat 7", o);
    o.run = 2;
    const auto second = exportBids(events, "rat 7", o);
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
    exportBids(eventsOf(fixture), "rat 7", o);
    o.task = "second";
    exportBids(eventsOf(fixture), "rat 7", o);
    EXPECT_EQ(test::readText("study/participants.tsv"), "participant_id\tage\tsex\nsub-rat8\t3\tF\nsub-rat7\tn/a\tn/a\n");
    EXPECT_EQ(test::readText("study/dataset_description.json"), "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n");
    EXPECT_TRUE(fs::exists("study/sub-rat7/beh/sub-rat7_task-second_events.tsv"));
}

TEST(BidsExport, ARunAlreadyThereIsAnErrorAndStaysAsItWas) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    exportBids(eventsOf(fixture), "rat 7", o);
    const std::string events = "study/sub-rat7/beh/sub-rat7_task-observation_events.tsv";
    std::ofstream(events, std::ios::app | std::ios::binary) << "mine\n";
    try {
        exportBids(eventsOf(fixture), "rat 7", o);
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
            exportBids(header, subject, o);
            FAIL() << "no error";
        } catch (const BidsError& e) {
            EXPECT_NE(std::string(e.what()).find("--participant"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists("study"));
    o.participant = "P01";
    exportBids(header, "", o);
    EXPECT_EQ(test::readText("study/sub-P01/beh/sub-P01_task-observation_events.tsv"), header);
}

}  // namespace
}  // namespace skv
