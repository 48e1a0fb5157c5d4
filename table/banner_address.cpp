/*
 * Joins host and game id into the page address; a null host counts as empty.
 */
#include "table/banner_address.h"

#include <cstring>

std::string MakeBannerUrl(const char* host, size_t hostSize, int gameId)
{
    const std::string name = host != nullptr ? std::string(host, strnlen(host, hostSize)) : "";
    return "http://" + name + "/advert/banner/" + std::to_string(gameId) + "/qo.htm";
}
