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

// The build hands over the data folder as a string literal macro; wrapping it in std::string is
// what lets + join the rest of the path.
const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";
// It is a plain char pointer, so a row literal can't be added to it directly: one side of + has to
// be a std::string, as in std::string(header) + "..." or header + c.events.
constexpr const char* header = "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n";

// Each stage holds on to the one before, so they are declared in that order: text, log rows,
// timeline, table. The sink may be called more than once, hence the += into out. The pause that
// writeBidsEvents may return is dropped here; the test of pauses calls it directly to see it.
std::string eventsOfText(const std::string& text) {
    std::istringstream in(text);
    LogReader log(in);
    Timeline timeline(log);
    std::string out;
    writeBidsEvents(timeline, [&](std::string_view bytes) { out += bytes; });
    return out;
}

// Takes the path of a log, where eventsOfText takes the log's own text.
std::string eventsOf(const std::string& log) { return eventsOfText(test::readText(log)); }

// The fixture's first `n` lines (header included).
std::string fixtureLines(int n) {
    // at is the offset just past the last newline found. For "ab\ncd\nef" and n = 2 it goes 0, 3,
    // 6 and the result is "ab\ncd\n", line ends included. n must not be more than the log's
    // newlines: find then gives npos, npos + 1 is 0, and the count starts again from the top.
    const std::string text = test::readText(fixture);
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

// The fixture's start row, as the export command takes it.
const BidsRecording fixtureRecording{"2026-03-02T10:00:00.000+01:00", "", "", "1", "0"};

// Stands in for the log-to-table step: the whole table goes to the sink in one call, so a test can
// export any text, even a header without rows. The returned paths are the ones exportBids reports
// as written, in its order.
std::vector<fs::path> exportText(const std::string& eventsTsv, const std::string& subject, const BidsOptions& o,
                                 const BidsRecording& recording = fixtureRecording) {
    return exportBids([&](const ByteSink& sink) { sink(eventsTsv); }, subject, recording, o);
}

// Onset is wall-clock time and recording_s stands still in a pause. The first response: 5.000 + 2
// s of wait = 7.000. The first after the pause: 70.000 + 2 + 10 = 82.000. The pause itself starts
// at 40.000 + 2 = 42.000 and is the one row with a duration, and with n/a for its count.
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

// The three logs stop at different places: inside the pause, at an end row inside the pause, and
// before any recording began. The table's pause row and the returned Pause must agree on each.
TEST(BidsEvents, PausesLastUntilTheirEndOrAtLeastToTheLastRow) {
    const std::string points = "7.000\t0\tresponse_black\t5.000\t1\ts\t1\n"
                               "12.000\t0\tresponse_black\t10.000\t2\ts\t1\n"
                               "14.000\t0\tresponse_red\t12.000\t1\tx\t1\n"
                               "17.000\t0\tmarker_black\t15.000\t2\tf\t1\n"
                               "22.000\t0\tresponse_black\t20.000\t3\ts\t1\n"
                               "32.000\t0\tresponse_black\t30.000\t4\ts\t1\n";
    // openMs is the length of a pause the log never closes, and nullopt where there is none. With
    // the end row at 10:00:50 and the pause from 10:00:42, the pause lasts 8.000 s and counts as
    // closed, though no resume came before the end.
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
        // The same chain as eventsOfText, written out because the returned pause is checked here
        // as well as the text.
        const std::optional<Pause> open = writeBidsEvents(timeline, [&](std::string_view bytes) { out += bytes; });
        EXPECT_EQ(out, header + c.events) << c.name;
        // Only the length is compared, as an optional, so that no open pause stays distinct from
        // an open pause of 0 ms.
        EXPECT_EQ(open ? std::optional(open->lengthMs) : std::nullopt, c.openMs) << c.name;
    }
}

