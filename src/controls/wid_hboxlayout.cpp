#include "controls/wid_hboxlayout.h"

WID_HBoxLayout::WID_HBoxLayout()
{
    setContentsMargins(0, 0, 0, 0);
}

WID_HBoxLayout::WID_HBoxLayout(QWidget* parent)
    : QHBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WID_HBoxLayout::WID_HBoxLayout(int spacing, const char* name)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    setSpacing(spacing);
}

WID_HBoxLayout::WID_HBoxLayout(QLayout* parent, int spacing, const char* name)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    if (parent) {
        setParent(parent);
        parent->addItem(this);
    }
    setSpacing(spacing);
}

WID_HBoxLayout::WID_HBoxLayout(QWidget* parent, int margin, int spacing, const char* name)
    : QHBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

WID_HBoxLayout::~WID_HBoxLayout() = default;
