#pragma once
// Files, folders and web addresses the client uses, built from their folders. Portable;
// folders end in a backslash.

#include <string>

std::string MakeGameIniPath(const std::string& exeDir, const std::string& gameCode);
std::string MakeTempDir(const std::string& exeDir);
std::string MakeHallIniPath(const std::string& hallDir);
std::string MakeUserDataPath(const std::string& hallDir, int userId);
std::string MakePortraitDir(const std::string& hallDir);
std::string MakePortraitFile(const std::string& portraitDir, int portraitId);
std::string MakeFaceDir(const std::string& hallDir);
// The "ADVERT" "WWW3" setting trimmed of blanks, else the room's advert page of the game.
std::string MakeAdvertUrl(const std::string& setting, const char* advertHost, int gameId);
std::string MakeMoreSkinsUrl(const std::string& webRoot, const std::string& gameCode);

// The web root of the maker, a setting of the build.
const char* GetWebRoot();

// True for an "http://" or "https://" address (either case) without quotes, blanks that
// could end an argument, or control characters, and short enough for the job's field.
bool IsOpenableUrl(const char* url);
// The address as one quoted command-line argument; call only for an openable address.
std::string QuoteUrlArgument(const char* url);
