// SPDX-License-Identifier: MIT
#include "search/wid_searchlineedit.h"

#include "host/ut_dpi.h"
#include "icons/wid_iconfollower_p.h"
#include "icons/wid_iconmanager.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

struct WID_SearchLineEdit::Private
{
    QToolButton* button = nullptr;
    QIcon searchIcon;
    QIcon clearIcon;
    // Whether the icons are still the library's own (not set by the host),
    // and which of the two the button shows.
    bool ownSearchIcon = true;
    bool ownClearIcon = true;
    bool showingClear = false;

    // Makes the library's icons, blended with the button's background.
    void makeIcons()
    {
        const QColor background = button->palette().color(button->backgroundRole());
        WID_IconManager* icons = WID_IconManager::instance();
        const QString searchName = QStringLiteral("misc/search.svg");
        const QString clearName = QStringLiteral("misc/clear.svg");
        if (ownSearchIcon)
            searchIcon = icons->addBlendedIcon(searchName, background);
        if (ownClearIcon)
            clearIcon = icons->addBlendedIcon(clearName, background);
        // The button's icon size follows the interface scale: so does the
        // artwork drawn in it.
        if (ownSearchIcon)
            searchIcon = IconFollower::atInterfaceScale(searchIcon, searchName, background);
        if (ownClearIcon)
            clearIcon = IconFollower::atInterfaceScale(clearIcon, clearName, background);
    }

    // defaultFilter() runs once per candidate with the same field text: the
    // words are compiled once per text.
    bool filterCompiled = false;
    QString filterText;
    QList<QRegularExpression> filterWords;
};

namespace {

QList<QRegularExpression> compileWords(const QString& text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    static const QRegularExpression parentheses(QStringLiteral("[\\(\\)]"));
    QList<QRegularExpression> result;
    const QStringList words = text.split(whiteSpace, Qt::SkipEmptyParts);
    result.reserve(words.size());
    for (QString word : words) {
        if (word.startsWith(QLatin1Char('(')))
            word.remove(parentheses);
        result.append(QRegularExpression(word, QRegularExpression::CaseInsensitiveOption));
    }
    return result;
}

} // namespace

WID_SearchLineEdit::WID_SearchLineEdit(QWidget* parent, const char* name)
    : QLineEdit(parent)
    , d(new Private)
{
    setObjectName(name ? QString::fromUtf8(name) : QString());
    setAccessibleName(tr("Search"));

    d->button = new QToolButton(this);
    d->button->setCursor(Qt::ArrowCursor);
    d->button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; padding: 0px; background-color: rgba(255,255,255,0); }"));

    // Typed text never runs under the button.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize buttonSize = d->button->sizeHint();
    setStyleSheet(QStringLiteral("QLineEdit { padding-right: %1px; } ")
                      .arg(buttonSize.width() + frame + UT_DPI::scale(1)));

    const int least = buttonSize.height() + UT_DPI::scale(2) * frame + UT_DPI::scale(2);
    setMinimumSize(std::max(UT_DPI::scale(60), least), std::max(UT_DPI::scale(25), least));

    d->makeIcons();
    showIcon(d->searchIcon, false);
    d->button->setIconSize(UT_DPI::scale(QSize(18, 18)));
    // After a switch of appearance the library's icons are made again and
    // the button keeps showing the same one of the two.
    new IconFollower(d->button, [this](bool) {
        d->makeIcons();
        showIcon(d->showingClear ? d->clearIcon : d->searchIcon, d->showingClear);
    });

    connect(d->button, SIGNAL(clicked()), this, SLOT(clear()));
    connect(this, SIGNAL(textChanged(QString)), this, SLOT(updateIcon(QString)));
    connect(this, SIGNAL(textEdited(QString)), this, SLOT(updateIcon(QString)));
}

WID_SearchLineEdit::~WID_SearchLineEdit()
{
    // The follower refers to this line edit's state, which goes before the
    // button does.
    delete IconFollower::of(d->button);
}

QIcon WID_SearchLineEdit::searchIcon() const
{
    return d->searchIcon;
}

QIcon WID_SearchLineEdit::clearIcon() const
{
    return d->clearIcon;
}

void WID_SearchLineEdit::setSearchIcon(const QIcon& icon)
{
    d->searchIcon = icon;
    d->ownSearchIcon = false;
    showIcon(icon, false);
}

void WID_SearchLineEdit::setClearIcon(const QIcon& icon)
{
    d->clearIcon = icon;
    d->ownClearIcon = false;
    showIcon(icon, true);
}

bool WID_SearchLineEdit::defaultFilter(const QString& candidate) const
{
    const QString current = text();
    if (!d->filterCompiled || current != d->filterText) {
        d->filterCompiled = true;
        d->filterText = current;
        d->filterWords = compileWords(current);
    }
    if (d->filterWords.isEmpty() || candidate.isEmpty())
        return false;
    for (const QRegularExpression& word : qAsConst(d->filterWords)) {
        // An invalid expression matches nothing; asking QString about it
        // would only add a warning per candidate.
        if (!word.isValid() || !candidate.contains(word))
            return true;
    }
    return false;
}

QSize WID_SearchLineEdit::sizeHint() const
{
    return QSize(UT_DPI::scale(160), UT_DPI::scale(25));
}

QSize WID_SearchLineEdit::minimumSizeHint() const
{
    return QSize(UT_DPI::scale(60), UT_DPI::scale(25));
}

void WID_SearchLineEdit::updateIcon(const QString& searchString)
{
    if (searchString.isEmpty())
        showIcon(d->searchIcon, false);
    else
        showIcon(d->clearIcon, true);
}

void WID_SearchLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void WID_SearchLineEdit::resizeEvent(QResizeEvent*)
{
    d->button->setGeometry(iconRect());
}

QRect WID_SearchLineEdit::iconRect() const
{
    QRect rect
        = contentsRect().adjusted(UT_DPI::scale(2), UT_DPI::scale(2), UT_DPI::scale(-5), UT_DPI::scale(-4));
    if (width() < height()) {
        const int inset = (rect.height() - rect.width()) / 2;
        rect.adjust(0, inset, 0, -inset);
    } else {
        rect.setLeft(rect.left() + (rect.width() - rect.height()));
    }
    return rect;
}

// The button's tooltip and accessible name say what a click does with the
// icon it shows.
void WID_SearchLineEdit::showIcon(const QIcon& icon, bool clearing)
{
    d->button->setIcon(icon);
    d->showingClear = clearing;
    const QString description = clearing ? tr("Clear search") : tr("Search");
    if (d->button->toolTip() != description) {
        d->button->setToolTip(description);
        d->button->setAccessibleName(description);
    }
}