// Some letters become two: Æ gives Ae, ß gives ss, Þ gives Th, Œ gives Oe. Others just lose their
// mark, so ä gives a and not ae. Spaces, hyphens and underscores are dropped, not replaced. In the
// row of broken bytes, \xc3 opens a sequence that r does not continue, and \xe2\x82 is a
// three-byte sequence cut short.
TEST(BidsExport, LabelsAreTheNamesLettersInAsciiAndTheirDigits) {
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"rat 7", "rat7"},
        {"Bjørn", "Bjorn"},
        {"Mäuschen Ø-3", "MauschenO3"},
        {"Kåre-Øst_3", "KareOst3"},
        {"Ærøskøbing", "Aeroskobing"},
        {"Straße Þór", "StrasseThor"},
        {"Łódź Œuvre", "LodzOeuvre"},
        {"a\u0308b", "ab"},                  // a mark written after its letter goes
        {"\xff\xc3rat\xe2\x82", "rat"},     // bytes that are no UTF-8 go too
        {"Крыса", ""},                      // no Latin letters: nothing to make a label of
        {"--", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(bidsLabelFor(c.name), c.label) << c.name;
    // A label is ASCII letters and digits, at least one. bidsLabelFor can return "", as for "--",
    // which is no valid label, so a name's label has to be checked before a path is built from it.
    EXPECT_TRUE(isBidsLabel("A1b2"));
    EXPECT_FALSE(isBidsLabel("a-1"));
    EXPECT_FALSE(isBidsLabel(""));
}

// Two runs of one rat go into a dataset that does not exist yet. The first export has to create
// the dataset's common files, the second must find them and leave them alone.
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
    const std::string scans = "study/sub-rat7/ses-pre/sub-rat7_ses-pre_scans.tsv";
    // The vectors are compared in order too: the run's two files, the session's scans table, then
    // the files the dataset still lacked.
    EXPECT_EQ(first, (std::vector<fs::path>{beh + "run-1_events.tsv", beh + "run-1_events.json", scans,
                                             "study/participants.tsv", "study/participants.json",
                                             "study/dataset_description.json", "study/README",
                                             "study/sub-rat7/ses-pre/sub-rat7_ses-pre_scans.json"}));
    // The scans table is reported again because the second run adds a row to it. The participants
    // table is not, since sub-rat7 is in it already with nothing new to say.
    EXPECT_EQ(second, (std::vector<fs::path>{beh + "run-2_events.tsv", beh + "run-2_events.json", scans}));
    // A subject of no stated species says n/a, never one by default.
    EXPECT_EQ(test::readText("study/participants.tsv"), "participant_id\tspecies\tage\tsex\tstrain\nsub-rat7\tn/a\tn/a\tn/a\tn/a\n");
    // The version is the one set in the options; no name was set, and the dataset's folder gives
    // "study".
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

// Columns the table lacks go after its own, in place of a reordering: age and sex stay where they
// were, species and strain follow, and sub-rat8 gets n/a in both. Two exports of sub-rat7 still
// make one row.
TEST(BidsExport, AnExistingParticipantsTableKeepsItsColumnsAndRows) {
    test::InScratchDir dir;
    fs::create_directory("study");
    std::ofstream("study/participants.tsv", std::ios::binary) << "participant_id\tage\tsex\nsub-rat8\t3\tF\n";
    // Written on one line, unlike the indented form the export writes itself, so the comparison
    // below would show even a rewrite that kept the content.
    std::ofstream("study/dataset_description.json", std::ios::binary) << "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n";
    BidsOptions o;
    o.dataset = "study";
    exportText(eventsOf(fixture), "rat 7", o);
    // Another task gives another file name; with the first one the second export would be refused
    // as already there.
    o.task = "second";
    exportText(eventsOf(fixture), "rat 7", o);
    EXPECT_EQ(test::readText("study/participants.tsv"),
              "participant_id\tage\tsex\tspecies\tstrain\nsub-rat8\t3\tF\tn/a\tn/a\nsub-rat7\tn/a\tn/a\tn/a\tn/a\n");
    EXPECT_EQ(test::readText("study/dataset_description.json"), "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\"}\n");
    EXPECT_TRUE(fs::exists("study/sub-rat7/beh/sub-rat7_task-second_events.tsv"));
}

