#include "controls/wid_vboxlayout.h"

WID_VBoxLayout::WID_VBoxLayout()
{
    setContentsMargins(0, 0, 0, 0);
}

WID_VBoxLayout::WID_VBoxLayout(QWidget* parent)
    : QVBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WID_VBoxLayout::WID_VBoxLayout(int spacing, const char* name)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    setSpacing(spacing);
}

WID_VBoxLayout::WID_VBoxLayout(QLayout* parent, int spacing, const char* name)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    if (parent) {
        setParent(parent);
        parent->addItem(this);
    }
    setSpacing(spacing);
}

WID_VBoxLayout::WID_VBoxLayout(QWidget* parent, int margin, int spacing, const char* name)
    : QVBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QString::fromLatin1(name));
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
}

WID_VBoxLayout::~WID_VBoxLayout() = default;
