// A log's events as a BIDS dataset: the events table's rows and times, where the files go,
// the participants table, and that nothing already there is overwritten.
#include <gtest/gtest.h>

#include <fstream>

#include "logged_run.h"
#include "session/bids_events.h"
#include "session/bids_export.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";
constexpr const char* header = "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y\n";

TEST(BidsEvents, TheFixturesEventsWithWallClockOnsets) {
    // The fixture's pause is from 10:00:42 to 10:00:52, so the responses after it are 10 s
    // later in wall-clock time than in recording time, and 2 s for the wait before the first Enter.
    EXPECT_EQ(bidsEventsTsv(readSessionLog(fixture)),
              "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n"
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

TEST(BidsEvents, OnsetsAndPausesFromTheTimeColumn) {
    const struct {
        const char* name;
        std::string rows;
        std::string events;  // after the header line
    } cases[] = {
        {"across midnight and a change of offset",
         "2026-10-24T23:59:58.000+02:00,0.000,1,start,,,minutes=1,86398.000,90,90,390,390\n"
         "2026-10-24T23:59:58.100+02:00,0.000,1,resume,,,enter,86398.100,90,90,390,390\n"
         "2026-10-25T02:59:59.250+02:00,10801.150,1,response,red,1,x,10799.250,90,90,390,389\n"
         "2026-10-25T02:00:04.250+01:00,10806.150,1,response,red,2,x,7204.250,90,90,390,388\n",
         "10801.250\t0\tresponse_red\t10801.150\t1\tx\t1\n10806.250\t0\tresponse_red\t10806.150\t2\tx\t1\n"},
        {"cut short while paused: the pause lasts to the last row",
         "2026-03-02T10:00:00.000+01:00,0.000,1,start,,,minutes=1,36000.000,90,90,390,390\n"
         "2026-03-02T10:00:01.000+01:00,0.000,1,resume,,,enter,36001.000,90,90,390,390\n"
         "2026-03-02T10:00:04.000+01:00,3.000,1,pause,,,p,36004.000,90,90,390,390\n"
         "2026-03-02T10:00:07.500+01:00,3.000,1,key,,,l,36007.500,90,90,390,390\n",
         "4.000\t3.500\tpause\t3.000\tn/a\tp\t1\n"},
        {"a pause ended by the end row",
         "2026-03-02T10:00:00.000+01:00,0.000,1,start,,,minutes=1,36000.000,90,90,390,390\n"
         "2026-03-02T10:00:00.001+01:00,0.000,1,pause,,,first pass,36000.001,90,90,390,390\n"
         "2026-03-02T10:00:01.000+01:00,0.000,1,resume,,,enter,36001.000,90,90,390,390\n"
         "2026-03-02T10:00:02.000+01:00,1.000,1,marker,red,0,m,36002.000,90,90,390,390\n"
         "2026-03-02T10:00:04.000+01:00,3.000,1,pause,,,p,36004.000,90,90,390,390\n"
         "2026-03-02T10:01:04.000+01:00,3.000,1,end,,,Esc,36064.000,90,90,390,390\n",
         "2.000\t0\tmarker_red\t1.000\t0\tm\t1\n4.000\t60.000\tpause\t3.000\tn/a\tp\t1\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bidsEventsTsv(parseSessionLog(header + c.rows)),
                  "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n" + c.events)
            << c.name;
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
    const SessionRecord record = readSessionLog(fixture);
    BidsOptions o;
    o.dataset = "study";
    o.session = "pre";
    o.run = 1;
    o.version = "9.9";
    const auto first = exportBids(record, o);
    o.run = 2;
    const auto second = exportBids(record, o);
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
    // No temporary file of ours is left beside them.
    for (const auto& entry : fs::recursive_directory_iterator("study"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(BidsExport, AnExistingParticipantsTableKeepsItsColumnsAndRows) {
    test::InScratchDir dir;
    fs::create_directory("study");
    std::ofstream("study/participants.tsv") << "participant_id\tage\tsex\nsub-rat8\t3\tF\n";
    std::ofstream("study/dataset_description.json") << "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n";
    BidsOptions o;
    o.dataset = "study";
    exportBids(readSessionLog(fixture), o);
    o.task = "second";
    exportBids(readSessionLog(fixture), o);
    EXPECT_EQ(test::readText("study/participants.tsv"), "participant_id\tage\tsex\nsub-rat8\t3\tF\nsub-rat7\tn/a\tn/a\n");
    EXPECT_EQ(test::readText("study/dataset_description.json"), "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n");
    EXPECT_TRUE(fs::exists("study/sub-rat7/beh/sub-rat7_task-second_events.tsv"));
}

TEST(BidsExport, ARunAlreadyThereIsAnErrorAndStaysAsItWas) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    exportBids(readSessionLog(fixture), o);
    const std::string events = "study/sub-rat7/beh/sub-rat7_task-observation_events.tsv";
    std::ofstream(events, std::ios::app) << "mine\n";
    try {
        exportBids(readSessionLog(fixture), o);
        FAIL() << "no error";
    } catch (const BidsError& e) {
        EXPECT_EQ(std::string(e.what()), events + " is already there (it is never overwritten); give --run N to add another run");
    }
    EXPECT_EQ(test::readText(events), bidsEventsTsv(readSessionLog(fixture)) + "mine\n");
}

TEST(BidsExport, ALogWithoutASubjectNeedsAParticipant) {
    test::InScratchDir dir;
    const SessionRecord record = parseSessionLog(std::string(header) +
                                                 "2026-03-02T10:00:00.000+01:00,0.000,1,start,,,minutes=1,36000.000,90,90,390,390\n");
    BidsOptions o;
    o.dataset = "study";
    try {
        exportBids(record, o);
        FAIL() << "no error";
    } catch (const BidsError& e) {
        EXPECT_NE(std::string(e.what()).find("--participant"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists("study"));
    o.participant = "P01";
    exportBids(record, o);
    EXPECT_EQ(test::readText("study/sub-P01/beh/sub-P01_task-observation_events.tsv"),
              "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n");
}

}  // namespace
}  // namespace skv
