/*
 * Converts between bytes and Base64 characters. The encoders clear their output and share one
 * Encode template; the decoders share Decode, which looks each character up in a 256-entry table
 * of six-bit values and two markers. The first decode builds that table inside the object, so
 * first use of one instance from two threads needs a lock.
 */
#include "core/base64.h"

#include <cstring>

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers lie above 63, the largest six-bit value, so they cannot be mistaken for a decoded
// character.
constexpr uint8_t kInvalid = 255;
constexpr uint8_t kSkipped = 254;

// Appends the characters of bytes to out; with wrap, CR LF after a whole group of three bytes
// that fills a line (a padded last group never ends in a break).
template <typename Out> void Encode(const std::vector<uint8_t>& bytes, bool wrap, Out& out)
{
    size_t line = 0;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        // Counts the bytes from this group to the end. Missing bytes are read as zero and their
        // characters replaced by '=': the single byte 0x4D gives 19 and 16, hence "TQ==".
        const size_t left = bytes.size() - i;
        const uint32_t b0 = bytes[i];
        const uint32_t b1 = left > 1 ? bytes[i + 1] : 0;
        const uint32_t b2 = left > 2 ? bytes[i + 2] : 0;
        out.push_back(kAlphabet[b0 >> 2]);
        out.push_back(kAlphabet[(b0 & 3) << 4 | b1 >> 4]);
        out.push_back(left > 1 ? kAlphabet[(b1 & 15) << 2 | b2 >> 6] : '=');
        out.push_back(left > 2 ? kAlphabet[b2 & 63] : '=');
        line += 4;
        // A line is 18 groups, or 54 bytes. Input of exactly 54 bytes therefore ends with a line
        // break.
        if (wrap && left >= 3 && line >= CBase64::kLineChars)
        {
            out.push_back('\r');
            out.push_back('\n');
            line = 0;
        }
    }
}
} // namespace

void CBase64::InitDecodeTable()
{
    std::memset(m_decode, kInvalid, sizeof m_decode);
    for (uint8_t i = 0; i < 64; ++i)
        m_decode[static_cast<uint8_t>(kAlphabet[i])] = i;
    for (char blank : {'\t', '\n', '\r', ' '})
        m_decode[static_cast<uint8_t>(blank)] = kSkipped;
}

bool CBase64::EncodeText(const std::vector<uint8_t>& bytes, std::string& text)
{
    text.clear();
    Encode(bytes, true, text);
    return true;
}

bool CBase64::EncodeTextSingleLine(const std::vector<uint8_t>& bytes, std::string& text)
{
    text.clear();
    Encode(bytes, false, text);
    return true;
}

bool CBase64::EncodeBytes(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& output)
{
    // The output is cleared before the input is read, so the two must be different vectors.
    output.clear();
    Encode(bytes, false, output);
    return true;
}

bool CBase64::DecodeText(const std::string& text, std::vector<uint8_t>& bytes)
{
    return Decode(reinterpret_cast<const uint8_t*>(text.data()), text.size(), bytes);
}

bool CBase64::DecodeBytes(const std::vector<uint8_t>& input, std::vector<uint8_t>& bytes)
{
    return Decode(input.data(), input.size(), bytes);
}

bool CBase64::Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& bytes)
{
    // The table starts zeroed and InitDecodeTable marks character 0 invalid, so a zero here means
    // that it has not been built yet.
    if (m_decode[0] == 0)
        InitDecodeTable();
    bytes.clear();
    bytes.reserve(length / 4 * 3 + 3);
    size_t pos = 0;
    // The next character that is not skipped, or -1 at the end of the input.
    auto next = [&]() -> int
    {
        while (pos < length && m_decode[input[pos]] == kSkipped)
            ++pos;
        return pos < length ? input[pos++] : -1;
    };
    auto fail = [&]()
    {
        bytes.clear();
        return false;
    };
    for (;;)
    {
        int c[4];
        c[0] = next();
        // The end of the input, or '=' where a group would start, finishes the decoding
        // successfully; empty input thus gives empty output.
        if (c[0] < 0 || c[0] == '=')
            return true;
        for (int k = 1; k < 4; ++k)
        {
            c[k] = next();
            // "TQ" without its padding fails here, because every group needs four characters.
            if (c[k] < 0)
                return fail();
        }
        uint32_t v[4] = {};
        int used = 4;
        for (int k = 0; k < 4; ++k)
        {
            if (k > 0 && c[k] == '=')
            {
                // Holds the position of the first '=', which is the number of characters that
                // count. Later characters in the group must still be valid but add no bytes.
                if (used == 4)
                    used = k;
                continue;
            }
            v[k] = m_decode[c[k]];
            if (v[k] == kInvalid)
                return fail();
        }
        // One character carries six bits, too few for a byte.
        if (used < 2)
            return true;
        // For "TQ==" this is 19 << 2 | 16 >> 4 = 77, or 0x4D. A group with padding also ends the
        // decoding, and whatever follows it is not read.
        bytes.push_back(static_cast<uint8_t>(v[0] << 2 | v[1] >> 4));
        if (used > 2)
            bytes.push_back(static_cast<uint8_t>((v[1] & 15) << 4 | v[2] >> 2));
        if (used > 3)
            bytes.push_back(static_cast<uint8_t>((v[2] & 3) << 6 | v[3]));
        else
            return true;
    }
}
