// The commands that work on session logs:
//   skalventor replay LOG.csv [--until SECONDS] (--skv FILE | --png FILE)
//   skalventor summary LOG.csv [--bin SECONDS] [--csv]
//   skalventor plot LOG.csv [LOG.csv ...] --out FILE.(svg|pdf|png) [--from S] [--to S]
//                   [--reset N] [--size WxH] [--mono] [--title TEXT]
//                   [--label black=TEXT] [--label red=TEXT] [--caption full|short|none]
//   skalventor export LOG.csv --bids DIR [--participant LABEL] [--task NAME]
//                     [--session LABEL] [--acq LABEL] [--run N] [--species NAME] [--strain NAME]
//                     [--sex male|female|other] [--age N] [--age-unit year|month|week|day]
//                     [--author NAME]...
//   skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock]
//                    [--bins | --csv [--table measures|unmatched|bins]]
//   skalventor study LOG.csv|FOLDER ... [--out FILE.(svg|pdf|png)] [--csv] [--phases TABLE]
//                    [--y rate|count|irt] [--mono] [--title TEXT] [--label black=TEXT]
//                    [--label red=TEXT] [--size WxH] [--bin S] [--window S]
//                    [--align clock|recording]
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skv {

// Each returns the process's return code: 0 done, 1 a bad log or an unwritable file (or,
// for plot and export, a log that cannot give what was asked), 2 a usage error (and plot
// in a build without figures), and for replay 3 when the chart drawn again does not follow
// its log (the picture is written, but it is not the one recorded). `args` are the words
// after the command's name.
constexpr int replayMismatchStatus = 3;
int replayCommand(const std::vector<std::string>& args);
int summaryCommand(const std::vector<std::string>& args);
int plotCommand(const std::vector<std::string>& args);
int exportCommand(const std::vector<std::string>& args);
// Inter-observer agreement of two logs (agree_command.cpp).
int agreeCommand(const std::vector<std::string>& args);
// The sessions of a study on one graph (study/study_command.cpp); 4 when the study was written
// but a log was left out or two logs of one subject and observer overlap.
constexpr int studyIncompleteStatus = 4;
int studyCommand(const std::vector<std::string>& args);

using LogCommand = int (*)(const std::vector<std::string>& args);

// The command of that name ("replay", "summary", "plot", "export", "agree", "study"), or none.
LogCommand logCommandNamed(std::string_view name);

}  // namespace skv
