#pragma once
// The pseudo-random engine of the rules objects: one per object, seeded once.
#include <cstdint>
#include <random>

using CRandomEngine = std::mt19937;

// An engine seeded from the system's entropy source.
CRandomEngine MakeSeededEngine();
// A uniform draw from 0..count-1 (count > 0).
int DrawIndex(CRandomEngine& engine, int count);
