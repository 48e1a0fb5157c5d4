#pragma once
// What a frame's creation passes on to the views it makes.

struct CRuntimeClass;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr; // the view to make
    CDocument* m_pCurrentDoc = nullptr;             // the document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
