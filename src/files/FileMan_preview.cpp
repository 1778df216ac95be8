// The file dialog's preview of pictures and animations, and the properties
// of the selected file.

#include "files/FileMan.h"

#include "controls/GifAnimation.h"
#include "controls/MediaPlayer.h"
#include "controls/PictureBox.h"
#include "files/shell/ShellList.h"
#include "platform/shell/ShellNamespace.h"
#include "renderer/FramesetViewer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include <sys/stat.h>

namespace {
// Whether Path names something on disk (asked through its own bytes: a name
// need not be UTF-8).
bool Exists(const QString &Path)
{
    struct stat st{};
    // stat follows symbolic links, so a link whose target is gone counts as not there.
    return ::stat(platform::shell::EncodeFileName(Path).constData(), &st) == 0;
}
} // namespace

// Needs the file list with its selection model in place, since the last lines connect to that
// model. The viewers share one panel and start hidden; ShowPreview brings out the one that fits
// the file.
void TFileManFrm::BuildViews()
{
    PreviewSpdBtn = new QToolButton(this);
    PreviewSpdBtn->setObjectName(QStringLiteral("PreviewSpdBtn"));
    PreviewSpdBtn->setCheckable(true);
    PreviewSpdBtn->setText(QStringLiteral("Preview"));
    PreviewSpdBtn->setToolTip(QStringLiteral("Preview"));
    PropertiesSpdBtn = new QToolButton(this);
    PropertiesSpdBtn->setObjectName(QStringLiteral("PropertiesSpdBtn"));
    PropertiesSpdBtn->setCheckable(true);
    PropertiesSpdBtn->setText(QStringLiteral("Properties"));
    PropertiesSpdBtn->setToolTip(QStringLiteral("Properties"));
    connect(PropertiesSpdBtn, &QToolButton::clicked, this, [this] { UpdateViewPanels(); });

    ViewsPanel = new QFrame(this);
    ViewsPanel->setObjectName(QStringLiteral("ViewsPanel"));
    ViewsPanel->setFrameShape(QFrame::StyledPanel);
    ViewsPanel->setMinimumWidth(160);
    ViewsCaption = new QLabel(ViewsPanel);
    ViewsCaption->setObjectName(QStringLiteral("ViewsCaption"));
    ViewsCaption->setAlignment(Qt::AlignCenter);
    ViewsCaption->setWordWrap(true);
    PictureView = new TPictureBox(ViewsPanel);
    PictureView->setObjectName(QStringLiteral("PictureView"));
    PictureView->SetCenter(true);
    GIFImage = new TGifAnimation(ViewsPanel);
    GIFImage->setObjectName(QStringLiteral("GIFImage"));
    FrameViewer1 = new renderer::TFramesetViewer(ViewsPanel);
    FrameViewer1->setObjectName(QStringLiteral("FrameViewer1"));
    FrameViewer1->SetHistoryMaxCount(0);
    MediaPlayer1 = new TMediaPlayer(ViewsPanel);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // The player may report a failure after Open has succeeded. The guard ignores a late report
    // when nothing is on show, when another file is loading ("~"), or when the player is hidden,
    // as it would otherwise overwrite the caption of a different file.
    MediaPlayer1->OnFailed = [this](TMediaPlayer *) {
        // The sound on show cannot be played after all.
        if (PreviewPath.isEmpty() || PreviewPath == QLatin1String("~") || MediaPlayer1->isHidden())
            return;
        MediaPlayer1->hide();
        ViewsCaption->setText(u'.' + QFileInfo(PreviewPath).suffix().toLower() + QStringLiteral(" invalid format"));
        ViewsCaption->show();
    };
    ProgressBar = new QProgressBar(ViewsPanel);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(12);
    GIFImage->OnProgress = [this](QObject *, int Done, int ToDo, int Percent, bool &KeepOn) {
        ProgressBar->setValue(Percent);
        if (Done > ToDo - 10) {
            ProgressBar->hide();
            ProgressBar->setValue(0);
        }
        // The -1 leaves the bar alone and only lets events run and checks the selection; a 0 in
        // return tells the load to stop.
        KeepOn = ImageProgress(-1) != 0;
    };
    auto *views = new QVBoxLayout(ViewsPanel);
    views->addWidget(ViewsCaption);
    // The three large viewers have the same stretch, and a hidden widget takes no room in the
    // layout, so the one on show fills the panel.
    views->addWidget(PictureView, 1);
    views->addWidget(GIFImage, 1);
    views->addWidget(FrameViewer1, 1);
    views->addWidget(MediaPlayer1, 0, Qt::AlignCenter);
    views->addWidget(ProgressBar);
    PictureView->hide();
    GIFImage->hide();
    FrameViewer1->hide();
    MediaPlayer1->hide();
    ProgressBar->hide();
    // Accepting and rejecting both emit finished, so the player is closed whichever way the dialog
    // ends.
    connect(this, &QDialog::finished, MediaPlayer1, &TMediaPlayer::Close);

    PropertiesPanel = new QFrame(this);
    PropertiesPanel->setObjectName(QStringLiteral("PropertiesPanel"));
    DimHead = new QLabel(QStringLiteral("Image size:"), PropertiesPanel);
    DimensionsLabel = new QLabel(PropertiesPanel);
    DimensionsLabel->setObjectName(QStringLiteral("DimensionsLabel"));
    SizeLabel = new QLabel(PropertiesPanel);
    SizeLabel->setObjectName(QStringLiteral("SizeLabel"));
    DateLabel = new QLabel(PropertiesPanel);
    DateLabel->setObjectName(QStringLiteral("DateLabel"));
    auto *props = new QVBoxLayout(PropertiesPanel);
    props->addWidget(DimHead);
    props->addWidget(DimensionsLabel);
    props->addWidget(new QLabel(QStringLiteral("Size:"), PropertiesPanel));
    props->addWidget(SizeLabel);
    props->addWidget(new QLabel(QStringLiteral("Date:"), PropertiesPanel));
    props->addWidget(DateLabel);
    props->addStretch(1);
    PropertiesPanel->setMinimumWidth(110);

    // The selection and the current item can change separately, so both signals are needed;
    // SelectionChanged drops the repeat when both tell of one item.
    connect(FilesListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(FilesListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SelectionChanged(); });
}

