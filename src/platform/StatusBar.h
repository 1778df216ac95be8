#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QSizeGrip;

namespace platform {

// A status bar of panels, each showing one text, with an optional size grip
// at the right end. A panel has the width it was given, or more while its
// text needs more, so that a text is never cut.
class TStatusBar : public QWidget
{
    Q_OBJECT
public:
    enum Alignment { Left, Center, Right };
    explicit TStatusBar(QWidget *Parent = nullptr);

    // Adds a panel Width pixels wide (the last panel takes the rest).
    void AddPanel(int Width, Alignment Align = Left);
    int PanelCount() const { return int(m_panels.size()); }
    QString PanelText(int Index) const;
    void SetPanelText(int Index, const QString &Text);
    void SetSizeGrip(bool Show);
    bool SizeGrip() const;

private:
    QList<QLabel *> m_panels;
    QList<int> m_widths; // the widths the panels were given
    QSizeGrip *m_grip = nullptr;
};

} // namespace platform
