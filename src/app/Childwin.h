#pragma once

#include <QWidget>

// A document window: one open file, shown in the main window's document area.
class TMDIChild : public QWidget
{
    Q_OBJECT
public:
    explicit TMDIChild(QWidget *Parent = nullptr);

    // The document's index in the main window's tab bar.
    int Tag = 0;
};
