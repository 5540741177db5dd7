/*
 * Packs byte buffers into (count, value) pairs and unpacks them again for Detour's tile cache. The
 * two directions must agree on the pair layout, since stored layers are read back through
 * decompress.
 */
#include "platform/navigation/tilecompressor.h"

#include <DetourStatus.h>

namespace engine {

// Each run is a (count, value) pair with count 1..255.
int TileCompressor::maxCompressedSize(const int bufferSize) { return bufferSize > 0 ? bufferSize * 2 : 0; }

// The bytes 5 5 5 9 become 3 5 1 9. A run of 300 splits into 255 and 45, because the count must
// fit one byte.
dtStatus TileCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                  const int maxCompressedSize, int* compressedSize) {
  int out = 0;
  int i = 0;
  while (i < bufferSize) {
    const unsigned char value = buffer[i];
    int run = 1;
    while (i + run < bufferSize && run < 255 && buffer[i + run] == value) ++run;
    if (out + 2 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    compressed[out++] = static_cast<unsigned char>(run);
    compressed[out++] = value;
    i += run;
  }
  *compressedSize = out;
  return DT_SUCCESS;
}

dtStatus TileCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                    const int maxBufferSize, int* bufferSize) {
  // Pairs make an even size, so an odd one means cut-off data.
  if (compressedSize % 2 != 0) return DT_FAILURE | DT_INVALID_PARAM;
  int out = 0;
  for (int i = 0; i < compressedSize; i += 2) {
    const int run = compressed[i];
    if (run == 0) return DT_FAILURE | DT_INVALID_PARAM;
    // Tested before the run is written, so output stays within the buffer.
    if (out + run > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    for (int k = 0; k < run; ++k) buffer[out++] = compressed[i + 1];
  }
  *bufferSize = out;
  return DT_SUCCESS;
}

}  // namespace engine
