// What the table's owner uses to seat people and set the per-chair words, and the read-outs.
#include "rules/table_logic.h"

#include <utility>

// Takes ownership of the record and hands back a plain pointer, valid while the entry stays in
// m_users; null input returns null and changes nothing.
UserRecord* CTableLogic::InsertUser(std::unique_ptr<UserRecord> user)
{
    if (!user)
        return nullptr;
    const int32_t id = user->userId;
    // Assigning over an existing entry would destroy the old record while chairs and looker-on
    // lists may hold plain pointers to it, so an earlier record under this id is dealt with first.
    DeleteUser(id);
    // The address is taken before the move, because user is null afterwards.
    UserRecord* record = user.get();
    m_users[id] = std::move(user);
    return record;
}

// The user must have been inserted already. The chair gets a non-owning pointer, which replaces
// whatever it held.
bool CTableLogic::SeatPlayer(int32_t chair, int32_t userId)
{
    const auto found = m_users.find(userId);
    if (!InRange(chair) || found == m_users.end())
        return false;
    m_chairPlayers[chair] = found->second.get();
    return true;
}

// Keyed by user id, so adding the same person twice to a chair still counts once.
bool CTableLogic::AddLookerOn(int32_t chair, int32_t userId)
{
    const auto found = m_users.find(userId);
    if (!InRange(chair) || found == m_users.end())
        return false;
    m_lookersOn[chair][userId] = found->second.get();
    return true;
}

UserRecord* CTableLogic::GetChairPlayer(int32_t chair) const
{
    return InRange(chair) ? m_chairPlayers[chair] : nullptr;
}

size_t CTableLogic::CountLookersOn(int32_t chair) const
{
    return InRange(chair) ? m_lookersOn[chair].size() : 0;
}

bool CTableLogic::SetChairFlags(int32_t chair, int32_t flags)
{
    if (!InRange(chair))
        return false;
    m_chairFlags[chair] = flags;
    return true;
}

bool CTableLogic::SetChairValue(int32_t chair, int32_t value)
{
    if (!InRange(chair))
        return false;
    m_chairValues[chair] = value;
    return true;
}

bool CTableLogic::SetChairReady(int32_t chair, int32_t ready)
{
    if (!InRange(chair))
        return false;
    m_chairReady[chair] = ready;
    return true;
}

bool CTableLogic::SetChairMultiplier(int32_t chair, int32_t multiplier)
{
    if (!InRange(chair))
        return false;
    m_multipliers[chair] = multiplier;
    return true;
}

bool CTableLogic::SetJoinTick(int32_t chair, uint32_t tick)
{
    if (!InRange(chair))
        return false;
    m_joinTicks[chair] = tick;
    return true;
}

// Row 5 of the per-chair table; FillPlayerRecords wants bit 0 set here for each chair before it
// builds its list.
bool CTableLogic::SetChairWord6(int32_t chair, int32_t word)
{
    if (!InRange(chair))
        return false;
    m_perChair[5][chair] = word;
    return true;
}

void CTableLogic::SetReservedWord(int index, int32_t value)
{
    if (index >= 0 && index < 4)
        m_reservedWords[index] = value;
}

// -1 keeps a bad chair apart from team 0.
int32_t CTableLogic::GetTeam(int32_t chair) const
{
    return InRange(chair) ? m_teams[chair] : -1;
}

int32_t CTableLogic::GetChairPoints(int32_t chair) const
{
    return InRange(chair) ? m_chairPoints[chair] : 0;
}

int32_t CTableLogic::GetChairCounter(int32_t chair) const
{
    return InRange(chair) ? m_chairCounters[chair] : 0;
}

int32_t CTableLogic::GetTurnTimeTotal(int32_t chair) const
{
    return InRange(chair) ? m_perChair[1][chair] : 0;
}

int32_t CTableLogic::GetDie(int index) const
{
    return index >= 0 && index < 4 ? m_dice[index] : 0;
}

// Numbers start at 1: GetParam(7) reads m_params[6], which DeductFee uses as its mode.
int32_t CTableLogic::GetParam(int number) const
{
    return number >= 1 && number <= table::kParams ? m_params[number - 1] : 0;
}

// Reads whichever word the member pointer names; an empty chair yields 0, so settlement loops need
// no null checks.
int32_t CTableLogic::UserWord(int32_t chair, int32_t UserRecord::*word) const
{
    const UserRecord* user = GetChairPlayer(chair);
    return user != nullptr ? user->*word : 0;
}
