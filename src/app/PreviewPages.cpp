/*
 * Works out where a document's preview page goes, writes it there, and computes the engine's and
 * panel's sizes. The functions share no state; the rectangle builds on the width function.
 */
#include "app/PreviewPages.h"

#include <algorithm>

namespace app {

QString PreviewFolder(const QString &Caption, const QString &ProgramFolder)
{
    // The slash is kept: "/a/b.htm" gives "/a/". ProgramFolder is returned as it stands, so it
    // must already end with a separator.
    const qsizetype i = Caption.lastIndexOf(u'/'); // a backslash is part of a name
    return i >= 0 ? Caption.left(i + 1) : ProgramFolder;
}

QString PreviewPageName(const QString &Caption, const QString &ProgramFolder)
{
    return Caption.contains(u'/') ? Caption : ProgramFolder + Caption;
}

platform::WriteResult WritePreviewPage(const QString &Path, const QString &Text, const platform::TextFormat &Format)
{
    platform::TextFormat format = Format;
    bool lossless = true;
    QByteArray bytes = platform::EncodeDocument(Text, format, &lossless);
    // The whole text is encoded again, with only the encoding replaced in the local copy.
    if (!lossless) {
        format.encoding = platform::TextFormat::Utf8;
        bytes = platform::EncodeDocument(Text, format);
    }
    return platform::WriteFileSafely(Path, bytes, false);
}

int PreviewEngineWidth(int Resolution, int PanelWidth)
{
    int width = PanelWidth;
    switch (Resolution) {
    case 0: width = 640; break;
    case 1: width = 800; break;
    case 2: width = 1024; break;
    default: break;
    }
    // A 700 pixel panel with choice 1 gives 700, not 800; a negative panel width gives 0.
    return std::max(0, std::min(width, PanelWidth));
}

QRect PreviewEngineRect(int Resolution, const QSize &PanelSize)
{
    const int width = PreviewEngineWidth(Resolution, PanelSize.width());
    return QRect((PanelSize.width() - width) / 2, 0, width, std::max(0, PanelSize.height()));
}

TPreviewHeight ClampPreviewHeight(int Wanted, int Upper, int Lower)
{
    // A height equal to Upper passes this test and, if not below Lower, counts as taken.
    if (Wanted > Upper)
        return {Upper, false};
    if (Wanted >= Lower)
        return {Wanted, true};
    return {Lower, false};
}

} // namespace app
