#pragma once
// The lobby's records: AES-128 in ECB mode under the lobby payload key, whole 16-byte blocks.

#include "framework/hall_records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Checks the payload's length, decrypts it into out (same length) and checks the record it
// holds; out is cleared on every refusal.
HallRecordCheck DecodeHallRecord(uint32_t kind, const uint8_t (&key)[16], const uint8_t* payload,
                                 size_t length, std::vector<uint8_t>& out);
// The lobby's side: the record zero-padded to whole blocks and encrypted; empty for an empty
// record or one larger than any room record.
std::vector<uint8_t> EncodeHallRecord(const uint8_t (&key)[16], const void* record, size_t length);
