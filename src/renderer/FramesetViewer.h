#pragma once

// The frame set viewer: the program's own browser for the preview panel. It
// shows a page in its one page viewer, tells which viewer is active (the one
// whose place a refresh keeps) and keeps the list of its viewers that are
// busy loading, so that a load is refused while one runs.

#include "renderer/PageViewer.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace renderer {

class TFramesetViewer : public QWidget
{
public:
    explicit TFramesetViewer(QWidget *Parent = nullptr);

    // An HTML file; the name may end with "#" and an anchor name. Ignored
    // while a viewer processes; a missing file raises EInOutError.
    void LoadFromFile(const QString &FileName);
    // The viewer of the current frame, nullptr when nothing is shown.
    TPageViewer *ActiveViewer() const;
    // Forgets the viewers that are processing.
    void ClearProcessingList();
    bool Processing() const { return !m_processing.empty(); }

    int HistoryMaxCount() const { return m_page->HistoryMaxCount(); }
    void SetHistoryMaxCount(int N) { m_page->SetHistoryMaxCount(N); }
    QColor DefBackground() const { return m_page->DefBackground(); }
    void SetDefBackground(const QColor &C) { m_page->SetDefBackground(C); }
    int DefFontSize() const { return m_page->DefFontSize(); }
    void SetDefFontSize(int Size) { m_page->SetDefFontSize(Size); }
    void SetViewImages(bool On) { m_page->SetViewImages(On); }

    // Kept by the preview panel across a refresh: the active viewer's place.
    quint32 Tag = 0;

    TPageViewer *PageViewer() const { return m_page; }

private:
    void ViewerProcessing(QObject *Sender, bool On);

    TPageViewer *m_page = nullptr;
    std::vector<QPointer<QObject>> m_processing;
};

} // namespace renderer
