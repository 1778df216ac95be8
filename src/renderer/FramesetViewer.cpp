#include "renderer/FramesetViewer.h"

#include "platform/StringTable.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace renderer {

TFramesetViewer::TFramesetViewer(QWidget *Parent) : QWidget(Parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = new TPageViewer(this);
    m_page->setObjectName(QStringLiteral("FrameViewer"));
    m_page->SetViewImages(true);
    m_page->OnProcessing = [this](QObject *Sender, bool On) { ViewerProcessing(Sender, On); };
    layout->addWidget(m_page);
    setFocusProxy(m_page);
}

void TFramesetViewer::ViewerProcessing(QObject *Sender, bool On)
{
    std::erase_if(m_processing, [Sender](const QPointer<QObject> &P) { return !P || P == Sender; });
    if (On)
        m_processing.emplace_back(Sender);
}

void TFramesetViewer::ClearProcessingList() { m_processing.clear(); }

TPageViewer *TFramesetViewer::ActiveViewer() const
{
    return m_page->LoadedFile.isEmpty() ? nullptr : m_page;
}

void TFramesetViewer::LoadFromFile(const QString &FileName)
{
    if (Processing())
        return;
    QString name = FileName;
    const qsizetype hash = name.indexOf(u'#');
    if (hash >= 0)
        name.truncate(hash);
    const QFileInfo info(name);
    if (!info.exists() || info.isDir())
        throw EInOutError(platform::LoadStr(1000) + name);
    // A load starts at the top (or at its anchor), even of the page shown.
    struct TopAfterLoad
    {
        TPageViewer *page;
        bool anchored;
        ~TopAfterLoad()
        {
            if (!anchored)
                page->SetPosition(0);
        }
    } top{m_page, hash >= 0};
    m_page->LoadFromFile(FileName);
}

} // namespace renderer
