/*
 * Takes the size before the bytes move into data, since size is declared first, then adds the
 * uncounted terminator.
 */
#include "controls/resource_blob.h"

#include <cstring>

ResourceBlob::ResourceBlob(const char* blobName, std::vector<unsigned char> bytes)
    : size(static_cast<int>(bytes.size())), data(std::move(bytes))
{
    const size_t length = blobName == nullptr ? 0 : strnlen(blobName, kMaxName);
    std::memcpy(name, blobName == nullptr ? "" : blobName, length);
    name[length] = '\0';
    data.push_back(0);
}
