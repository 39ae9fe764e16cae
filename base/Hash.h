// The 64-bit FNV-1a hash, for fingerprints and checksums that files keep:
// the same on every machine and in every version.
#pragma once
#include <cstdint>
#include <string>

// hash: the value to go on from (the offset basis for a new hash).
uint64_t Fnv1a(const std::string& text, uint64_t hash = 1469598103934665603ull);

// 16 lower-case hex digits.
std::string Hex64(uint64_t value);
