// SPDX-License-Identifier: MIT
// Runs the search fields' filters over arbitrary text: the first line of the
// input (UTF-8) is what the user typed, every further line an entry. Each
// entry goes through WID_SearchLineEdit::defaultFilter(), and the popup field
// filters the whole list as when the user edits the text. Neither may crash,
// and the popup must offer exactly the entries that hold every typed word
// (case-insensitively) in the order given; a difference aborts.
#include "fuzz_quiet.h"
#include "host/vorlanebasecore.h"
#include "search/wid_searchlineedit.h"
#include "search/wid_searchlineeditwithpopup.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCompleter>
#include <QRegularExpression>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class PopupField : public WID_SearchLineEditWithPopup
{
public:
    using WID_SearchLineEditWithPopup::updateSearchList;
};

QStringList offered(const WID_SearchLineEditWithPopup& field)
{
    QStringList result;
    const QAbstractItemModel* model = field.completer() ? field.completer()->model() : nullptr;
    if (!model)
        return result;
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->index(row, 0).data().toString());
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vwFuzzStartWidgets(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static WID_SearchLineEdit* search = new WID_SearchLineEdit;
    static PopupField* popup = new PopupField;

    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = input.split(QLatin1Char('\n'));
    const QString typed = lines.takeFirst();

    search->setText(typed);
    for (const QString& entry : qAsConst(lines))
        search->defaultFilter(entry);

    popup->initSearchList(lines);
    popup->setText(typed);
    popup->updateSearchList(typed);

    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = typed.split(whiteSpace, Qt::SkipEmptyParts);
    QStringList expected;
    for (const QString& entry : qAsConst(lines)) {
        bool all = true;
        for (const QString& word : words)
            all = all && entry.contains(word, Qt::CaseInsensitive);
        if (all)
            expected.append(entry);
    }
    if (offered(*popup) != expected) {
        std::fprintf(stderr, "fuzz_searchfilter: the popup offers other entries for \"%s\"\n",
            typed.toUtf8().constData());
        std::abort();
    }
    return 0;
}
