#include "controls/wid_gridlayout.h"

WID_GridLayout::WID_GridLayout()
{
    setContentsMargins(0, 0, 0, 0);
}

WID_GridLayout::WID_GridLayout(QWidget* parent)
    : QGridLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WID_GridLayout::WID_GridLayout(int, int, int spacing, const char* name)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    setSpacing(spacing);
}

WID_GridLayout::WID_GridLayout(QLayout* parent, int, int, int spacing, const char* name)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    if (parent) {
        setParent(parent);
        parent->addItem(this);
    }
    setSpacing(spacing);
}

WID_GridLayout::WID_GridLayout(QWidget* parent, int, int, int margin, int spacing, const char* name)
    : QGridLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

WID_GridLayout::~WID_GridLayout() = default;
