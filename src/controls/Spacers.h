#pragma once

// Plain fillers that keep a strip of a form free: TSpacer, and its two
// ready-made forms THorizontalSpacer (a strip along the top, 8 high) and
// TVerticalSpacer (a strip along the left, 6 wide). At run time a spacer
// shows only its colour.

#include <QWidget>

enum TOrientation { soHorizontal, soVertical };

class TSpacer : public QWidget
{
    Q_OBJECT
public:
    // The side of its parent the spacer keeps to.
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight };

    explicit TSpacer(QWidget *Parent = nullptr);

    TOrientation Orientation() const { return m_orientation; }
    // Vertical: kept to the right when it was kept to the bottom, else to
    // the left, 6 wide. Horizontal: kept to the bottom when it was kept to
    // the right, else to the top, 8 high.
    void SetOrientation(TOrientation Value);
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign Value) { m_align = Value; }
    // Kept for the form designer; nothing shows it at run time.
    bool DesignBorder() const { return m_designBorder; }
    void SetDesignBorder(bool Value);

    // A spacer keeps its strip at its fixed size.
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TOrientation m_orientation = soHorizontal;
    TAlign m_align = alNone;
    bool m_designBorder = true;
};

class THorizontalSpacer : public TSpacer
{
    Q_OBJECT
public:
    explicit THorizontalSpacer(QWidget *Parent = nullptr);
};

class TVerticalSpacer : public TSpacer
{
    Q_OBJECT
public:
    explicit TVerticalSpacer(QWidget *Parent = nullptr);
};