TEST(BidsExport, ARunAlreadyThereIsAnErrorAndStaysAsItWas) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    exportText(eventsOf(fixture), "rat 7", o);
    const std::string events = "study/sub-rat7/beh/sub-rat7_task-observation_events.tsv";
    // The added line makes the file differ from what the export would write. Without it, an
    // overwrite with the same events would go unnoticed.
    std::ofstream(events, std::ios::app | std::ios::binary) << "mine\n";
    try {
        exportText(eventsOf(fixture), "rat 7", o);
        FAIL() << "no error";
    } catch (const BidsError& e) {
        // The message shows the path with the platform's own separators, so the expected path is
        // converted with make_preferred before the comparison.
        EXPECT_EQ(std::string(e.what()), fs::path(events).make_preferred().string() +
                                             " is already there (it is never overwritten); give --run N to add another run");
    }
    EXPECT_EQ(test::readText(events), eventsOf(fixture) + "mine\n");
}

// An empty subject and one of hyphens alone both give an empty label, so neither can name a sub-
// folder. The message has to name the option that helps.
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
    // The refusal comes before the dataset's folder is made, not just before the run's files.
    EXPECT_FALSE(fs::exists("study"));
    // The participant from the options is enough when the log has no subject, and its label is
    // used as given: P01 makes sub-P01.
    o.participant = "P01";
    exportText(header, "", o);
    EXPECT_EQ(test::readText("study/sub-P01/beh/sub-P01_task-observation_events.tsv"), header);
}

TEST(BidsExport, ParticipantsSayTheirSpeciesAndNeverContradictTheTable) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    // The order is species, age, sex, strain and the unit of the age; an empty text means not
    // stated, which the table shows as n/a.
    o.fields = {"Rattus norvegicus", "12", "female", "", "week"};
    exportText(header, "rat 7", o);
    // Another session of the same rat names its strain too: the n/a is filled in.
    o.session = "two";
    // The other fields repeat what the table says, so they agree with it; only the strain is new,
    // and it replaces the n/a in the existing row.
    o.fields.strain = "Long-Evans";
    exportText(header, "rat 7", o);
    // A mouse with nothing known but its species.
    o.fields = {"Mus musculus", "", "", "", "week"};
    exportText(header, "mouse 1", o);
    const std::string table = "participant_id\tspecies\tage\tsex\tstrain\n"
                              "sub-rat7\tRattus norvegicus\t12\tfemale\tLong-Evans\n"
                              "sub-mouse1\tMus musculus\tn/a\tn/a\tn/a\n";
    EXPECT_EQ(test::readText("study/participants.tsv"), table);
    const std::string sidecar = test::readText("study/participants.json");
    for (const char* column : {"\"participant_id\": {", "\"species\": {", "\"sex\": {", "\"strain\": {", "\"Units\": \"week\""})
        EXPECT_NE(sidecar.find(column), std::string::npos) << column << " in\n" << sidecar;

    // The same rat said to be another species, or its ages in other units: refused before
    // anything of the run is written.
    const struct {
        // Each case has one contradiction to report. The second repeats the table's age 12, so
        // just the unit is at odds; the third keeps the unit and changes the age. Both leave the
        // species empty, which contradicts nothing.
        ParticipantFields fields;
        const char* says;
    } refused[] = {
        {{"Mus musculus", "", "", "", "year"}, "participants.tsv gives sub-rat7 the species 'Rattus norvegicus', not 'Mus musculus'"},
        {{"", "12", "", "", "month"}, "participants.json gives ages in \"week\", not in month"},
        {{"", "14", "", "", "week"}, "participants.tsv gives sub-rat7 the age '12', not '14'"},
    };
    // A session with no files yet, so that the refusal can't come from a run already there, and so
    // that its folder's absence below proves nothing was made.
    o.session = "three";
    for (const auto& c : refused) {
        o.fields = c.fields;
        try {
            exportText(header, "rat 7", o);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error: " << c.says;
        } catch (const BidsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists("study/sub-rat7/ses-three"));
    EXPECT_EQ(test::readText("study/participants.tsv"), table);
}

