#pragma once
// Comparing texts with ASCII letters folded; other bytes (code page 936 texts) compare as they
// stand.

#include <string_view>

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
