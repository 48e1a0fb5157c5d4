#pragma once
#include <cstdint>
#include <random>
#include <string>

// What the table-rules chain takes from its surroundings: a millisecond tick, the seed of its
// one random engine and the maker of game ids. Owners that pass nothing get the machine's.
class CTableClock
{
public:
    virtual ~CTableClock() = default;
    virtual uint32_t GetTick() const = 0;
};

class CTableIdSource
{
public:
    virtual ~CTableIdSource() = default;
    // A new game id of 30 hexadecimal digits.
    virtual std::string MakeGameId() = 0;
};

struct TableServices
{
    const CTableClock* clock = nullptr; // not owned; null: the machine's steady clock
    CTableIdSource* ids = nullptr;      // not owned; null: ids drawn from the object's engine
    bool seeded = false;                // seed below is used when set, else a random device
    uint32_t seed = 0;
};

using CTableRandom = std::mt19937;

const CTableClock& GetSteadyTableClock();
uint32_t MakeTableSeed(const TableServices& services);
// 30 lower-case hexadecimal digits from the engine.
std::string MakeHexId(CTableRandom& random);
