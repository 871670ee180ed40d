#pragma once

#include <algorithm>

// Runs piece(offset, count) over n frames in pieces of at most `most` frames, so that a block longer than
// the work buffers sized for the block size is still processed whole; nothing runs when most <= 0.
template <typename Piece> void inPieces(int n, int most, Piece piece)
{
    for (int pos = 0; pos < n && most > 0; pos += most)
        piece(pos, std::min(most, n - pos));
}
