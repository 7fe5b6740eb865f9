#pragma once

#include <cstdint>

#include "CosLayer/CosDict.h"
#include "HeapBuffer.h"

namespace ostrel {

/// Inflates `in` and undoes the predictor that the stream's dictionary names. `size_hint` is the
/// expected inflated size, or 0. Data that ends early gives what could be inflated.
HeapBuffer flate_decode(const CosDict& dict, int in_len, const std::uint8_t* in, int size_hint,
                        int& out_len);

/// Undoes the TIFF or PNG predictor in place, and updates `len`. Other predictors change nothing.
void apply_decode_parms(const CosDict& dict, const CosDict& parms, std::uint8_t* data, int& len);

/// Whichever of left, up and upper left is nearest to left + up - upper left.
int paeth_predictor(int a, int b, int c);

}  // namespace ostrel