// An empty string means either no selection or a folder, and the preview treats the two alike.
QString TFileManFrm::SelectedPath() const
{
    TShListData *data = FilesListView->SelectedShellData();
    if (!data || data->IsFolder())
        return QString();
    return data->Path();
}

QString TFileManFrm::PreviewCaption() const
{
    return ViewsCaption->text();
}

// Asks isHidden, which tells whether the viewer itself was put away, not isVisible, which would
// also be false while the panel or dialog is off the screen. An animation gives its first frame;
// with neither viewer on show the image is null.
QImage TFileManFrm::PreviewPicture() const
{
    if (!GIFImage->isHidden() && GIFImage->FrameCount() > 0)
        return GIFImage->GetFirstFrameBitmap();
    if (!PictureView->isHidden())
        return PictureView->Picture();
    return QImage();
}

void TFileManFrm::UpdateViewPanels()
{
    // Without the button the views have not been built, and the panels used below may not exist.
    if (!PreviewSpdBtn)
        return;
    // The panel also stays open for the folders button, but only the preview button makes it load
    // a file.
    ViewsPanel->setVisible(PreviewSpdBtn->isChecked() || (FoldersSpdBtn && FoldersSpdBtn->isChecked()));
    PropertiesPanel->setVisible(PropertiesSpdBtn->isChecked());
    if (PreviewSpdBtn->isChecked())
        ShowPreview();
    else
        MediaPlayer1->Close();
    if (PropertiesSpdBtn->isChecked())
        ShowProperties();
}

