// The image dialog's pictures: loading the source and the low source, the
// preview of the picture framed by its border and spacing, and the rules of
// the size edits.

#include "dialogs/page/Imgsrc.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "platform/Bitmaps.h"
#include "platform/FormParts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace platform;

// ----- Pictures and the preview ----------------------------------------------------------------

QString TImgSrcFrm::PictureFile(const QString &Name) const
{
    if (Name.isEmpty())
        return Name;
    QString n = Name;
    // Names in a page may use Windows separators; turning them into slashes lets the path tests
    // and joins below treat both spellings alike.
    n.replace(u'\\', u'/');
    if (QFileInfo(n).isAbsolute())
        return n;
    // The caption serves as the document's path: with "/site/index.htm" active, "img/a.gif"
    // becomes "/site/img/a.gif". If the caption is no absolute path, the name stays relative.
    if (MainForm && MainForm->ActiveMDIChild()) {
        const QFileInfo document(MainForm->ActiveMDIChild()->Caption());
        if (document.isAbsolute())
            return document.absoluteDir().filePath(n);
    }
    return n;
}

bool TImgSrcFrm::LoadPicture(const QString &File)
{
    const QString path = PictureFile(File);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        // The old picture and its size go together; an m_natural left behind would make
        // UpdatePreview draw a frame for a file that is gone.
        MultiImage1->SetPicture(QImage());
        m_natural = QSize();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PictureLoading = 1;
    // UpdatePreview leaves the control stretched and without auto size, so both are turned back
    // before a new picture comes in.
    MultiImage1->SetStretch(false);
    MultiImage1->SetAutoSize(true);
    if (info.suffix().toUpper() == QLatin1String("GIF")) {
        GIFImage1->SetFileName(path);
        MultiImage1->SetPicture(GIFImage1->GetFirstFrameBitmap());
        GIFImage1->Clear();
    } else {
        MultiImage1->show();
        MultiImage1->SetImageName(path);
    }
    m_natural = MultiImage1->Picture().size();
    PictureLoading = 0;
    QApplication::restoreOverrideCursor();
    return !m_natural.isEmpty();
}

void TImgSrcFrm::UpdatePreview()
{
    // 1. to 3.
    Shape1->hide();
    MultiImage1->hide();
    const TImgPreview p = ImgPreviewGeometry(m_natural, Fields());
    if (p.Image.isEmpty()) {
        PreviewArea->resize(1, 1);
        return;
    }
    MultiImage1->SetAutoSize(false);
    MultiImage1->SetStretch(true);
    MultiImage1->setGeometry(p.Image);
    Shape1->setGeometry(p.Frame);
    // Leaves the same margin on both sides. Width 100, border 2 and horizontal space 5 give a
    // frame from 6 to 109, so the area is 109 + 2 + 5 = 116 wide, with 6 free pixels left and
    // right.
    PreviewArea->resize(p.Frame.right() + 2 + std::max(0, p.Frame.left() - 1),
                        p.Frame.bottom() + 2 + std::max(0, p.Frame.top() - 1));
    Shape1->show();
    MultiImage1->show();
    // The frame covers the picture's rectangle too, so the picture must lie above it for just the
    // border to show.
    MultiImage1->raise();
}

void TImgSrcFrm::ComboBox1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (m_placing)
        return;
    if (!LoadPicture(ComboBox1->currentText())) {
        UpdatePreview();
        return;
    }
    // Keeps the two size edits from redrawing the preview one by one with a half-updated size; the
    // call at the end draws it once.
    m_placing = true;
    EditWidth->SetText(QString::number(m_natural.width()));
    EditHeight->SetText(QString::number(m_natural.height()));
    m_placing = false;
    RadioButton1->setChecked(true);
    UpdatePreview();
}

void TImgSrcFrm::ComboBox2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (m_placing)
        return;
    if (!LoadPicture(ComboBox2->currentText())) {
        // No low picture: the main one shows again.
        RadioButton1->setChecked(true);
        RadioButton2->setEnabled(false);
        // The size edits keep their text here, unlike after a successful load, which overwrites
        // them with the picture's own size.
        LoadPicture(ComboBox1->currentText());
        UpdatePreview();
        return;
    }
    m_placing = true;
    EditWidth->SetText(QString::number(m_natural.width()));
    EditHeight->SetText(QString::number(m_natural.height()));
    m_placing = false;
    RadioButton2->setEnabled(true);
    RadioButton2->setChecked(true);
    UpdatePreview();
}

void TImgSrcFrm::RadioButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A click outside loading runs the whole change again, so it also resets the width and height
    // edits to the picture's own size.
    if (PictureLoading == 0)
        ComboBox1Change(ComboBox1);
}

void TImgSrcFrm::RadioButton2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (PictureLoading == 0)
        ComboBox2Change(ComboBox2);
}

void TImgSrcFrm::EditBorderChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = ImgBorderText(EditBorder->Text());
    if (kept != EditBorder->Text()) {
        EditBorder->SetText(kept);
        return;
    }
    if (!m_placing)
        UpdatePreview();
}

void TImgSrcFrm::EditWidthChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A bad entry falls back to the width the preview now has: "150%" on a picture shown 320 wide
    // becomes "320". The rule must accept its own results unchanged, or SetText would bring on one
    // correction after another.
    const QString kept = ImgSizeText(EditWidth->Text(), MultiImage1->width());
    if (kept != EditWidth->Text()) {
        EditWidth->SetText(kept);
        return;
    }
    if (!m_placing)
        UpdatePreview();
}

void TImgSrcFrm::EditHeightChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = ImgSizeText(EditHeight->Text(), MultiImage1->height());
    if (kept != EditHeight->Text()) {
        EditHeight->SetText(kept);
        return;
    }
    if (!m_placing)
        UpdatePreview();
}

void TImgSrcFrm::SpaceChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!m_placing)
        UpdatePreview();
}

void TImgSrcFrm::SpeedButton6Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool hide = Panel1->isVisible();
    Panel1->setVisible(!hide);
    SpeedButton6->setIcon(LoadBitmapResource(hide ? QStringLiteral("BMP_RESTORE") : QStringLiteral("BMP_MAXIMIZE")));
}
