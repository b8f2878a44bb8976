// SPDX-License-Identifier: MIT
#include "search/wid_searchlineeditwithpopup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

struct WID_SearchLineEditWithPopup::Private
{
    QCompleter* completer = nullptr;
    QStringList searchList;
    QStringListModel* model = nullptr;
    bool forwardingToPopup = false;
};

WID_SearchLineEditWithPopup::WID_SearchLineEditWithPopup(QWidget* parent, const char* name)
    : WID_SearchLineEdit(parent, name)
    , d(new Private)
{
    setPlaceholderText(tr("Search"));

    d->model = new QStringListModel(this);
    d->completer = new QCompleter(d->model, this);
    d->completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The model holds exactly the entries to offer: no prefix filtering.
    d->completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setCompleter(d->completer);

    connectCompleter();
    connect(this, SIGNAL(textEdited(const QString&)), this, SLOT(updateSearchList(const QString&)));
}

WID_SearchLineEditWithPopup::~WID_SearchLineEditWithPopup() = default;

void WID_SearchLineEditWithPopup::initSearchList(QList<QString> list)
{
    d->searchList = std::move(list);
    d->model->setStringList(d->searchList);
}

void WID_SearchLineEditWithPopup::updateSearchList(const QString& text)
{
    if (text.isEmpty()) {
        d->model->setStringList(d->searchList);
        return;
    }
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = text.split(whiteSpace, Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& entry : qAsConst(d->searchList)) {
        const bool all = std::all_of(words.cbegin(), words.cend(),
            [&entry](const QString& word) { return entry.indexOf(word, 0, Qt::CaseInsensitive) != -1; });
        if (all)
            kept.append(entry);
    }
    d->model->setStringList(kept);
}

void WID_SearchLineEditWithPopup::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit drops every connection from its completer when the focus
    // leaves it; ours come back with the focus.
    connectCompleter();
    if (event->reason() == Qt::OtherFocusReason)
        QTimer::singleShot(0, this, SLOT(selectAll()));
}

void WID_SearchLineEditWithPopup::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    QAbstractItemView* popup = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Escape) {
        popup = d->completer->popup();
        if (!popup->isVisible())
            popup = nullptr;
    }

    // Return on an open popup chooses its current entry. The completer does
    // that only for a Return the line edit leaves unaccepted, so the key goes
    // through the completer's own handling once, here unaccepted; consuming
    // it outright would leave the popup open and the entry unchosen.
    if (key == Qt::Key_Return && popup && !d->forwardingToPopup) {
        d->forwardingToPopup = true;
        QCoreApplication::sendEvent(popup, event);
        d->forwardingToPopup = false;
        event->accept();
        return;
    }

    WID_SearchLineEdit::keyPressEvent(event);

    // Escape has emptied the field: the popup for the old text goes too.
    if (key == Qt::Key_Escape && popup)
        popup->hide();
    // Return must not press the dialog's default button.
    if (key == Qt::Key_Return && !d->forwardingToPopup)
        event->accept();
}

void WID_SearchLineEditWithPopup::connectCompleter()
{
    connect(d->completer, SIGNAL(highlighted(const QString&)), this, SIGNAL(highlighted(const QString&)),
        Qt::UniqueConnection);
    connect(d->completer, SIGNAL(activated(const QString&)), this, SIGNAL(activated(const QString&)),
        Qt::UniqueConnection);
}
