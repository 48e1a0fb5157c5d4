/*
 * Holds the client's copy of the server's game record, guards access by chair number and turns the
 * record into panel text. A table status replaces the record, a start-of-hand record is applied to
 * it, and the getters read the result. Beside it runs a count of automatic moves, which leads from
 * a warning to delegation through the context.
 */
#include "table/table_state.h"

#include "rules/card.h"

#include <cstdio>
#include <cstring>

namespace
{
const char kForcedMoveWarning[] =
    "警告！您已经有%d次自动出牌/放弃，再次出现这种情况，系统将接管牌局！！！";
} // namespace

CTableState::CTableState(CTableContext& context) : CSeatMap(context), m_context(context)
{
    std::memset(&m_current, 0, sizeof(m_current));
    std::memset(&m_previous, 0, sizeof(m_previous));
    // A zero here would name chair 0 as the banker before any record has arrived.
    m_current.levelChair = -1;
}

bool CTableState::LoadTableStatus(const uint8_t* bytes, size_t length)
{
    if (length != sizeof(GameStateInfo))
        return false;
    return ReadGameState(bytes, length, m_current);
}

int32_t CTableState::ClearFlags(int32_t mask)
{
    // Only the bits in mask go: 0x101 with mask 0x100 leaves 0x1.
    m_current.status &= ~mask;
    return m_current.status;
}

int32_t CTableState::GetPhaseTimeLimit(int32_t phase) const
{
    // Compares the whole value, not single bits, so the caller passes one phase flag; 0x101 would
    // give 0.
    if (phase == TS_WAITING_THROW)
        return m_current.turnTime;
    if (phase == TS_WAITING_JINGONG)
        return m_current.payTime;
    return 0;
}

int CTableState::GetBankerChair() const
{
    return IsChair(m_current.levelChair) ? m_current.levelChair : -1;
}

int32_t CTableState::GetDeclaration(int chair) const
{
    return IsChair(chair) ? m_current.declaration[chair] : kNotDeclared;
}

int32_t CTableState::GetPayState(int chair) const
{
    return IsChair(chair) ? m_current.payState[chair] : 0;
}

int32_t CTableState::GetReturnState(int chair) const
{
    return IsChair(chair) ? m_current.returnState[chair] : 0;
}

void CTableState::SetDeclaration(int chair, int32_t value)
{
    if (IsChair(chair))
        m_current.declaration[chair] = value;
}

void CTableState::SetPayState(int chair, int32_t value)
{
    if (IsChair(chair))
        m_current.payState[chair] = value;
}

void CTableState::SetReturnState(int chair, int32_t value)
{
    if (IsChair(chair))
        m_current.returnState[chair] = value;
}

std::vector<int> CTableState::GetChairsDueToReturn() const
{
    std::vector<int> chairs;
    for (int chair = 0; chair < edition::kChairs; ++chair)
        if (m_current.returnState[chair] == kTributeDue)
            chairs.push_back(chair);
    return chairs;
}

void CTableState::OnStartGameInfo(const StartInfo& start)
{
    ApplyStartInfo(start, m_current);
    ResetForcedMoves();
}

bool CTableState::OnStartGameInfo(const uint8_t* bytes, size_t length)
{
    // Read into a local first, so a refused record touches neither the current one nor the move
    // count.
    StartInfo start;
    if (!ReadStartInfo(bytes, length, start))
        return false;
    OnStartGameInfo(start);
    return true;
}

// With a limit of 3 the first call returns Counted, the second warns and the third delegates. With
// a limit of 1 there is no warning, as the count never equals 0 after the increment.
ForcedMove CTableState::CountForcedMove()
{
    const int32_t limit = GetForcedMoveLimit();
    // Onlookers are not counted, and a limit of 0 switches counting off.
    if (m_context.IsLooker() || limit == 0)
        return ForcedMove::NotCounted;
    ++m_nForcedMoves;
    if (m_nForcedMoves == limit - 1)
    {
        char text[160];
        std::snprintf(text, sizeof(text), kForcedMoveWarning, m_nForcedMoves);
        m_context.ShowTimedMessage(text, kWarningSeconds);
        return ForcedMove::Warned;
    }
    if (m_nForcedMoves < limit)
        return ForcedMove::Counted;
    // The count is not reset here, so it goes on rising until a new hand starts or
    // ResetForcedMoves is called.
    if (m_context.IsDelegated())
        return ForcedMove::AlreadyDelegated;
    m_context.ForceDelegation();
    // Counting starts afresh after the takeover, so a later series gets its own warning.
    m_nForcedMoves = 0;
    return ForcedMove::Delegated;
}

void CTableState::ShowInfoPanelWhenPlaying()
{
    // Only ever turns the panel on; when idle the flag keeps its value, and no repaint is asked
    // for.
    if (!IsIdle())
        m_bInfoPanel = 1;
}

void CTableState::HideInfoPanel()
{
    // Cleared before the repaint, so that GetInfoPanelLines already returns nothing when the view
    // draws.
    m_bInfoPanel = 0;
    RedrawInfoPanel();
}

std::vector<InfoPanelLine> CTableState::GetInfoPanelLines() const
{
    std::vector<InfoPanelLine> lines;
    if (m_bInfoPanel == 0)
        return lines;
    char text[96];
    std::snprintf(text, sizeof(text), "基：%d分", static_cast<int>(m_current.baseScore));
    lines.push_back({6, 4, text});
    const int banker = GetBankerChair();
    // Without a banker the panel shows the base score alone. The test also keeps -1 from indexing
    // chairRecords below.
    if (banker < 0)
        return lines;
    std::snprintf(text, sizeof(text), "庄：%s", m_context.GetSeatName(banker).c_str());
    lines.push_back({6, 24, text});
    char level[16];
    GetValueName(m_current.chairRecords[banker].level, level, sizeof(level));
    std::snprintf(text, sizeof(text), "打：%s", level);
    lines.push_back({6, 44, text});
    return lines;
}
