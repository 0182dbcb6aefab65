// The two commands that work on a session log:
//   skalventor replay LOG.csv [--until SECONDS] (--skv FILE | --png FILE)
//   skalventor summary LOG.csv [--bin SECONDS]
//   skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock] [--csv]
#pragma once

#include <string>
#include <vector>

namespace skv {

// Both return the process's return code: 0 done, 1 a bad log or an unwritable file,
// 2 a usage error, and for replay 3 when the chart drawn again does not follow its log
// (the picture is written, but it is not the one recorded). `args` are the words after
// the command's name.
constexpr int replayMismatchStatus = 3;
int replayCommand(const std::vector<std::string>& args);
int summaryCommand(const std::vector<std::string>& args);
// Inter-observer agreement of two logs (agree_command.cpp).
int agreeCommand(const std::vector<std::string>& args);

}  // namespace skv
