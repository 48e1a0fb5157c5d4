#pragma once
// The classification fuzz check: decodes an input into a level, a play and a selection and
// checks what must hold for any cards. Returns null when everything holds, else what failed.
#include <cstddef>
#include <cstdint>

const char* CheckClassification(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
