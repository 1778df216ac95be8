/*
 * Shows a box with an animated picture, several centred lines and one button. The constructor lays
 * everything out around a placeholder size, since the picture is not loaded yet. FormShow then
 * loads the picture, fills in the texts and works out the version line from the date of the
 * program file. The layout follows the contents, so the box takes its final size from what
 * FormShow puts in.
 */
#include "app/Loading.h"

#include "app/PageHeader.h"
#include "controls/GifAnimation.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ButtonRow;
using platform::MakeButton;
using platform::MakeControl;
using platform::LoadStr;

TLoadingFrm *LoadingFrm = nullptr;

namespace {

// Makes one centred label; with Bold it is also a quarter larger, so a font of 8 points becomes
// 10.
QLabel *Line(QWidget *Parent, const char *Name, bool Bold = false)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    // The text is shown as it stands, even if it holds something that looks like markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    if (Bold) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        l->setFont(f);
    }
    return l;
}

// The size the picture is drawn for; a picture of another size takes its own.
constexpr int kPictureWidth = 320;
// The placeholder size is what remains on a first show when the picture cannot be loaded.
constexpr int kPictureHeight = 96;

} // namespace

TLoadingFrm::TLoadingFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("LoadingFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    GIFImage1 = new TGifAnimation(this);
    GIFImage1->setObjectName(QStringLiteral("GIFImage1"));
    // Holds the place until FormShow knows the picture's own size.
    GIFImage1->setFixedSize(kPictureWidth, kPictureHeight);
    GIFImage1->SetCenter(true);

    Label7 = Line(this, "Label7", true);
    Label2 = Line(this, "Label2");
    versionLbl = Line(this, "versionLbl");
    auto *bevel = MakeControl<QFrame>(this, "Bevel1");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    Label8 = Line(this, "Label8");
    Label10 = Line(this, "Label10");
    for (QLabel *small : {Label8, Label10}) {
        QFont f = small->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        small->setFont(f);
        small->setWordWrap(true);
        // A wrapping label needs a given width to work out its height; here it is 320 + 40 = 360.
        // Without it the fixed-size layout would have to guess where the lines break.
        small->setFixedWidth(kPictureWidth + 40);
    }

    Button1 = MakeButton(this, "Button1", &TLoadingFrm::Button1Click);
    Button1->setDefault(true);

    auto *picture = new QHBoxLayout;
    picture->addStretch(1);
    picture->addWidget(GIFImage1);
    picture->addStretch(1);
    auto *buttons = ButtonRow({Button1});
    buttons->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 12);
    v->addLayout(picture);
    v->addSpacing(8);
    v->addWidget(Label7);
    v->addWidget(Label2);
    v->addWidget(versionLbl);
    v->addSpacing(6);
    v->addWidget(bevel);
    v->addWidget(Label8);
    v->addWidget(Label10);
    v->addSpacing(6);
    v->addLayout(buttons);
    // Makes the box follow its contents when FormShow resizes the picture or changes a text, and
    // keeps the user from resizing it.
    v->setSizeConstraint(QLayout::SetFixedSize);
}

void TLoadingFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored. Skipping it keeps the picture from being loaded again and a failure message from
    // being repeated.
    if (!Event->spontaneous())
        FormShow(this);
}

QString TLoadingFrm::PictureFile() { return platform::ProgramFolder() + QStringLiteral("moravel.grf"); }

QString TLoadingFrm::VersionLine(const QDate &Date)
{
    // The version number is fixed here, and only the date varies with the argument. The text
    // before it comes from the string table.
    return LoadStr(576) + QStringLiteral(" 2.54b - ") + app::DateToStr(Date);
}

void TLoadingFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1. The picture; without it (or when it does not decode) the box still
    // opens, after the message.
    const QString picture = PictureFile();
    // The order matters: the file must exist before it is loaded, and the frames are asked for
    // only after loading has succeeded. A file that loads but has no frame counts as a failure
    // too.
    if (QFileInfo::exists(picture) && GIFImage1->LoadFromFile(picture) && !GIFImage1->Empty()
        && GIFImage1->FrameCount() > 0) {
        // Replaces the placeholder size before the animation starts, so a picture of other
        // dimensions is neither cut nor surrounded by a gap.
        GIFImage1->setFixedSize(GIFImage1->ImageWidth(), GIFImage1->ImageHeight());
        GIFImage1->SetAnimate(true);
    } else {
        // Drops whatever a failed attempt or an earlier show left in the control.
        GIFImage1->Clear();
        platform::MessageBox(LoadStr(95), LoadStr(5000), platform::MB_OK | platform::MB_ICONSTOP);
    }
    // 2.
    Label7->setText(LoadStr(572));
    Label8->setText(LoadStr(573));
    Label2->setText(LoadStr(575));
    Label10->setText(tr("Copyright \u00A9 Kestrova Media. All rights reserved."));
    setWindowTitle(LoadStr(579));
    Button1->setText(LoadStr(2001));
    platform::Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // 3. The program file's date.
    versionLbl->setText(VersionLine(QFileInfo(platform::ProgramFilePath()).lastModified().date()));
    // Done last, so the keyboard acts on the button as soon as the box is up.
    Button1->setFocus();
}

void TLoadingFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Ends the dialog with the OK result, the only one its own button gives.
    done(platform::mrOk);
}
