/*
 * Builds the paths and web addresses of the client by plain joining, and decides which addresses
 * may be opened. Nothing here touches the disk or adds a missing separator, so a folder passed in
 * must already end in a backslash. An address goes through IsOpenableUrl before QuoteUrlArgument
 * wraps it for a command line.
 */
#include "framework/game_paths.h"

#include "core/text_utils.h"
#include "framework/text_utilities.h"

#include <cstring>

namespace
{
// Longest address an opening job holds, without its terminator.
constexpr size_t kMaxUrlChars = 259;
} // namespace

std::string MakeGameIniPath(const std::string& exeDir, const std::string& gameCode)
{
    return exeDir + gameCode + ".ini";
}

std::string MakeTempDir(const std::string& exeDir)
{
    return exeDir + "temp\\";
}

std::string MakeHallIniPath(const std::string& hallDir)
{
    return hallDir + "Lobrant.ini";
}

// User 42 gets temp\42.dat below the lobby's folder.
std::string MakeUserDataPath(const std::string& hallDir, int userId)
{
    return hallDir + "temp\\" + std::to_string(userId) + ".dat";
}

std::string MakePortraitDir(const std::string& hallDir)
{
    return hallDir + "Share\\Image\\portrait\\";
}

std::string MakePortraitFile(const std::string& portraitDir, int portraitId)
{
    return portraitDir + std::to_string(portraitId) + "_0.bmp";
}

std::string MakeFaceDir(const std::string& hallDir)
{
    return hallDir + "Share\\Image\\face\\";
}

std::string MakeAdvertUrl(const std::string& setting, const char* advertHost, int gameId)
{
    std::string trimmed = TrimSpaces(setting);
    if (!trimmed.empty())
        return trimmed;
    // A null host becomes an empty one, since a std::string must not be built from a null pointer.
    return "http://" + std::string(advertHost != nullptr ? advertHost : "") + "/advert/window/" +
           std::to_string(gameId) + "/qo.htm";
}

std::string MakeMoreSkinsUrl(const std::string& webRoot, const std::string& gameCode)
{
    return webRoot + "skin/" + gameCode + "/";
}

const char* GetWebRoot()
{
    return PROJECT_WEB_ROOT;
}

bool IsOpenableUrl(const char* url)
{
    if (url == nullptr)
        return false;
    size_t length = std::strlen(url);
    if (length > kMaxUrlChars)
        return false;
    size_t scheme = StartsWithIgnoringAsciiCase(url, "http://")    ? 7
                    : StartsWithIgnoringAsciiCase(url, "https://") ? 8
                                                                   : 0;
    if (scheme == 0 || length == scheme)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        // Unsigned, because a byte from 0x80 up would be negative as a signed char and fail the
        // test for control characters.
        unsigned char c = static_cast<unsigned char>(url[i]);
        // A quote would end the argument that QuoteUrlArgument builds. A space passes, as it stays
        // inside the quotes.
        if (c < 0x20 || c == 0x7F || c == '"')
            return false;
    }
    return true;
}

std::string QuoteUrlArgument(const char* url)
{
    return "\"" + std::string(url) + "\"";
}
