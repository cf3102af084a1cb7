// The decompressors, one a compression, each reading the streams, members or
// frames of its data one after another as its tools write them. Each takes
// the file, the bytes of its magic already read from it (`start`), and the
// read size; the list of compressions (common/compressions.h) names them.
#pragma once

#include <memory>
#include <string>

#include "common/compressions.h"

namespace ponderon {

std::unique_ptr<TByteSource> MakeGzipSource(const TCompression& compression, std::string path,
                                            std::unique_ptr<TByteSource> file, const std::string& start,
                                            std::size_t readSize);
std::unique_ptr<TByteSource> MakeBzip2Source(const TCompression& compression, std::string path,
                                             std::unique_ptr<TByteSource> file, const std::string& start,
                                             std::size_t readSize);
std::unique_ptr<TByteSource> MakeXzSource(const TCompression& compression, std::string path,
                                          std::unique_ptr<TByteSource> file, const std::string& start,
                                          std::size_t readSize);
std::unique_ptr<TByteSource> MakeZstdSource(const TCompression& compression, std::string path,
                                            std::unique_ptr<TByteSource> file, const std::string& start,
                                            std::size_t readSize);

}  // namespace ponderon
