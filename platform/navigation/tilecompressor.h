#pragma once
// Run-length coding of tile cache layers. Layer grids (heights, areas, connections)
// are mostly long runs of one value, so this keeps a 1 km mesh small without a
// general-purpose compressor.
#include <DetourTileCacheBuilder.h>

namespace engine {

class TileCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine
