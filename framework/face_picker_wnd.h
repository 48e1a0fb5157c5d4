#pragma once
// The pop-up grid of face pictures above the chat view's face button: one skinned button per
// numbered bitmap of the face folder; a click hides the grid and tells the owner the face.

#include "controls/skin_button.h"
#include "framework/face_files.h"
#include "platform/classlib/user_objects.h"
#include "platform/classlib/wnd.h"

#include <array>
#include <memory>
#include <string>

class CFacePickerWnd : public CWnd
{
public:
    CFacePickerWnd();
    ~CFacePickerWnd() override;

    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    void SetFaceDir(const char* folder) { m_strFaceDir = folder != nullptr ? folder : ""; }
    const std::string& GetFaceDir() const { return m_strFaceDir; }
    void GetPickerSize(int& width, int& height) const;
    int GetFaceCount() const { return m_nFaceCount; }
    CSkinButton& GetButton(int index) { return *m_buttons[static_cast<size_t>(index)]; }
    // Creates the window (WS_POPUP with WS_CHILD, as a popup of parent).
    bool CreatePicker(CWnd* parent);

protected:
    int OnCreate(CREATESTRUCT* cs);
    BOOL OnEraseBkgnd(HDC dc);
    void OnKillFocus(HWND other);
    void OnFace(UINT id);

private:
    void LoadFaces();
    void AddFace(int index, int number, HBITMAP bitmap);

    CWnd* m_pOwner = nullptr;
    std::string m_strFaceDir;
    CImageList m_images;
    int m_nFaceCount = 0;
    std::array<std::unique_ptr<CSkinButton>, kMaxFaces> m_buttons;

    DECLARE_MESSAGE_MAP(CFacePickerWnd)
};
