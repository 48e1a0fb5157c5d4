/*
 * Shows a grid of face buttons and reports the chosen face to its owner. Creating the window runs
 * OnCreate, which scans the face folder and makes one button per usable bitmap, with the face
 * number as its command id. The folder must therefore be set before CreatePicker, and the picker's
 * size is known only after it.
 */
#include "framework/face_picker_wnd.h"

#include "framework/game_chat_view.h"

#include <cstdio>

namespace
{
const char kFacePickerClass[] = "GameFacePicker";
constexpr COLORREF kWhite = 0xFFFFFF;
} // namespace

BEGIN_MESSAGE_MAP(CFacePickerWnd, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_KILLFOCUS()
ON_COMMAND_RANGE(1, kMaxFaceCommand, OnFace)
END_MESSAGE_MAP()

CFacePickerWnd::CFacePickerWnd() = default;

CFacePickerWnd::~CFacePickerWnd()
{
    // The window goes while the members still exist, since destroying it sends messages to this
    // object.
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

bool CFacePickerWnd::CreatePicker(CWnd* parent)
{
    RegisterWindowClass(kFacePickerClass, 0);
    const RECT none = {0, 0, 0, 0};
    return CreateEx(0, kFacePickerClass, "", WS_POPUP | WS_CHILD | WS_BORDER | WS_SYSMENU, none,
                    parent != nullptr ? parent->GetSafeHwnd() : nullptr, 0);
}

void CFacePickerWnd::GetPickerSize(int& width, int& height) const
{
    FacePickerSize(m_nFaceCount, width, height);
}

int CFacePickerWnd::OnCreate(CREATESTRUCT*)
{
    if (Default() == -1)
        return -1;
    m_images.Create(20, 20, ILC_COLOR24 | ILC_MASK, 50, 1);
    LoadFaces();
    return 0;
}

void CFacePickerWnd::LoadFaces()
{
    WIN32_FIND_DATAA found;
    // The folder is joined without a separator, so it has to end in one.
    const HANDLE search = ::FindFirstFileA((m_strFaceDir + "*.bmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        // m_buttons has kMaxFaces places; break rather than return, so that the search handle is
        // still closed.
        if (m_nFaceCount >= kMaxFaces)
            break;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            continue;
        const int number = ParseFaceNumber(found.cFileName);
        if (number <= 0)
            continue;
        const std::string path = m_strFaceDir + found.cFileName;
        const HBITMAP bitmap = static_cast<HBITMAP>(
            ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        if (bitmap == nullptr)
            continue;
        // The index is the place in the grid and the number is the command id: if 3.bmp and 17.bmp
        // are found in that order, they get indexes 0 and 1 but ids 3 and 17.
        AddFace(m_nFaceCount, number, bitmap);
        ++m_nFaceCount;
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

void CFacePickerWnd::AddFace(int index, int number, HBITMAP bitmap)
{
    char key[16];
    std::snprintf(key, sizeof key, "%d", number);
    char remark[255] = {};
    ::GetPrivateProfileStringA("Remark", key, "", remark, sizeof remark,
                               (m_strFaceDir + "face.ini").c_str());
    const int image = m_images.Add(bitmap, kWhite);
    ::DeleteObject(bitmap);

    auto button = std::make_unique<CSkinButton>();
    const FaceCell cell = FaceCellOf(index);
    const RECT rect = {cell.x, cell.y, cell.x + kFaceCellPixels, cell.y + kFaceCellPixels};
    if (button->Create("", WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(number)))
    {
        button->SetIcon(ImageList_GetIcon(m_images.GetHandle(), image, ILD_NORMAL), nullptr);
        button->SetTooltipText(remark, TRUE);
        button->SetColor(CSkinButton::kBackNormal, kWhite, FALSE);
        button->SetColor(CSkinButton::kBackHover, kWhite, FALSE);
        button->ShiftColor(CSkinButton::kBackHover, -255, FALSE);
    }
    // Stored even when Create fails, so GetButton finds an object for each index below the face
    // count.
    m_buttons[static_cast<size_t>(index)] = std::move(button);
}

BOOL CFacePickerWnd::OnEraseBkgnd(HDC dc)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

void CFacePickerWnd::OnKillFocus(HWND)
{
    Default();
    POINT cursor;
    RECT window;
    ::GetCursorPos(&cursor);
    ::GetWindowRect(m_hWnd, &window);
    // With the cursor over the grid, the focus may have gone to one of its own buttons; hiding now
    // would come before the click is complete. OnFace hides the window in that case.
    if (!::PtInRect(&window, cursor))
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CFacePickerWnd::OnFace(UINT id)
{
    ::ShowWindow(m_hWnd, SW_HIDE);
    // Files may carry numbers up to kMaxFaceCommand, but only 1 to kMaxFaces are sent: a click on
    // face 300 just hides the grid.
    if (m_pOwner != nullptr && IsSendableFace(static_cast<int>(id)))
        m_pOwner->SendMessage(WM_GAME_CHAT_SEND_FACE, id, 0);
}
