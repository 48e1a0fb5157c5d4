#pragma once
// The advert banner's page on the room's advert host.
#include <cstddef>
#include <string>

// "http://%s/advert/banner/%d/qo.htm"; the host is read to its terminator or hostSize bytes.
std::string MakeBannerUrl(const char* host, size_t hostSize, int gameId);
