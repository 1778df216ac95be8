#pragma once

// A tab row whose tabs can each show a picture of an image list: the main
// window's document tabs, where a bullet marks a document with unsaved
// changes.

#include <QMetaObject>
#include <QPointer>
#include <QTabBar>

#include "controls/ImageList.h"

class TImageTabControl : public QTabBar
{
    Q_OBJECT
public:
    explicit TImageTabControl(QWidget *Parent = nullptr);
    ~TImageTabControl() override;

    // The pictures the tabs take theirs from; not owned. Without a list no
    // tab shows a picture, though each keeps its image index.
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *Value);

    // Tab TabIndex shows picture ImageIndex of Images (-1: none).
    void SetTabImage(int TabIndex, int ImageIndex);
    // The image index of tab TabIndex; -1 when the control has no Images or
    // the tab has no picture.
    int GetTabImage(int TabIndex) const;

Q_SIGNALS:
    // The user picked another tab (by mouse, keys or wheel); a tab selected
    // by the program does not tell.
    void Change();

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void tabInserted(int Index) override;

private:
    // The list changed: every tab shows its picture again.
    void ImageListChanged();
    void ShowTabImage(int TabIndex);

    QPointer<TImageList> m_images;
    QMetaObject::Connection m_changeLink;
    QMetaObject::Connection m_removeLink;
};
