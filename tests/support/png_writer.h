#pragma once
// Saves pictures of what tests draw as 24-bit PNG files under build/screenshots/.

#include <cstdint>
#include <string>

// Writes width x height pixels, top row first, each 0x00RRGGBB (the layout of a 32-bit DIB
// section's memory), as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels);

// build/screenshots/name under the source tree of testsDir (the tests folder), made if needed.
std::string ScreenshotPath(const std::string& testsDir, const std::string& name);
