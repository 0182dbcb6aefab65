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

using LogCommand = int (*)(const std::vector<std::string>& args);

// The command of that name ("replay", "summary", "plot", "export", "agree"), or none.
LogCommand logCommandNamed(std::string_view name);

}  // namespace skv
