/*
 * Lays out sunken label panels from the left, with a stretch after them and the size grip at the
 * far right. The two panel lists grow together, so one index serves both and is also the panel's
 * position in the layout. Setting a text measures the label again, so a panel widens for a long
 * text and falls back to its given width for a short one.
 */
#include "platform/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

namespace platform {

TStatusBar::TStatusBar(QWidget *Parent) : QWidget(Parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 0, 1);
    layout->setSpacing(2);
    m_grip = new QSizeGrip(this);
    layout->addStretch(1);
    layout->addWidget(m_grip, 0, Qt::AlignBottom | Qt::AlignRight);
}

void TStatusBar::AddPanel(int Width, Alignment Align)
{
    auto *label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFixedWidth(Width);
    label->setAlignment(Qt::AlignVCenter
                        | (Align == Center ? Qt::AlignHCenter : Align == Right ? Qt::AlignRight : Qt::AlignLeft));
    label->setTextFormat(Qt::PlainText);
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    // The earlier panels fill the positions below this one, so the new label lands just before the
    // stretch.
    layout->insertWidget(int(m_panels.size()), label);
    m_panels << label;
    m_widths << Width;
}

QString TStatusBar::PanelText(int Index) const
{
    return Index >= 0 && Index < m_panels.size() ? m_panels.at(Index)->text() : QString();
}

void TStatusBar::SetPanelText(int Index, const QString &Text)
{
    if (Index < 0 || Index >= m_panels.size())
        return;
    QLabel *label = m_panels.at(Index);
    label->setText(Text);
    // Wide enough for the text within the panel's frame and margins (the
    // label's own measure counts its present width in, which is set aside).
    const int present = label->maximumWidth();
    label->setMinimumWidth(0);
    const int width = std::max(m_widths.at(Index), label->sizeHint().width());
    // Minimum and maximum are equal again, which matters when the width is unchanged and
    // setFixedWidth is skipped.
    label->setMinimumWidth(present);
    if (present != width)
        label->setFixedWidth(width);
}

void TStatusBar::SetSizeGrip(bool Show) { m_grip->setVisible(Show); }

// Asks for the grip's own setting; isVisible would also be false while the bar itself is not
// shown.
bool TStatusBar::SizeGrip() const { return !m_grip->isHidden(); }

} // namespace platform
