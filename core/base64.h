#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Base64 of RFC 4648 with '=' padding. The text encoder breaks lines with CR LF after every
// 72 characters; the single-line encoder and the byte encoder never do.
class CBase64
{
public:
    static constexpr size_t kLineChars = 72;

    CBase64() = default;
    virtual void InitDecodeTable();
    virtual ~CBase64() = default;
    // Both fail with an empty output on an invalid character or input that ends inside a
    // group; blanks and line breaks are skipped. Input may end with or without padding.
    virtual bool DecodeText(const std::string& text, std::vector<uint8_t>& bytes);
    virtual bool DecodeBytes(const std::vector<uint8_t>& input, std::vector<uint8_t>& bytes);
    virtual bool EncodeText(const std::vector<uint8_t>& bytes, std::string& text);
    virtual bool EncodeBytes(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& output);

    // The text without line breaks, as a header value needs it.
    bool EncodeTextSingleLine(const std::vector<uint8_t>& bytes, std::string& text);

private:
    bool Decode(const uint8_t* input, size_t length, std::vector<uint8_t>& bytes);

    uint8_t m_decode[256] = {};
};
