// The two commands that work on a session log:
//   skalventor replay LOG.csv [--until SECONDS] (--skv FILE | --png FILE)
//   skalventor summary LOG.csv [--bin SECONDS]
//   skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock] [--csv]
#pragma once

#include <string>
#include <vector>

namespace skv {

// Both return the process's return code: 0 done, 1 a bad log or an unwritable file,
// 2 a usage error. `args` are the words after the command's name.
int replayCommand(const std::vector<std::string>& args);
int summaryCommand(const std::vector<std::string>& args);
// Inter-observer agreement of two logs (agree_command.cpp).
int agreeCommand(const std::vector<std::string>& args);

}  // namespace skv
