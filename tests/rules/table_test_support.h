/*
 * Gives table tests repeatable surroundings: time that moves only when told to, a fixed random
 * seed, and input files chosen by edition name. A test hands its clock to MakeServices, builds a
 * table on the result, seats players, and can then force a position through the probe's setters.
 * The services keep a pointer to the clock, so the clock must outlive the table that uses them.
 */
#pragma once
// Shared helpers of the table-rules tests: a hand-driven clock, fixed ids, probes that open
// the protected state of a chain level, and fixture files.
#include "rules/table_logic.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class CManualClock : public CTableClock
{
public:
    uint32_t GetTick() const override { return m_now; }
    // Unsigned arithmetic wraps: Set(4294967290) followed by Advance(10) gives tick 4.
    void Advance(uint32_t ms) { m_now += ms; }
    void Set(uint32_t now) { m_now = now; }

private:
    uint32_t m_now = 1000;
};

class CCountingIds : public CTableIdSource
{
public:
    // An id is 29 zeros and one digit. The tenth ends in 0 and the eleventh equals the first, so
    // ids are distinct for ten games at most.
    std::string MakeGameId() override
    {
        ++m_made;
        return std::string(29, '0') + std::to_string(m_made % 10);
    }
    int m_made = 0;
};

inline TableServices MakeServices(const CTableClock* clock, uint32_t seed = 7)
{
    TableServices services;
    services.clock = clock;
    services.seeded = true;
    services.seed = seed;
    return services;
}

inline std::unique_ptr<UserRecord> MakeUser(int32_t id, int32_t score, int32_t deposit)
{
    auto user = std::make_unique<UserRecord>();
    user->userId = id;
    user->score = score;
    user->deposit = deposit;
    return user;
}

// Seats users 100 + chair with the given score and deposit in every chair.
template <typename Table> void SeatEveryone(Table& table, int32_t score, int32_t deposit)
{
    for (int32_t c = 0; c < table.GetChairCount(); ++c)
    {
        // The insert comes first because SeatPlayer refers to the user by id alone.
        table.InsertUser(MakeUser(100 + c, score, deposit));
        table.SeatPlayer(c, 100 + c);
    }
}

// A missing file gives an empty vector and no error, so callers have to check the size.
inline std::vector<uint8_t> ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(TEST_FIXTURE_DIR) + "/rules/fixtures/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Blank lines are dropped, and a missing file looks the same as an empty one.
inline std::vector<std::string> ReadFixtureLines(const std::string& name)
{
    std::ifstream in(std::string(TEST_FIXTURE_DIR) + "/rules/fixtures/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The result is part of the fixture file names. A build without EDITION_VOMB counts as tazu.
inline const char* EditionName()
{
#if defined(EDITION_VOMB)
    return "vomb";
#else
    return "tazu";
#endif
}

// Opens the protected state of any level of the chain to a test.
template <typename Base> class CProbe : public Base
{
public:
    using Base::Base;
    // Parameters are numbered from 1: SetParam(1, v) writes m_params[0], and number 0 would fall
    // before the start. The this-> is needed because the members belong to a dependent base.
    void SetParam(int number, int32_t value) { this->m_params[number - 1] = value; }
    void SetStake(int32_t stake) { this->m_stake = stake; }
    void SetBase(int32_t base) { this->m_baseScore = base; }
    void SetTeam(int32_t chair, int32_t team) { this->m_teams[chair] = team; }
    void SetDepositMode(bool on) { this->m_allChairs[1] = on ? 1 : 0; }
    void SetEndKind(int32_t kind) { this->m_endKind = kind; }
    void SetBanker(int32_t chair) { this->m_bankerChair = chair; }
    void SetTurn(int32_t chair) { this->m_turnChair = chair; }
    void SetBidValue(int32_t value) { this->m_bidValue = value; }
};
