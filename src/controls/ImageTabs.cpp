/*
 * Shows a picture of an image list on each tab, working from an image index kept in the tab's
 * data. SetTabImage stores the index and ShowTabImage turns it into an icon; a change or loss of
 * the list runs ShowTabImage for every tab again. The tab data therefore belongs to this class and
 * must not be used for anything else. The input handlers compare the current tab before and after
 * the base class has acted, which is how a user's choice is told from the program's.
 */
#include "controls/ImageTabs.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

TImageTabControl::TImageTabControl(QWidget *Parent) : QTabBar(Parent) {}

TImageTabControl::~TImageTabControl()
{
    // Cut here because QObject would drop the links only after the members they use are destroyed.
    disconnect(m_changeLink);
    disconnect(m_removeLink);
}

void TImageTabControl::SetImages(TImageList *Value)
{
    disconnect(m_changeLink);
    disconnect(m_removeLink);
    m_images = Value;
    if (Value) {
        m_changeLink = connect(Value, &TImageList::Changed, this, &TImageTabControl::ImageListChanged);
        // A list that goes away leaves the tabs without pictures.
        m_removeLink = connect(Value, &QObject::destroyed, this, [this] {
            m_images = nullptr;
            // The icons go but the indexes stay in the tab data, so a later list can show them
            // again.
            ImageListChanged();
        });
        setIconSize(QSize(Value->Width(), Value->Height()));
    }
    ImageListChanged();
}

void TImageTabControl::ImageListChanged()
{
    for (int i = 0; i < count(); ++i)
        ShowTabImage(i);
}

void TImageTabControl::ShowTabImage(int TabIndex)
{
    const QVariant data = tabData(TabIndex);
    const int image = data.isValid() ? data.toInt() : -1;
    // An index of -1 lies outside the list and gives a null pixmap, which means no icon.
    const QPixmap picture = m_images ? m_images->Picture(image) : QPixmap();
    if (picture.isNull()) {
        if (!tabIcon(TabIndex).isNull())
            setTabIcon(TabIndex, QIcon());
    } else {
        setTabIcon(TabIndex, QIcon(picture));
    }
}

void TImageTabControl::SetTabImage(int TabIndex, int ImageIndex)
{
    if (TabIndex < 0 || TabIndex >= count())
        return;
    // Stored even when there is no list yet; SetImages shows it later.
    setTabData(TabIndex, ImageIndex);
    ShowTabImage(TabIndex);
    update();
}

int TImageTabControl::GetTabImage(int TabIndex) const
{
    if (!m_images || TabIndex < 0 || TabIndex >= count())
        return -1;
    const QVariant data = tabData(TabIndex);
    return data.isValid() ? data.toInt() : -1;
}

void TImageTabControl::tabInserted(int Index)
{
    QTabBar::tabInserted(Index);
    // A new tab has no picture until it is given one.
    if (!tabData(Index).isValid())
        setTabData(Index, -1);
}

void TImageTabControl::mousePressEvent(QMouseEvent *Event)
{
    const int before = currentIndex();
    QTabBar::mousePressEvent(Event);
    // A press on the tab already current changes nothing and sends no signal.
    if (currentIndex() != before)
        Q_EMIT Change();
}

void TImageTabControl::keyPressEvent(QKeyEvent *Event)
{
    const int before = currentIndex();
    QTabBar::keyPressEvent(Event);
    // The right arrow on the last tab, for example, leaves the index as it was.
    if (currentIndex() != before)
        Q_EMIT Change();
}

void TImageTabControl::wheelEvent(QWheelEvent *Event)
{
    const int before = currentIndex();
    QTabBar::wheelEvent(Event);
    if (currentIndex() != before)
        Q_EMIT Change();
}
