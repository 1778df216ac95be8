#include "app/Childwin.h"

TMDIChild::TMDIChild(QWidget *Parent) : QWidget(Parent) {}
