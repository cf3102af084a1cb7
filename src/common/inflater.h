// Inflating gzip members step by step. ISA-L's inflate runs several times
// faster than zlib's; zlib serves where ISA-L is not built in.
#pragma once

#include <cstddef>
#include <memory>

namespace ponderon {

struct TInflateStep {
  std::size_t consumed = 0;
  std::size_t produced = 0;
  bool error = false;
};

class TInflater {
public:
  virtual ~TInflater() = default;
  // Inflates from `in` into `out`; a call after the end of a member starts
  // the next one. `in` may be empty to flush what is still held.
  virtual TInflateStep Inflate(const unsigned char* in, std::size_t inSize, unsigned char* out,
                               std::size_t outSize) = 0;
  // Inside a member whose end has not been reached.
  virtual bool InMember() const = 0;
};

// ISA-L when the build has it, zlib otherwise.
std::unique_ptr<TInflater> MakeInflater();
std::unique_ptr<TInflater> MakeZlibInflater();

}  // namespace ponderon