void TFileManFrm::SelectionChanged()
{
    // While the list takes rows away or adds them, the selection it tells
    // of is half made, and a preview (which may ask the user something)
    // must not run inside its change: the preview follows once it is done.
    if (FilesListView->Updating()) {
        // However many changes arrive while the list is updating, one queued call stands for them
        // all.
        if (!m_selectionPending) {
            m_selectionPending = true;
            // Queued with the form as its context, so the call is dropped if the form is destroyed
            // first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the call, so that a list which is updating again can queue
                    // another one.
                    m_selectionPending = false;
                    SelectionChanged();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    const QString path = SelectedPath();
    // A click tells of the same item twice (current, then selected): the
    // size shown stays while the item does.
    if (path == PreviewItem)
        return;
    DimHead->hide();
    DimensionsLabel->hide();
    // Leaves before PreviewItem is changed: ImageProgress finds that the user moved on by
    // comparing the selection with the old PreviewItem, and this keeps the difference visible to
    // it.
    if (PreviewPath == QLatin1String("~"))
        return;
    PreviewItem = path;
    if (path == PreviewPath)
        return;
    UpdateViewPanels();
}

// Called from inside a running load; 1 lets it go on and 0 stops it. If b.png is clicked while
// a.png loads, the events below change the selection, SelectionChanged returns early, the
// comparison differs and the load of a.png ends. A negative Percent leaves the bar as it is.
int TFileManFrm::ImageProgress(int Percent)
{
    if (Percent >= 0)
        ProgressBar->setValue(Percent);
    if (Percent >= 100) {
        ProgressBar->hide();
        ProgressBar->setValue(0);
        // At the end the present selection becomes the reference, so only a move made by the
        // events that follow is reported here. An earlier one is still found by ShowPreview, which
        // compares the selection with the path it loaded.
        PreviewItem = SelectedPath();
    }
    // Lets the user move the selection while the file loads.
    QPointer<TFileManFrm> alive(this);
    QCoreApplication::processEvents();
    // The events may have destroyed the form, after which no member can be touched.
    if (!alive)
        return 0;
    const QString selected = SelectedPath();
    if (selected == PreviewItem)
        return 1;
    ProgressBar->hide();
    ProgressBar->setValue(0);
    PreviewItem = selected;
    return 0;
}

// PreviewPath carries the state: a path is the file last handled, empty means none, and "~" means
// a load is running. The mark must be replaced on every way out while the form lives, because
// SelectionChanged and this method do nothing as long as it stands.
void TFileManFrm::ShowPreview()
{
    // A load under way takes up a new selection itself.
    if (PreviewPath == QLatin1String("~"))
        return;
    // Releases the pictures as well as hiding the viewers, and leaves PreviewPath empty so that a
    // later file can load.
    const auto nothing = [this] {
        PictureView->hide();
        PictureView->SetPicture(QImage());
        GIFImage->hide();
        GIFImage->Clear();
        FrameViewer1->hide();
        MediaPlayer1->hide();
        ProgressBar->hide();
        DimHead->hide();
        DimensionsLabel->hide();
        DimensionsLabel->clear();
        PreviewPath.clear();
        ViewsCaption->setText(QStringLiteral("preview cannot be displayed"));
        ViewsCaption->show();
    };
    const auto showSize = [this](int Width, int Height) {
        DimensionsLabel->setText(QString::asprintf("%dx%d", Width, Height));
        DimHead->show();
        DimensionsLabel->show();
    };
    const auto invalid = [this](const QString &Ext) {
        ProgressBar->hide();
        ProgressBar->setValue(0);
        ViewsCaption->setText(Ext + QStringLiteral(" invalid format"));
        ViewsCaption->show();
    };
    QPointer<TFileManFrm> alive(this);
    // Each round previews the selected item; a load that sees the selection
    // move away stops, and the next round takes the new selection.
    for (;;) {
        const QString path = SelectedPath();
        // Lower-cased, so that "A.JPG" is handled as ".jpg" by the comparisons below.
        const QString ext = path.isEmpty() ? QString() : u'.' + QFileInfo(path).suffix().toLower();
        MediaPlayer1->Close();
        // Paths compare exactly: two names may differ only by case. A file
        // that is gone (deleted or renamed meanwhile) is not read.
        if (path == PreviewPath || path.isEmpty() || !Exists(path)) {
            nothing();
            return;
        }
        MediaPlayer1->hide();
        FrameViewer1->hide();
        ViewsCaption->clear();
        // Set before any loading starts, because a load runs the event loop and a click handled
        // there could otherwise start a second load inside the first.
        PreviewPath = QStringLiteral("~");
        PreviewItem = path;
        PictureView->hide();
        PictureView->SetPicture(QImage());
        GIFImage->hide();
        GIFImage->Clear();
        if (ext == QLatin1String(".gif")) {
            ProgressBar->show();
            const bool loaded = GIFImage->LoadFromFile(path);
            if (!alive)
                return;
            // The user chose something else meanwhile. The partial result is thrown away and the
            // mark cleared before the next round reads the new selection.
            if (SelectedPath() != path) {
                GIFImage->Clear();
                ProgressBar->hide();
                PreviewPath.clear();
                continue;
            }
            if (loaded && GIFImage->FrameCount() > 0) {
                ViewsCaption->hide();
                // Stretching is asked for if either side is larger than the panel: in a panel 200
                // wide and 300 high, an 800x100 picture qualifies by its width, while a 100x100
                // one does not.
                GIFImage->SetStretchRatio(GIFImage->ImageWidth() > ViewsPanel->width()
                                          || GIFImage->ImageHeight() > ViewsPanel->height());
                GIFImage->show();
                showSize(GIFImage->ImageWidth(), GIFImage->ImageHeight());
                ProgressBar->hide();
            } else {
                GIFImage->Clear();
                invalid(ext);
            }
            // Recorded for a file that failed too, so the mark is gone and the message stays with
            // that file.
            PreviewPath = path;
        } else if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || ext == QLatin1String(".png")
                   || ext == QLatin1String(".bmp")) {
            ProgressBar->show();
            {
                // The progress hook is borrowed for this one load and the previous one put back
                // straight after. That happens before the check on the form, since the borrowed
                // function holds a pointer to it and must not outlive it.
                const auto previous = std::exchange(PictureLoadProgress, [this](int Percent) {
                    return ImageProgress(Percent);
                });
                PictureView->SetImageName(path);
                PictureLoadProgress = previous;
            }
            if (!alive)
                return;
            if (SelectedPath() != path) {
                PictureView->SetPicture(QImage());
                ProgressBar->hide();
                PreviewPath.clear();
                continue;
            }
            const QImage &picture = PictureView->Picture();
            if (picture.isNull()) {
                // Left hidden, so that the panel's message is seen.
                invalid(ext);
            } else {
                ViewsCaption->hide();
                PictureView->SetStretchRatio(picture.width() > ViewsPanel->width()
                                             || picture.height() > ViewsPanel->height());
                PictureView->show();
                showSize(picture.width(), picture.height());
                ProgressBar->hide();
            }
            PreviewPath = path;
        } else if (ext == QLatin1String(".wav") || ext == QLatin1String(".mid")) {
            DimHead->hide();
            DimensionsLabel->hide();
            // This branch admits two extensions only, so whatever is not ".wav" here is ".mid".
            const auto type = ext == QLatin1String(".wav") ? TMediaPlayer::dtWaveAudio : TMediaPlayer::dtSequencer;
            if (MediaPlayer1->Open(path, type)) {
                ViewsCaption->hide();
                MediaPlayer1->show();
            } else {
                invalid(ext);
            }
            PreviewPath = path;
        } else if (ext.size() > 1 && QStringLiteral(".html .htm .shtml .asp .cfm .txt .css ").contains(ext + u' ')) {
            // Pages and text files show in the frame viewer. Whole extensions
            // only: ".h" or ".a" is not a page.
            DimHead->hide();
            DimensionsLabel->hide();
            ViewsCaption->hide();
            FrameViewer1->show();
            try {
                FrameViewer1->LoadFromFile(path);
                // Reached only when the load did not throw; until then the mark keeps other
                // previews out.
                PreviewPath = path;
            } catch (const std::exception &) {
                // A file that cannot be read or shown leaves the panel's message.
                FrameViewer1->hide();
                // Without this the mark would remain after the exception and block every later
                // preview.
                PreviewPath.clear();
                ViewsCaption->setText(QStringLiteral("preview cannot be displayed"));
                ViewsCaption->show();
            }
        } else {
            DimHead->hide();
            DimensionsLabel->hide();
            PreviewPath.clear();
            ViewsCaption->setText(QStringLiteral("preview cannot be displayed"));
            ViewsCaption->show();
        }
        // Only a selection that moved during a picture or animation load goes round again; every
        // other case ends here.
        return;
    }
}

// Works for folders as well, unlike the preview, since it takes the item's data directly and not
// through SelectedPath. With nothing selected the labels are emptied and ChosenPath keeps its last
// value.
void TFileManFrm::ShowProperties()
{
    TShListData *data = FilesListView->SelectedShellData();
    if (!data) {
        SizeLabel->clear();
        DateLabel->clear();
        return;
    }
    ChosenPath = data->Path();
    const QString size = data->SizeText();
    SizeLabel->setText(size.isEmpty() ? QStringLiteral("0KB") : size);
    const QFileInfo info(ChosenPath);
    // Shows the day without the time, in the short form of the user's locale, and nothing for an
    // item that has since disappeared.
    DateLabel->setText(info.exists() ? QLocale().toString(info.lastModified().date(), QLocale::ShortFormat) : QString());
}
