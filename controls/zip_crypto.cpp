/*
 * Decrypts in place with three running keys, first stirred by the password's bytes; a null or
 * empty password leaves them at their starting values. An object serves one entry, from its first
 * header byte on.
 */
#include "controls/zip_crypto.h"

#include <zlib.h>

namespace
{
uint32_t CrcStep(uint32_t crc, unsigned char byte)
{
    static const z_crc_t* const table = get_crc_table();
    return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}
} // namespace

CZipDecryptor::CZipDecryptor(const char* password) : m_keys{0x12345678, 0x23456789, 0x34567890}
{
    for (const char* p = password; p != nullptr && *p != '\0'; ++p)
        Update(static_cast<unsigned char>(*p));
}

void CZipDecryptor::Update(unsigned char plain)
{
    m_keys[0] = CrcStep(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
    m_keys[2] = CrcStep(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
}

void CZipDecryptor::Decrypt(unsigned char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        const uint32_t temp = (m_keys[2] | 2) & 0xFFFF;
        data[i] = static_cast<unsigned char>(data[i] ^ ((temp * (temp ^ 1)) >> 8));
        // The keys advance on the decrypted byte, so bytes must be taken in order.
        Update(data[i]);
    }
}
