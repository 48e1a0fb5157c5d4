/*
 * Keeps one skin for the whole process and reads its ini file on demand. Load stores just the path
 * and folder; bitmaps and icons are loaded at their first request and cached under lower-case
 * names, while colours are read from the file at each call. Unload empties the caches and the
 * path, and an empty path means no skin.
 */
#include "platform/skinlib/skin_state.h"

#include <cctype>

namespace
{
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const char* text)
{
    std::string value = text;
    // Only spaces are cut. For two spaces, "a.bmp" and one space, start is 2 and the last
    // character 6, so 5 characters remain.
    size_t start = value.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::string();
    return value.substr(start, value.find_last_not_of(' ') - start + 1);
}
} // namespace

CSkinState::~CSkinState()
{
    FreeImages();
}

CSkinState& CSkinState::Get()
{
    static CSkinState state;
    return state;
}

bool CSkinState::Load(const std::string& iniPath)
{
    DWORD attributes = ::GetFileAttributesA(iniPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // The caches are keyed by name alone, so the old skin's images must go before the new path is
    // set.
    Unload();
    m_iniPath = iniPath;
    size_t slash = iniPath.find_last_of("\\/");
    // The slash is kept, so a file name can be appended directly.
    m_folder = slash == std::string::npos ? std::string() : iniPath.substr(0, slash + 1);
    return true;
}

void CSkinState::Unload()
{
    FreeImages();
    m_iniPath.clear();
    m_folder.clear();
}

// Bitmaps handed out earlier become invalid here; icons do not, because callers received copies.
void CSkinState::FreeImages()
{
    for (auto& entry : m_bitmaps)
        ::DeleteObject(entry.second);
    for (auto& entry : m_icons)
        ::DestroyIcon(entry.second);
    m_bitmaps.clear();
    m_icons.clear();
}

HBITMAP CSkinState::Bitmap(const std::string& name)
{
    if (!IsLoaded() || name.empty())
        return nullptr;
    std::string key = Lower(name);
    auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
        return found->second;
    char file[260] = {};
    ::GetPrivateProfileStringA("BitmapResource", name.c_str(), "", file, sizeof(file),
                               m_iniPath.c_str());
    std::string value = Trimmed(file);
    if (value.empty())
        return nullptr;
    HBITMAP bitmap =
        static_cast<HBITMAP>(::LoadImageA(nullptr, (m_folder + value).c_str(), IMAGE_BITMAP, 0, 0,
                                          LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // A failed load is not cached, so a later request tries the file again.
    if (bitmap != nullptr)
        m_bitmaps[key] = bitmap;
    return bitmap;
}

HICON CSkinState::Icon(const std::string& fileName)
{
    if (!IsLoaded() || fileName.empty())
        return nullptr;
    std::string key = Lower(fileName);
    auto found = m_icons.find(key);
    HICON icon = found != m_icons.end() ? found->second : nullptr;
    if (icon == nullptr)
    {
        icon = static_cast<HICON>(::LoadImageA(nullptr, (m_folder + fileName).c_str(), IMAGE_ICON,
                                               0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        if (icon == nullptr)
            return nullptr;
        m_icons[key] = icon;
    }
    // The caller owns what it gets; the library keeps its own.
    return ::CopyIcon(icon);
}

// Needs three numbers separated by white space: "58 110 165" gives RGB(58, 110, 165). "58,110,165"
// stops at the first comma with one number read and falls back to the system colour.
COLORREF CSkinState::Colour(int index) const
{
    if (IsLoaded())
    {
        char key[32];
        wsprintfA(key, "Color%d", index);
        char text[260] = {};
        ::GetPrivateProfileStringA("SkinColors", key, "", text, sizeof(text), m_iniPath.c_str());
        std::string value = Trimmed(text);
        int parts[3] = {0, 0, 0};
        int read = 0;
        const char* p = value.c_str();
        while (read < 3 && *p != '\0')
        {
            char* end = nullptr;
            long number = std::strtol(p, &end, 10);
            if (end == p)
                break;
            // Keeps the low byte, so 256 becomes 0.
            parts[read++] = static_cast<int>(number & 0xFF);
            p = end;
        }
        if (read == 3)
            return RGB(parts[0], parts[1], parts[2]);
    }
    return ::GetSysColor(index);
}
