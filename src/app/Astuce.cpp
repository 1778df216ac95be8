/*
 * Builds and runs a dialog that shows one line of a text file at a time. The constructor lays out
 * the widgets, then FormCreate fills in the captions, reads the tips and calls ShowTip. The
 * position is not kept here but in the main window's TipNumber: the Next and Previous handlers
 * only step it, and ShowTip brings it back into range before showing the tip. Whichever way the
 * dialog goes away, hideEvent runs FormClose once, which stores the position and the check box in
 * the main window.
 */
#include "app/Astuce.h"

#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using platform::MakeButton;
using platform::MakeControl;
using platform::LoadStr;

TAstuceFrm *AstuceFrm = nullptr;

namespace {

// The picture of the tips: a lit bulb.
QPixmap LightBulb()
{
    QPixmap pm(36, 48);
    // A new pixmap holds undefined pixels; the transparent fill clears them and lets the strip's
    // grey show around the bulb.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glass(15, 14, 16);
    glass.setColorAt(0, QColor(0xFF, 0xFF, 0xE0));
    glass.setColorAt(0.6, QColor(0xFC, 0xE9, 0x4F));
    glass.setColorAt(1, QColor(0xED, 0xD4, 0x00));
    p.setPen(QPen(QColor(0xC4, 0xA0, 0x00), 1.2));
    p.setBrush(glass);
    QPainterPath bulb;
    bulb.addEllipse(QRectF(4, 2, 28, 28));
    QPainterPath neck;
    neck.moveTo(11, 24);
    neck.lineTo(25, 24);
    neck.lineTo(23, 34);
    neck.lineTo(13, 34);
    neck.closeSubpath();
    // Uniting the two shapes gives a single outline, so no line is drawn where the neck meets the
    // glass.
    p.drawPath(bulb.united(neck));
    p.setPen(QPen(QColor(0xC4, 0xA0, 0x00), 1));
    p.drawLine(QPointF(15, 33), QPointF(16, 20));
    p.drawLine(QPointF(21, 33), QPointF(20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x88, 0x8A, 0x85));
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(12, 35 + i * 3.5, 12, 3), 1.2, 1.2);
    p.setBrush(QColor(0x55, 0x57, 0x53));
    p.drawEllipse(QRectF(15, 44, 6, 3));
    return pm;
}

} // namespace

TAstuceFrm::TAstuceFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("AstuceFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The page of the tip: white, with the picture on a grey strip at its left.
    auto *page = MakeControl<QFrame>(this, "Panel1");
    page->setFrameShape(QFrame::StyledPanel);
    page->setFrameShadow(QFrame::Sunken);
    // A child widget does not fill its own background by default, so without this the white set
    // below would not show.
    page->setAutoFillBackground(true);
    QPalette pp = page->palette();
    pp.setColor(QPalette::Window, Qt::white);
    pp.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(pp);

    auto *strip = MakeControl<QLabel>(page, "Image1");
    strip->setAutoFillBackground(true);
    QPalette sp = strip->palette();
    sp.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    strip->setPalette(sp);
    strip->setFixedWidth(56);
    strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    strip->setContentsMargins(0, 14, 0, 0);
    strip->setPixmap(LightBulb());

    Label2 = MakeControl<QLabel>(page, "Label2");
    Label2->setTextFormat(Qt::PlainText);
    QFont big = Label2->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    Label2->setFont(big);
    Label3 = MakeControl<QLabel>(page, "Label3");
    Label3->setTextFormat(Qt::PlainText);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = MakeControl<QLabel>(page, "Label1");
    // A tip that holds HTML tags is shown as written; the label's automatic format could take it
    // for rich text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumSize(340, 110);

    auto *head = new QHBoxLayout;
    head->addWidget(Label2, 1);
    head->addWidget(Label3);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(12, 12, 12, 12);
    text->addLayout(head);
    auto *rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    text->addWidget(rule);
    text->addWidget(Label1, 1);
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(strip);
    pageLayout->addLayout(text, 1);

    CheckBox1 = MakeControl<QCheckBox>(this, "CheckBox1");
    Button1 = MakeButton(this, "Button1", &TAstuceFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TAstuceFrm::Button2Click);
    Button3 = MakeButton(this, "Button3", &TAstuceFrm::Button3Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(page, 1);
    v->addLayout(buttons);

    FormCreate(this);
}

QString TAstuceFrm::TipsFile() { return platform::ProgramFolder() + QStringLiteral("ref/tips.ref"); }

QStringList TAstuceFrm::TipLines(const QByteArray &Bytes)
{
    QString text = platform::DecodeText(Bytes);
    // CR LF is joined first, or the next step would turn it into two line ends and add an empty
    // tip. "a\r\nb\r\n" becomes "a\nb\n", loses its last line end and gives the two tips "a" and
    // "b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Splitting an empty string would give one empty tip; the empty list makes ShowTip show 0/0
    // instead.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TAstuceFrm::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    Label2->setText(LoadStr(10000));
    CheckBox1->setText(LoadStr(10001));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(10003));
    Button3->setText(LoadStr(10004));
    setWindowTitle(LoadStr(10002));
    CheckBox1->setChecked(MainForm ? MainForm->ShowTips : true);
    QFile file(TipsFile());
    Tips = file.open(QIODevice::ReadOnly) ? TipLines(file.readAll()) : QStringList();
    ShowTip();
}

void TAstuceFrm::ShowTip()
{
    if (!MainForm)
        return;
    const int count = int(Tips.size());
    // Without tips there is nothing to walk through, and the tip to show
    // next time stays as it was.
    Button2->setEnabled(count > 0);
    Button3->setEnabled(count > 0);
    if (count == 0) {
        Label3->setText(QStringLiteral("0/0"));
        Label1->clear();
        return;
    }
    // A reference, so the wrapping is stored in the main window too. With 5 tips, 6 becomes 1 and
    // 0 becomes 5; a number left from a longer file, such as 40, also becomes 1. After this n is 1
    // to count, so n - 1 is a valid index.
    int &n = MainForm->TipNumber;
    if (n > count)
        n = 1;
    if (n < 1)
        n = count;
    Label3->setText(QString::number(n) + u'/' + QString::number(count));
    Label1->setText(Tips.at(n - 1));
}

void TAstuceFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(platform::mrOk);
}

void TAstuceFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (MainForm)
        ++MainForm->TipNumber;
    ShowTip();
}

void TAstuceFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (MainForm)
        --MainForm->TipNumber;
    ShowTip();
}

void TAstuceFrm::hideEvent(QHideEvent *Event)
{
    QDialog::hideEvent(Event);
    // The form closes, however it is closed (OK, the close box, Escape).
    if (!Event->spontaneous() && !m_closed) {
        m_closed = true;
        FormClose(this);
    }
}

void TAstuceFrm::FormClose(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm)
        return;
    // This may leave the number at count + 1; ShowTip wraps it when the dialog next opens. The
    // test must come before Tips is cleared.
    if (!Tips.isEmpty())
        ++MainForm->TipNumber;
    MainForm->ShowTips = CheckBox1->isChecked();
    Tips.clear();
}
