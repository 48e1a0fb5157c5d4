#pragma once
// Shared helpers of the table tests: a table context that records what the state asks of it,
// and a byte builder for fixtures laid out by hand.
#include "table/table_state.h"
#include "tests/framework/record_bytes.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

constexpr bool kSix = edition::kChairs == 6;
constexpr int kChairs = kSix ? 6 : 4;
// Bytes of a game state record.
constexpr size_t kStateSize = kSix ? 1628 : 1612;

class CTestContext : public CTableContext
{
public:
    int GetChairNo() const override { return m_nChair; }
    bool IsSmallScreen() const override { return m_bSmall; }
    bool IsLooker() const override { return m_bLooker; }
    bool IsDelegated() const override { return m_bDelegated; }
    void ShowTimedMessage(const char* text, int seconds) override
    {
        m_messages.push_back(text);
        m_nMessageSeconds = seconds;
    }
    void ForceDelegation() override
    {
        ++m_nForced;
        m_bDelegated = true;
    }
    std::string GetSeatName(int chair) const override { return "player" + std::to_string(chair); }
    void RedrawInfoPanel() override { ++m_nRedraws; }

    int m_nChair = 0;
    bool m_bSmall = false;
    bool m_bLooker = false;
    bool m_bDelegated = false;
    std::vector<std::string> m_messages;
    int m_nMessageSeconds = 0;
    int m_nForced = 0;
    int m_nRedraws = 0;
};

// Record bytes written at offsets taken from the tables, apart from the code's structures.
class CBytes : public CRecordBytes
{
public:
    explicit CBytes(size_t size) : CRecordBytes(size) {}
    CBytes& Int(size_t offset, int32_t value)
    {
        CRecordBytes::Int(offset, value);
        return *this;
    }
    CBytes& Ints(size_t offset, std::initializer_list<int32_t> values)
    {
        for (int32_t value : values)
        {
            Int(offset, value);
            offset += 4;
        }
        return *this;
    }
    CBytes& Fill(size_t offset, int count, int32_t value)
    {
        for (int i = 0; i < count; ++i)
            Int(offset + 4 * i, value);
        return *this;
    }
    CBytes& Byte(size_t offset, uint8_t value)
    {
        Bytes().at(offset) = value;
        return *this;
    }
    CBytes& Text(size_t offset, const std::string& text)
    {
        CRecordBytes::Text(offset, text);
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return Bytes(); }
};
