/*
 * Provides thin bars that separate controls, 8 pixels high or 6 wide, painted as a plain fill in
 * the background colour. Mouse events pass through them. Changing the orientation fixes the new
 * thickness and frees the other dimension.
 */
#include "controls/Spacers.h"

#include <QPainter>

TSpacer::TSpacer(QWidget *Parent) : QWidget(Parent)
{
    // Qt does not erase the background first, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSpacer::SetOrientation(TOrientation Value)
{
    if (m_orientation == Value)
        return;
    m_orientation = Value;
    if (Value == soVertical) {
        m_align = m_align == alBottom ? alRight : alLeft;
        setFixedWidth(6);
        // Lifts the height limit left by the horizontal form.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_align = m_align == alRight ? alBottom : alTop;
        setFixedHeight(8);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    update();
}

void TSpacer::SetDesignBorder(bool Value)
{
    if (m_designBorder != Value) {
        m_designBorder = Value;
        update();
    }
}

void TSpacer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
}

THorizontalSpacer::THorizontalSpacer(QWidget *Parent) : TSpacer(Parent)
{
    SetAlign(alTop);
    setFixedHeight(8);
}

TVerticalSpacer::TVerticalSpacer(QWidget *Parent) : TSpacer(Parent)
{
    SetAlign(alLeft);
    setFixedWidth(6);
    SetOrientation(soVertical);
}
