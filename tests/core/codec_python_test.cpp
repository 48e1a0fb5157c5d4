// The codec against the protocol peer's Python implementation (zlib and AES of Python).
#include "core/msg_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const char kKeyHex[] = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
const uint8_t kKey[16] = {0x0f, 0x1e, 0x2d, 0x3c, 0x4b, 0x5a, 0x69, 0x78,
                          0x87, 0x96, 0xa5, 0xb4, 0xc3, 0xd2, 0xe1, 0xf0};

std::string Tool()
{
    return std::string("/usr/bin/python3 ") + TEST_FIXTURE_DIR + "/peers/codec_tool.py";
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Sample(size_t n, unsigned seed)
{
    std::vector<uint8_t> bytes(n);
    unsigned state = seed;
    for (size_t i = 0; i < n; ++i)
    {
        state = state * 1103515245u + 12345u;
        // Mostly text-like, so that deflate has something to do.
        bytes[i] = (state >> 16) % 4 ? static_cast<uint8_t>("abcdefgh "[(state >> 8) % 9])
                                     : static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

class CodecPython : public testing::Test
{
protected:
    std::string Path(const char* name) const
    {
        return std::string(testing::TempDir()) + "codec_python_" + name;
    }
};

TEST_F(CodecPython, PythonLayersDecodeHere)
{
    for (const char* mode : {"none", "sync", "finished"})
        for (int cipher : {0, 1})
            for (size_t n : {size_t(1), size_t(200), size_t(4096), size_t(40000), size_t(100000)})
            {
                SCOPED_TRACE(testing::Message() << mode << " " << cipher << " " << n);
                const auto data = Sample(n, unsigned(n));
                WriteFile(Path("plain"), data);
                const std::string command = Tool() + " encode " + kKeyHex + " " + mode + " " +
                                            std::to_string(cipher) + " " + Path("plain") + " " +
                                            Path("encoded");
                ASSERT_EQ(std::system(command.c_str()), 0);
                const auto encoded = ReadFile(Path("encoded"));
                CByteBuffer buffer;
                buffer.Append(encoded.data(), encoded.size());
                ASSERT_EQ(CMsgCodec(kKey, 128, 0, 0).Transform(buffer, CODEC_DECODE), 1);
                EXPECT_EQ(
                    std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize()),
                    data);
            }
}

TEST_F(CodecPython, LayersFromHereDecodeInPython)
{
    for (uint32_t compress : {0u, COMPRESS_DEFLATE})
        for (uint32_t cipher : {0u, CIPHER_AES})
            for (size_t n : {size_t(1), size_t(16), size_t(200), size_t(40000), size_t(100000)})
            {
                SCOPED_TRACE(testing::Message() << compress << " " << cipher << " " << n);
                const auto data = Sample(n, unsigned(n) + 7);
                CByteBuffer buffer;
                buffer.Append(data.data(), data.size());
                ASSERT_EQ(CMsgCodec(kKey, 128, cipher, compress).Transform(buffer, CODEC_ENCODE),
                          1);
                WriteFile(
                    Path("encoded"),
                    std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize()));
                const std::string command =
                    Tool() + " decode " + kKeyHex + " " + Path("encoded") + " " + Path("decoded");
                ASSERT_EQ(std::system(command.c_str()), 0);
                EXPECT_EQ(ReadFile(Path("decoded")), data);
            }
}
} // namespace
