#pragma once

// The preview's temporary pages and its sizes: where the temporary copy of
// a document goes, how the copy is written, the width of the preview engine
// for the chosen size, and the limits of the preview panel's height.

#include "platform/DocumentFile.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace app {

// The temporary pages: the preview panel's copy of the document, and the
// copy an outside browser is given.
inline constexpr char InternalPreviewName[] = "wexp0001.htm";
inline constexpr char ExternalPreviewName[] = "wexp0000.htm";

// The folder the temporary pages of the document captioned Caption go to,
// with its trailing separator: the document's own folder, or ProgramFolder
// for an untitled document (a caption without a folder).
QString PreviewFolder(const QString &Caption, const QString &ProgramFolder);

// The file the built-in viewer's page stands for: the document's own path,
// or its bare name in ProgramFolder for an untitled document. Its folder is
// the base of the page's links and pictures.
QString PreviewPageName(const QString &Caption, const QString &ProgramFolder);

// Writes Text, the editor's plain text, to the temporary page Path in the
// document's own encoding and line ends (UTF-8 when the encoding cannot hold
// a character), so that the page reads as the document would.
platform::WriteResult WritePreviewPage(const QString &Path, const QString &Text, const platform::TextFormat &Format);

// The width of the preview engine for size choice Resolution (0 640, 1 800,
// 2 1024 pixels, 3 or any other the panel's width), never wider than the
// panel.
int PreviewEngineWidth(int Resolution, int PanelWidth);

// The engine's place in a panel of PanelSize: that width, centred, from the
// top, the panel's height.
QRect PreviewEngineRect(int Resolution, const QSize &PanelSize);

// A height asked for the preview panel by a drag of its top edge, held
// between the bounds: above Upper it is Upper; at least Lower it is taken
// as asked (Taken); below Lower it is Lower.
struct TPreviewHeight
{
    int Height = 0;
    bool Taken = false;
};
TPreviewHeight ClampPreviewHeight(int Wanted, int Upper, int Lower);

} // namespace app