// Authors are merged by name in the order they came: Ola Nordmann is given twice and listed once,
// and Åse Ås goes to the end, written as UTF-8 and not escaped.
TEST(BidsExport, AuthorsAreAddedOnceAndThoseThereKept) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    o.authors = {"Kari Nordmann", "Ola Nordmann"};
    exportText(header, "rat 7", o);
    o.task = "two";
    o.authors = {"Ola Nordmann", "Åse Ås"};
    exportText(header, "rat 7", o);
    const std::string description = test::readText("study/dataset_description.json");
    EXPECT_NE(description.find("\"Authors\": [\n    \"Kari Nordmann\",\n    \"Ola Nordmann\",\n    \"Åse Ås\"\n  ]"),
              std::string::npos)
        << description;
    // A description of the researcher's own keeps all it says; none given, none changed.
    fs::remove_all("study");
    fs::create_directory("study");
    std::ofstream("study/dataset_description.json", std::ios::binary)
        << "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\", \"Authors\": [\"Ann\"], \"License\": \"CC0\"}\n";
    // With no authors to add the file must stay the same byte for byte, its one-line layout
    // included. The task is still "two", which is free again since the whole dataset was removed.
    o.authors = {};
    exportText(header, "rat 7", o);
    EXPECT_EQ(test::readText("study/dataset_description.json"),
              "{\"Name\": \"Ours\", \"BIDSVersion\": \"1.8.0\", \"Authors\": [\"Ann\"], \"License\": \"CC0\"}\n");
    o.task = "three";
    o.authors = {"Bo"};
    exportText(header, "rat 7", o);
    // Adding an author does rewrite the file in the indented form, but the keys keep their order
    // and License, which the export has no option for here, is carried over.
    EXPECT_EQ(test::readText("study/dataset_description.json"),
              "{\n  \"Name\": \"Ours\",\n  \"BIDSVersion\": \"1.8.0\",\n  \"Authors\": [\n    \"Ann\",\n    \"Bo\"\n  ],\n"
              "  \"License\": \"CC0\"\n}\n");
}

// Both observers share subject, session, task and run, so only the acq- label made from the
// observer keeps their file names apart. The label is Bjorn, while the table's observer column
// keeps Bjørn.
TEST(BidsExport, TwoObserversOfOneRunSitTogetherWithTheirStartInTheScansTable) {
    test::InScratchDir dir;
    BidsOptions o;
    o.dataset = "study";
    o.session = "pre";
    o.run = 1;
    // The fields are the start, observer, note, sweep minutes and y step. The start appears twice
    // in the scans table: acq_time without its +01:00, session_start in full. File names there are
    // relative to the session's folder.
    const BidsRecording kari{"2026-03-02T10:00:00.000+01:00", "Kari", "first week", "1.5", "2"};
    const BidsRecording bjorn{"2026-03-02T10:00:00.250+01:00", "Bjørn", "", "1.5", "2"};
    exportText(header, "rat 7", o, kari);
    exportText(header, "rat 7", o, bjorn);
    const std::string beh = "study/sub-rat7/ses-pre/beh/sub-rat7_ses-pre_task-observation_";
    for (const char* acq : {"acq-Kari_run-1", "acq-Bjorn_run-1"}) EXPECT_TRUE(fs::exists(beh + acq + "_events.tsv")) << acq;
    EXPECT_EQ(test::readText("study/sub-rat7/ses-pre/sub-rat7_ses-pre_scans.tsv"),
              "filename\tacq_time\tsession_start\tobserver\tnote\tsweep_minutes\ty_step\n"
              "beh/sub-rat7_ses-pre_task-observation_acq-Kari_run-1_events.tsv\t2026-03-02T10:00:00.000\t"
              "2026-03-02T10:00:00.000+01:00\tKari\tfirst week\t1.5\t2\n"
              "beh/sub-rat7_ses-pre_task-observation_acq-Bjorn_run-1_events.tsv\t2026-03-02T10:00:00.250\t"
              "2026-03-02T10:00:00.250+01:00\tBjørn\tn/a\t1.5\t2\n");
    // A log without an observer has no acq- label; one given on the command line wins.
    o.run = 2;
    // Uses the default recording, whose observer is empty, so the name goes straight from the task
    // to run-2.
    exportText(header, "rat 7", o);
    o.acquisition = "video";
    // The recording names Kari, but the option decides: the label is acq-video, which also keeps
    // this file apart from the run-2 written just before.
    exportText(header, "rat 7", o, kari);
    EXPECT_TRUE(fs::exists(beh + "run-2_events.tsv"));
    EXPECT_TRUE(fs::exists(beh + "acq-video_run-2_events.tsv"));
}

}  // namespace
}  // namespace skv
