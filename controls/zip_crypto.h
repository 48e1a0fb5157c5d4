#pragma once
// The zip format's traditional encryption, decrypting side: minizip as built here leaves
// it out, so encrypted entries are read raw and decrypted with this.

#include <cstddef>
#include <cstdint>

class CZipDecryptor
{
public:
    explicit CZipDecryptor(const char* password);
    void Decrypt(unsigned char* data, size_t size);

    // Bytes of the encryption header in front of an entry's data.
    static constexpr size_t kHeaderBytes = 12;

private:
    void Update(unsigned char plain);

    uint32_t m_keys[3];
};
