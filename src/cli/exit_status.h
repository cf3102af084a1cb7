// The exit statuses of ponderon-cli, which a pipeline tells apart: a bad
// record is not a lost file.
#pragma once

namespace ponderon {

// Every molecule weighed, or none to weigh.
inline constexpr int kDoneExit = 0;
// Some molecules could not be weighed (their messages say why), or their
// masses could not be had.
inline constexpr int kFailedExit = 1;
// The command line itself is wrong.
inline constexpr int kUsageExit = 2;
// The data files cannot be read.
inline constexpr int kDataExit = 3;
// An input could not be read to its end (missing, unreadable, truncated,
// malformed FASTQ, binary), or the run stopped (out of memory).
inline constexpr int kInputExit = 4;
// The output could not be written.
inline constexpr int kOutputExit = 5;

}  // namespace ponderon
