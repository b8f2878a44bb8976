// SPDX-License-Identifier: MIT
#include "xmleditor/wid_xmleditor.h"

#include "controls/wid_separator.h"
#include "controls/wid_tabwidget.h"
#include "controls/wid_util.h"
#include "controls/wid_vboxlayout.h"
#include "host/msg_scope.h"
#include "host/ut_dpi.h"
#include "host/ut_stringservices.h"
#include "host/who_features.h"
#include "xmleditor/wid_xmleditorcomponentcreateparams.h"
#include "xmleditor/wid_xmleditorcontext.h"
#include "xmleditor/wid_xmleditorradio.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

// Condition keywords shared by every editor instance. The first constructor that finds the set
// empty fills it from WHO_Features::keywords(false), and conditionHolds() evaluates every
// "visible" attribute against it; after that no constructor refills it.
std::set<std::string> WID_XmlEditor::m_conditions;
// The tab last switched to and the editor keyword at that moment. Both are shared by all
// instances, so createTabs() reopens that tab in the next editor whose getEditorKeyword() returns
// the same keyword.
int WID_XmlEditor::m_lastTab = 0;
QString WID_XmlEditor::m_lastKeyword;
// Name of the dynamic property that exempts a label from WID_AlignLabels().
// WID_MakeLabelNonAligned() sets it, and dontResizeProperty() hands it out as Latin-1 bytes.
const QString WID_XmlEditor::m_DontResizeLabelProperty = QStringLiteral("Label_Do_Not_Resize_no_really");

namespace {

// Reads one field the way scanf's "%u" does (blanks, an optional sign, decimal
// digits; a minus wraps around) and moves past it. A number that does not fit
// into unsigned int counts as a field that failed to parse: scanf's result is
// undefined then, and the text comes from the description.
bool readUnsignedField(const QByteArray& bytes, int& position, unsigned int& value)
{
    // Works on a copy of the position, so a read that fails leaves the caller's position where it
    // was.
    int at = position;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes.at(at))))
        ++at;
    bool negative = false;
    if (at < bytes.size() && (bytes.at(at) == '+' || bytes.at(at) == '-')) {
        negative = bytes.at(at) == '-';
        ++at;
    }
    const int firstDigit = at;
    // Accumulates in 64 bits and checks after each digit. The value before a step is at most
    // UINT_MAX, so number * 10 + 9 cannot overflow; "4294967295" passes, while "4294967296" fails
    // on its last digit.
    quint64 number = 0;
    while (at < bytes.size() && bytes.at(at) >= '0' && bytes.at(at) <= '9') {
        number = number * 10 + quint64(bytes.at(at) - '0');
        if (number > std::numeric_limits<unsigned int>::max())
            return false;
        ++at;
    }
    // No digits after the blanks and sign, as in "" or "+x", counts as a failure, and the position
    // does not move.
    if (at == firstDigit)
        return false;
    // Example: "-1" gives 0u - 1, that is 4294967295, as scanf's "%u" does.
    value = negative ? 0u - static_cast<unsigned int>(number) : static_cast<unsigned int>(number);
    position = at;
    return true;
}

// Deepest nesting the DepthGuard-protected walks enter; maxElementDepth() reports it.
const int elementDepthLimit = 64;

// A "visible" attribute, even an empty one, makes the element conditional.
bool conditionHolds(const QDomElement& element)
{
    static const QString visible = QStringLiteral("visible");
    if (!element.hasAttribute(visible))
        return true;
    // Even an empty attribute value is handed to EvaluateCondition() together with the shared
    // keyword set.
    return UT_StringServices::EvaluateCondition(
        element.attribute(visible).toStdString(), WID_XmlEditor::m_conditions);
}

// Direct child elements only, in document order. The list is fixed once built, so children added
// or removed during a walk do not change which ones are visited.
QList<QDomElement> childElements(const QDomElement& element)
{
    QList<QDomElement> children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child);
    return children;
}

// Null disambiguation and n = -1, so there is no plural handling.
QString translated(const QString& context, const QString& text)
{
    // Source texts go to translate() as the UTF-8 it expects; for ASCII
    // titles this is byte for byte the Latin-1 text.
    return QCoreApplication::translate(context.toUtf8().constData(), text.toUtf8().constData(), nullptr, -1);
}

QByteArray dontResizeProperty()
{
    // Converted once; every later call returns the same bytes.
    static const QByteArray name = WID_XmlEditor::m_DontResizeLabelProperty.toLatin1();
    return name;
}

} // namespace

struct WID_XmlEditor::Private
{
    // Records a page that is built at once (not a lazy tab).
    void addBuiltPage(const QDomElement& element)
    {
        // The index the page will have in pageElements, which also becomes its synchronisation
        // index; the root page of a fresh editor gets 0.
        const int index = pageElements.size();
        // Appends to all four page lists together, keeping them parallel for lookups by page
        // index.
        pageCreated.append(true);
        pageElements.append(element);
        pageContexts.append(translationContext);
        pageSyncIndexes.append(index);
    }

    // Components by their "name" attribute. A later component with the same name replaces the
    // earlier one here, because createRadio() assigns through operator[].
    std::map<QString, WID_XmlEditorComponent*> components;
    // The reverse lookup: editorModified() uses it to find the element whose "edited" actions run.
    std::map<WID_XmlEditorComponent*, QDomElement> componentElements;
    // The root element given to create(); loadPreferredSize() reads winPreferred from it.
    QDomElement description;
    // Stays the invalid default QSize() unless the description carries a non-empty winPreferred.
    QSize preferredSize;
    // The context that translated() uses for titles. create() sets it, createTabs() changes it per
    // tab, and currentTabChanged() swaps it only for the length of a lazy build.
    QString translationContext;
    QString titlePath;
    // The widget given to the constructor; the editor only builds into it.
    QWidget* editorWidget = nullptr;
    // Set by the build: the scroll area, the plain page, or the latest tab widget.
    QWidget* contentWidget = nullptr;
    WID_Separator* headerSeparator = nullptr;
    // The editor widget's QVBoxLayout, or null when its layout is anything else; in that case
    // create() refuses to build.
    QVBoxLayout* rootLayout = nullptr;
    // The tab widget of the most recent createTabs() call, so a nested tab set replaces the root
    // one here.
    WID_TabWidget* tabWidget = nullptr;
    // One entry per page: the root page or each tab.
    QList<QDomElement> pageElements;
    // Whether each entry's form is built; false marks a lazy tab that waits for
    // currentTabChanged().
    QList<bool> pageCreated;
    // Keyed by page index, which is the tab index for a tab set at the root.
    std::map<int, QWidget*> scrollContent;

    // Parallel to pageElements: the translation context each page is built
    // with, and the index its synchronisations pass on.
    QList<QString> pageContexts;
    // For tabs this holds the tab index; for a root page it holds its position.
    QList<int> pageSyncIndexes;
    // Tab widget -> page index of its first tab.
    std::map<const QObject*, int> tabSetOffsets;
    // The button groups below a parent widget, by name, so that a radio finds
    // its group without a search through every widget of a long page: the
    // parent's children are looked through once, as they are added.
    struct GroupIndex
    {
        // How many of the parent's children have already been looked through.
        int scanned = 0;
        const QObject* lastScanned = nullptr; // compared, never used
        // QPointer turns a group deleted elsewhere into null, so a lookup for it falls through to
        // a rescan.
        QHash<QString, QPointer<QButtonGroup>> groups;
    };
    // One index per parent object, so each parent's children are scanned incrementally and
    // independently.
    QHash<const QObject*, GroupIndex> groupIndexes;

    QButtonGroup* findButtonGroup(QObject* parent, const QString& name)
    {
        // operator[] creates an empty index on the first query for a parent.
        GroupIndex& index = groupIndexes[parent];
        if (QButtonGroup* known = index.groups.value(name)) {
            // The name check catches a group renamed since it was noted.
            if (known->objectName() == name)
                return known;
        }
        // Look through the children added since the last look (all of them
        // when some that were looked through are gone), then ask again.
        const QObjectList& children = parent->children();
        // Counts the children as unchanged when no fewer exist and the last one looked at is still
        // in its place. Example: with scanned 3 and five children whose third is lastScanned, only
        // children 3 and 4 are scanned.
        const bool intact = index.scanned <= children.size()
            && (index.scanned == 0 || children.at(index.scanned - 1) == index.lastScanned);
        if (!intact) {
            index.scanned = 0;
            index.groups.clear();
        }
        // The first group noted under a name wins, matching a search in child order.
        auto note = [&index](QButtonGroup* group) {
            if (!index.groups.value(group->objectName()))
                index.groups.insert(group->objectName(), group);
        };
        for (int i = index.scanned; i < children.size(); ++i) {
            QObject* child = children.at(i);
            if (auto* group = qobject_cast<QButtonGroup*>(child))
                note(group);
            // Recursive search, so a group owned by a grandchild is found as well.
            const QList<QButtonGroup*> nested = child->findChildren<QButtonGroup*>();
            for (QButtonGroup* group : nested)
                note(group);
        }
        index.scanned = children.size();
        index.lastScanned = children.isEmpty() ? nullptr : children.constLast();
        QButtonGroup* found = index.groups.value(name);
        // Null when no group of that name exists; createRadio() then creates one.
        return found && found->objectName() == name ? found : nullptr;
    }

    // Shared by createChildren(), synchronise() and perform(), so the limit counts their combined
    // nesting.
    int depth = 0;
    bool depthReported = false;
};

namespace {

// Counts the nesting of the walks over the description; the deepest level
// allowed is elementDepthLimit, and the first overflow of a walk is reported.
class DepthGuard
{
public:
    // Entering at depth 1 starts a new outermost walk, which re-arms the one-time report.
    DepthGuard(int& depth, bool& reported)
        : m_depth(depth)
        , m_reported(reported)
    {
        ++m_depth;
        if (m_depth == 1)
            m_reported = false;
    }
    // Decrements on every exit path, including early returns after tooDeep().
    ~DepthGuard() { --m_depth; }
    bool tooDeep()
    {
        // With the limit at 64, levels 1 to 64 proceed and the 65th returns true, skipping that
        // element and everything below it.
        if (m_depth <= elementDepthLimit)
            return false;
        if (!m_reported) {
            m_reported = true;
            // Logs only once per outermost walk, however many elements are cut off.
            MSG_Scope scope("WID_XmlEditor",
                WID_XmlEditor::tr("The editor description is nested deeper than %1 levels; "
                                  "the deeper elements are left out.")
                    .arg(elementDepthLimit),
                MSG_Scope::Log);
        }
        return true;
    }

private:
    int& m_depth;
    bool& m_reported;
};

} // namespace

// Builds nothing; create() must follow, and it needs the editor widget to have a QVBoxLayout.
WID_XmlEditor::WID_XmlEditor(QWidget* editorWidget)
    : d(new Private)
{
    d->editorWidget = editorWidget;
    d->rootLayout = editorWidget ? qobject_cast<QVBoxLayout*>(editorWidget->layout()) : nullptr;
    // Only the first editor with an empty set fills it; later editors reuse the set unchanged.
    if (m_conditions.empty()) {
        const QList<QString> keywords = WHO_Features::keywords(false);
        for (const QString& keyword : keywords)
            m_conditions.insert(keyword.toStdString());
    }
    // Until create() appends the root title, the translation context equals this prefix.
    d->titlePath = QStringLiteral("Editors > ");
    d->translationContext = d->titlePath;
}

WID_XmlEditor::~WID_XmlEditor() = default;

int WID_XmlEditor::maxElementDepth()
{
    return elementDepthLimit;
}

void WID_XmlEditor::create(QDomElement& element, bool scrollable)
{
    // A null description builds nothing and logs nothing.
    if (element.isNull())
        return;
    if (!d->rootLayout) {
        MSG_Scope scope("WID_XmlEditor",
            tr("The editor widget has no vertical box layout; the form is not built."), MSG_Scope::Log);
        return;
    }
    // The base setStyle() does nothing; a deriving class supplies the look.
    setStyle(d->editorWidget, true);
    d->description = element;
    if (element.hasAttribute(QStringLiteral("title"))) {
        // Example: the title "Sound" makes the path "Editors > Sound", which is also the context
        // for the root page's texts.
        d->titlePath += element.attribute(QStringLiteral("title"));
        d->translationContext = d->titlePath;
    }

    // Any direct "tab" child selects the tab layout, even one whose "visible" condition fails;
    // this choice takes precedence over scrollable.
    if (hasTabs(element)) {
        createTabs(d->rootLayout, element);
    } else if (scrollable) {
        auto* scrollArea = new QScrollArea;
        scrollArea->setEnabled(true);
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollArea->horizontalScrollBar()->setSliderPosition(0);
        scrollArea->setObjectName(QStringLiteral("WID_SCROLLAREAXMLWIDGET"));
        auto* page = new QWidget(d->editorWidget);
        scrollArea->setWidget(page);
        scrollArea->setWidgetResizable(true);
        d->rootLayout->addWidget(scrollArea);
        // The content widget is the scroll area itself; setLabel() still finds the labels because
        // findChildren() searches recursively.
        d->contentWidget = scrollArea;
        // Recorded before the build, so actions run during the build already see the page in the
        // page lists.
        d->addBuiltPage(element);
        auto* layout = new WID_VBoxLayout(page, 5, 2, nullptr);
        // Tab index -1 marks a page outside any tab set; performNow runs "after create" and
        // synchronise at once.
        createPage(page, element, -1, layout, true);
        // The constraint is set before the size hint is read. The editor widget gets the page hint
        // plus room for a vertical slider and the initial height allowance.
        layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
        const QSize hint = page->sizeHint();
        page->resize(hint);
        d->editorWidget->resize(
            hint.width() + getWidthOfSlider(), hint.height() + getMaxInitialEditorHeight());
    } else {
        auto* page = new QWidget(d->editorWidget);
        d->headerSeparator = new WID_Separator(d->editorWidget, nullptr);
        d->rootLayout->addWidget(d->headerSeparator);
        d->rootLayout->addWidget(page);
        d->contentWidget = page;
        // In the plain layout a separator sits above the page.
        d->headerSeparator->setMargins(-1, 2, -1, 6);
        d->addBuiltPage(element);
        auto* layout = new WID_VBoxLayout(page, 5, 2, nullptr);
        createPage(page, element, -1, layout, true);
    }
    // Runs after every kind of layout, so a deriving class can read getPreferredSize() once
    // create() returns.
    loadPreferredSize(d->description);
}

// This overload does nothing in the base class.
void WID_XmlEditor::setLabel(const QString&, unsigned int, QList<QString>) { }

void WID_XmlEditor::setLabel(const QString& name, QString text)
{
    // Before create() there is nothing to search.
    if (!d->contentWidget)
        return;
    const QList<QLabel*> labels = d->contentWidget->findChildren<QLabel*>(name);
    for (QLabel* label : labels) {
        // findChildren() treats an empty name as "any name".
        if (label->objectName() != name)
            continue;
        label->setText(text);
        // Sets only the first exact match, and keeps it at least as wide as its text in its own
        // font.
        label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(text));
        return;
    }
}

void WID_XmlEditor::synchronise(bool fromEditedObject)
{
    // An action may build pages (by switching tabs): look at the size each time.
    for (int i = 0; i < d->pageElements.size(); ++i) {
        // A handle copy, because synchronise() takes a non-const reference.
        QDomElement page = d->pageElements.at(i);
        // value(i, i) falls back to the page index if the sync list is shorter than the page list.
        synchronise(page, d->pageSyncIndexes.value(i, i), fromEditedObject);
    }
}

void WID_XmlEditor::synchronise()
{
    // Called with no argument, it reads values from the edited object.
    synchronise(true);
}

void WID_XmlEditor::synchronise(QDomElement& element, int tabIndex, bool fromEditedObject)
{
    // Visits post-order, with a fresh context per element: for page > section > attr, the attr's
    // actions run first, then the section's, then the page's.
    DepthGuard guard(d->depth, d->depthReported);
    if (guard.tooDeep())
        return;
    // Owned here and deleted at the end of this element's visit.
    std::unique_ptr<WID_XmlEditorContext> context(createContext(this));
    // A deriving createContext() may hand out no context; the actions then get none.
    if (context) {
        context->setTabIndex(tabIndex);
        context->setFromEditedObject(fromEditedObject);
    }
    // An "attr" element runs only its own actions; its children are not visited.
    if (element.tagName() == QLatin1String("attr")) {
        synchroniseAttribute(element, context.get());
        return;
    }
    const QList<QDomElement> children = childElements(element);
    for (QDomElement child : children)
        synchronise(child, tabIndex, fromEditedObject);
    // Derived classes fill the context right before the actions read it.
    fillContext(context.get());
    perform(element, context.get(), QStringLiteral("synchronise"));
}

void WID_XmlEditor::synchroniseAttribute(QDomElement& element, WID_XmlEditorContext* context)
{
    // No depth guard here: the caller's guard already counts this level.
    fillContext(context);
    perform(element, context, QStringLiteral("synchronise"));
}

void WID_XmlEditor::synchroniseFromEditor()
{
    // Slot for watched radios: every page re-runs its synchronise actions with fromEditedObject
    // false.
    synchronise(false);
}

void WID_XmlEditor::editorModified()
{
    // Null when the slot is called directly rather than through a signal.
    QObject* source = sender();
    if (!source)
        return;
    auto* component = qobject_cast<WID_XmlEditorComponent*>(source);
    const auto found = d->componentElements.find(component);
    // Ignores senders that are not components, unknown components, and components whose element is
    // null.
    if (!component || found == d->componentElements.end() || found->second.isNull())
        return;
    QDomElement element = found->second;
    std::unique_ptr<WID_XmlEditorContext> context(createContext(this));
    // The edited component travels to the actions through the context.
    if (context)
        context->setAttributeEditor(component);
    fillContext(context.get());
    perform(element, context.get(), QStringLiteral("edited"));
}

bool WID_XmlEditor::supportsTabScroll() const
{
    // The base class gives tabs no scroll areas, so "scrollable" on a tab has no effect unless a
    // deriving class returns true.
    return false;
}

QString WID_XmlEditor::getEditorKeyword()
{
    // With the base keyword always empty, it matches the initially empty m_lastKeyword, so the
    // remembered tab is always reused.
    return QString();
}

WID_XmlEditorContext* WID_XmlEditor::createContext(WID_XmlEditor* editor)
{
    // Each call returns a new context that the caller owns; every caller in this code wraps it in
    // a unique_ptr.
    return new WID_XmlEditorContext(editor);
}

void WID_XmlEditor::createTabs(QVBoxLayout* layout, QDomElement& element)
{
    // Each call makes a new tab widget and makes it both the tab set and the content widget.
    auto* tabWidget = new WID_TabWidget(d->editorWidget);
    d->tabWidget = tabWidget;
    d->contentWidget = tabWidget;
    setStyle(tabWidget, true);

    // The tabs first, so that a remembered tab can be checked against their number.
    struct Tab
    {
        QDomElement element;
        int position; // among all child elements
    };
    std::vector<Tab> tabs;
    const QList<QDomElement> children = childElements(element);
    for (int i = 0; i < children.size(); ++i) {
        const QDomElement& child = children.at(i);
        // Only "tab" children whose condition holds become tabs; all other children are ignored
        // here.
        if (!conditionHolds(child))
            continue;
        if (child.tagName() != QLatin1String("tab"))
            continue;
        tabs.push_back({ child, i });
    }

    int initialTab = getEditorKeyword() == m_lastKeyword ? m_lastTab : 0;
    // Example: a remembered tab 5 with only three tabs opens tab 0.
    if (initialTab < 0 || initialTab >= int(tabs.size()))
        initialTab = 0;

    // Page index of this set's first tab; the tab at index t gets entry offset + t.
    const int offset = d->pageElements.size();
    d->tabSetOffsets[tabWidget] = offset;
    QList<QDomElement> tabElements;
    for (int tabIndex = 0; tabIndex < int(tabs.size()); ++tabIndex) {
        QDomElement child = tabs[tabIndex].element;
        // "?" stands in when a tab has no title.
        const QString title = child.attribute(QStringLiteral("title"), QStringLiteral("?"));
        auto* page = new QWidget(tabWidget);
        QWidget* content = page;
        // Requires both the editor's permission and scrollable="true" on the tab.
        const bool scrollable = supportsTabScroll()
            && child.attribute(QStringLiteral("scrollable"), QStringLiteral("false"))
                == QLatin1String("true");
        if (scrollable) {
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            pageLayout->setSpacing(0);
            auto* scrollArea = new QScrollArea(page);
            pageLayout->addWidget(scrollArea);
            auto* scrollLayout = new QVBoxLayout(scrollArea);
            scrollLayout->setContentsMargins(0, 0, 0, 0);
            scrollLayout->setSpacing(0);
            scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            scrollArea->setFrameShape(QFrame::NoFrame);
            scrollArea->setWidgetResizable(true);
            scrollArea->setEnabled(true);
            scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            // The form is built into this inner widget, not into the tab page.
            content = new QWidget(scrollArea);
            content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            scrollLayout->addWidget(content);
            scrollArea->setWidget(content);
        }

        // Example: tab "General" under "Editors > Sound" gives "Editors > Sound > General". After
        // the loop, the last tab's context stays current.
        d->translationContext = d->titlePath + QStringLiteral(" > ") + title;
        // Only the initial tab and tabs marked mustexist are built now; the rest are built when
        // first shown.
        const bool buildNow = tabIndex == initialTab
            || child.attribute(QStringLiteral("mustexist"), QStringLiteral("false")) == QLatin1String("true");
        if (buildNow)
            createPage(content, child, tabIndex, nullptr, false);
        else if (scrollable)
            d->scrollContent[offset + tabIndex] = content;
        d->pageCreated.append(buildNow);
        tabElements.append(child);

        // The tab caption is translated in the tab's own context.
        tabWidget->addTab(page, translated(d->translationContext, title));

        const QDomElement first = child.firstChildElement();
        // Recognised only when attrOnTab is the tab's first child element and its own first child
        // element is an "attr".
        if (first.tagName() == QLatin1String("attrOnTab")) {
            QDomElement attr = first.firstChildElement();
            if (attr.tagName() == QLatin1String("attr"))
                createTabAttribute(page, tabWidget, tabIndex, attr);
        }

        d->pageElements.append(child);
        d->pageContexts.append(d->translationContext);
        d->pageSyncIndexes.append(tabIndex);
    }

    layout->addWidget(tabWidget);

    // Only entries of this set are visited, and only the built ones among them.
    const int count = qMin(d->pageCreated.size() - offset, tabElements.size());
    for (int k = 0; k < count; ++k) {
        if (!d->pageCreated.at(offset + k))
            continue;
        QDomElement tab = tabElements.at(k);
        {
            // The blocker silences the editor's own signals during "after create" only;
            // synchronisation runs with them on.
            const QSignalBlocker blocker(this);
            perform(tab, QStringLiteral("after create"));
        }
        synchronise(tab, k, true);
    }

    // Switched before the connection exists, so the initial selection neither builds through
    // currentTabChanged() nor overwrites m_lastTab.
    tabWidget->setCurrentIndex(initialTab);
    connect(tabWidget, SIGNAL(currentChanged(int)), this, SLOT(currentTabChanged(int)));
}

void WID_XmlEditor::currentTabChanged(int currentIndex)
{
    auto* tabWidget = d->tabWidget;
    int offset = 0;
    // Signals from a known tab widget use that set's offset; a direct call falls back to the
    // latest tab set.
    const auto found = d->tabSetOffsets.find(sender());
    if (found != d->tabSetOffsets.end()) {
        tabWidget = static_cast<WID_TabWidget*>(const_cast<QObject*>(found->first));
        offset = found->second;
    } else if (tabWidget) {
        offset = d->tabSetOffsets[tabWidget];
    }

    // Example: a set with offset 4 switched to tab 2 gives entry 6.
    const int entry = offset + currentIndex;
    // The page of the tab named, not the one shown: a direct call may name
    // another tab, and building into a page that has its form already would
    // leave the new form without a widget.
    QWidget* page = tabWidget && currentIndex >= 0 ? tabWidget->widget(currentIndex) : nullptr;
    // Builds only tabs that are still unbuilt; an index of -1 yields no page and builds nothing.
    if (page && entry < d->pageCreated.size() && !d->pageCreated.at(entry)) {
        // Marked before building, so a tab switch caused by the page's own actions does not build
        // it a second time.
        d->pageCreated[entry] = true;
        QWidget* target = page;
        const auto content = d->scrollContent.find(entry);
        if (content != d->scrollContent.end() && content->second)
            target = content->second;

        // Built in its own tab's translation context; the editor's is restored after.
        struct ContextSwap
        {
            QString& current;
            QString saved;
            ~ContextSwap() { current = saved; }
        } swap { d->translationContext, d->translationContext };
        // value() keeps the current context when the entry has none.
        d->translationContext = d->pageContexts.value(entry, d->translationContext);

        QDomElement element = d->pageElements.at(entry);
        // performNow is true here: a lazy page runs "after create" and synchronise as soon as it
        // is built.
        createPage(target, element, currentIndex, nullptr, true);
        WID_Util::adjustTopWidgetLayout(target, QMargins(0, 1, 4, 1), 1, true, true, 0);
    }
    // Recorded on every switch, built or not, for the next editor that has the same keyword.
    m_lastTab = currentIndex;
    m_lastKeyword = getEditorKeyword();
}

void WID_XmlEditor::createPage(
    QWidget* page, QDomElement& element, int tabIndex, QVBoxLayout* layout, bool performNow)
{
    // Hidden while children are added, then shown once complete.
    page->hide();
    if (!layout)
        layout = new WID_VBoxLayout(page, 5, 2, nullptr);
    createChildren(page, layout, element);
    // expand defaults to "false", and in that case a stretch pushes the content to the top.
    if (element.attribute(QStringLiteral("expand"), QStringLiteral("false")) == QLatin1String("false"))
        layout->addStretch(0);
    setStyle(page, true);
    // Labels are aligned unless align is anything other than "true".
    if (element.attribute(QStringLiteral("align"), QStringLiteral("true")) == QLatin1String("true"))
        alignLabels(page, false);
    if (performNow) {
        {
            const QSignalBlocker blocker(this);
            perform(element, QStringLiteral("after create"));
        }
        synchronise(element, tabIndex, true);
    }
    page->show();
    // Processes pending layout requests now instead of on a later event-loop pass, so sizes are
    // settled when this returns.
    QCoreApplication::sendPostedEvents(page, QEvent::LayoutRequest);
    if (d->tabWidget)
        QCoreApplication::sendPostedEvents(d->tabWidget, QEvent::LayoutRequest);
}

void WID_XmlEditor::createSection(QWidget* parent, QVBoxLayout* layout, QDomElement& element)
{
    // "?" means no heading, so a title that is literally "?" shows none.
    const QString title = element.attribute(QStringLiteral("title"), QStringLiteral("?"));
    if (title != QLatin1String("?")) {
        auto* label = new QLabel(translated(d->translationContext, title), parent);
        QFont font = label->font();
        font.setWeight(QFont::Bold);
        label->setFont(font);
        label->show();
        layout->addWidget(label);
    }
    // A section has no widget of its own: its children go into the caller's parent and layout.
    createChildren(parent, layout, element);
}

// This and the following create hooks are empty in the base class; a deriving class builds those
// elements.
void WID_XmlEditor::createHBoxLayout(QWidget*, QLayout*, QDomElement&) { }

void WID_XmlEditor::createVBoxLayout(QWidget*, QLayout*, QDomElement&) { }

void WID_XmlEditor::createGridLayout(QWidget*, QLayout*, QDomElement&) { }

void WID_XmlEditor::createLabel(QWidget*, QLayout*, QDomElement&) { }

void WID_XmlEditor::createCustom(QWidget*, QLayout*, QDomElement&) { }

void WID_XmlEditor::createAttribute(QWidget*, QLayout*, QDomElement&) { }

void WID_XmlEditor::createTabAttribute(QWidget*, WID_TabWidget*, int, QDomElement&) { }

void WID_XmlEditor::createAllAttributes(QWidget*, QLayout*, QDomElement&) { }

// Elements whose condition fails are skipped together with all their descendants; tags not listed
// below are ignored.
void WID_XmlEditor::createChildren(QWidget* parent, QLayout* layout, QDomElement& element)
{
    DepthGuard guard(d->depth, d->depthReported);
    if (guard.tooDeep())
        return;
    // Sections, radios, separators and tab widgets need a vertical box layout, and spacers any box
    // layout; other tags take any layout.
    auto* box = dynamic_cast<QBoxLayout*>(layout);
    auto* vbox = dynamic_cast<QVBoxLayout*>(layout);
    const QList<QDomElement> children = childElements(element);
    int sectionCount = 0;
    for (QDomElement child : children) {
        if (!conditionHolds(child))
            continue;
        const QString tag = child.tagName();
        if (vbox && tag == QLatin1String("section")) {
            // Four pixels between consecutive sections; a separator resets the count, so the first
            // section after it gets none.
            if (sectionCount != 0)
                vbox->addSpacing(4);
            ++sectionCount;
            createSection(parent, vbox, child);
        } else if (tag == QLatin1String("attr")) {
            createAttribute(parent, layout, child);
        } else if (tag == QLatin1String("attributes")) {
            createAllAttributes(parent, layout, child);
        } else if (vbox && tag == QLatin1String("radio")) {
            createRadio(parent, vbox, child);
        } else if (vbox && tag == QLatin1String("separator")) {
            auto* separator = new WID_Separator(parent, nullptr);
            vbox->addWidget(separator);
            sectionCount = 0;
            separator->setMargins(-1, 6, -1, 6);
        } else if (box && tag == QLatin1String("spacer")) {
            // The default is 12, and a non-empty winSize overrides it; text that is not a number
            // gives 0.
            int size = child.attribute(QStringLiteral("size"), QStringLiteral("12")).toInt(nullptr, 10);
            const QString winSize = child.attribute(QStringLiteral("winSize"));
            if (!winSize.isEmpty())
                size = winSize.toInt();
            box->addSpacing(size);
        } else if (vbox && tag == QLatin1String("tabWidget")) {
            createTabs(vbox, child);
        } else if (tag == QLatin1String("hLayout")) {
            createHBoxLayout(parent, layout, child);
        } else if (tag == QLatin1String("vLayout")) {
            createVBoxLayout(parent, layout, child);
        } else if (tag == QLatin1String("gridLayout")) {
            createGridLayout(parent, layout, child);
        } else if (tag == QLatin1String("label")) {
            createLabel(parent, layout, child);
        } else if (tag == QLatin1String("customWidget")) {
            createCustom(parent, layout, child);
        }
    }
}

// Unlike synchronise(), this recurses into every child, "attr" included, running children's
// actions before the element's own.
void WID_XmlEditor::perform(QDomElement& element, const QString& when)
{
    DepthGuard guard(d->depth, d->depthReported);
    if (guard.tooDeep())
        return;
    const QList<QDomElement> children = childElements(element);
    std::unique_ptr<WID_XmlEditorContext> context(createContext(this));
    for (QDomElement child : children)
        perform(child, when);
    fillContext(context.get());
    perform(element, context.get(), when);
}

QVariant WID_XmlEditor::perform(QDomElement& element, WID_XmlEditorContext* context, const QString& when)
{
    // Holds the result of the last action that ran; stays an invalid QVariant when none runs.
    QVariant result;
    static const QString performTag = QStringLiteral("perform");
    static const QString whenName = QStringLiteral("when");
    static const QString mustExist = QStringLiteral("mustexist");
    // Most elements of a description carry no actions: they cost one look.
    QDomElement first = element.firstChildElement(performTag);
    if (first.isNull())
        return result;
    // A snapshot, so that an action that edits the description does not
    // change which actions run.
    QList<QDomElement> actions;
    for (QDomElement action = first; !action.isNull(); action = action.nextSiblingElement(performTag))
        actions.append(action);
    for (QDomElement action : qAsConst(actions)) {
        // An exact match is needed, so an action without "when" never runs.
        if (action.attribute(whenName) != when)
            continue;
        // No context at all has no editor either.
        if (action.attribute(mustExist) == QLatin1String("true") && (!context || !context->getEditor()))
            continue;
        result = performAction(action, context);
    }
    return result;
}

// Hook: the base adds nothing to the context.
void WID_XmlEditor::fillContext(WID_XmlEditorContext*) { }

void WID_XmlEditor::setStyle(QWidget*, bool) { }

QWidget* WID_XmlEditor::getEditorWidget()
{
    return d->editorWidget;
}

std::map<QString, WID_XmlEditorComponent*>& WID_XmlEditor::getEditorComponents()
{
    // A mutable reference; callers may add or remove components.
    return d->components;
}

WID_XmlEditorComponent* WID_XmlEditor::getAttributeEditor(const QString& name)
{
    const auto found = d->components.find(name);
    // Null for an unknown name.
    return found != d->components.end() ? found->second : nullptr;
}

QSize WID_XmlEditor::getPreferredSize()
{
    return d->preferredSize;
}

QWidget* WID_XmlEditor::getTabWidget(int index)
{
    // Page of the latest tab set; null without tabs or for an index out of range.
    return d->tabWidget ? d->tabWidget->widget(index) : nullptr;
}

QWidget* WID_XmlEditor::getContentWidget() const
{
    return d->contentWidget;
}

WID_Separator* WID_XmlEditor::getHeaderSeparator() const
{
    return d->headerSeparator;
}

WID_TabWidget* WID_XmlEditor::getTabSet() const
{
    return d->tabWidget;
}

const QList<QDomElement>& WID_XmlEditor::getPageElements() const
{
    return d->pageElements;
}

const QList<bool>& WID_XmlEditor::getPageCreated() const
{
    return d->pageCreated;
}

QString WID_XmlEditor::getTranslationContext() const
{
    return d->translationContext;
}

QString WID_XmlEditor::getTitlePath() const
{
    return d->titlePath;
}

int WID_XmlEditor::getMaxInitialEditorHeight()
{
    // The same scaled 30 that getVersionLineHeight() returns is subtracted from the scaled 197.
    return UT_DPI::scale(197) - UT_DPI::scale(30);
}

int WID_XmlEditor::getVersionLineHeight()
{
    return UT_DPI::scale(30);
}

int WID_XmlEditor::getWidthOfSlider()
{
    return UT_DPI::scale(33) + UT_DPI::scale(24);
}

std::map<WID_XmlEditorComponent*, QDomElement>& WID_XmlEditor::getComponentElements()
{
    return d->componentElements;
}

bool WID_XmlEditor::hasElement(QDomElement& element, QString tag)
{
    // Direct children only, and without evaluating any "visible" condition.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == tag)
            return true;
    }
    return false;
}

bool WID_XmlEditor::hasTabs(QDomElement& element)
{
    return hasElement(element, QStringLiteral("tab"));
}

void WID_XmlEditor::getChildElements(
    QDomElement& element, QList<QDomElement>& list, bool (*filter)(const QDomElement&))
{
    // Appends without clearing the list; a null filter takes every child element.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!filter || filter(child))
            list.append(child);
    }
}

bool WID_XmlEditor::performFilter(const QDomElement& element)
{
    // Usable as the filter argument of getChildElements().
    return element.tagName() == QLatin1String("perform");
}

void WID_XmlEditor::loadPreferredSize(QDomElement& element)
{
    const QString text = element.attribute(QStringLiteral("winPreferred"));
    // An absent or empty attribute leaves the previous size untouched.
    if (text.isEmpty())
        return;
    unsigned int width = 0;
    unsigned int height = 0;
    const QByteArray bytes = text.toUtf8();
    int position = 0;
    // Format "WIDTHxHEIGHT": "640x480" gives 640x480. "640" or "640 x480" (blank before x) gives
    // 640x0, and "x480" gives 0x0.
    if (readUnsignedField(bytes, position, width) && position < bytes.size() && bytes.at(position) == 'x') {
        ++position;
        readUnsignedField(bytes, position, height);
    }
    d->preferredSize = QSize(int(width), int(height));
}

void WID_XmlEditor::createRadio(QWidget* parent, QVBoxLayout* layout, QDomElement& element)
{
    WID_XmlEditorComponentCreateParams params(parent, layout);
    const QString name = element.attribute(QStringLiteral("name"));
    const QString groupAttribute = QStringLiteral("group");
    const QString group = element.attribute(groupAttribute);
    params.beginLine();
    auto* radio = new WID_XmlEditorRadio(
        element.attribute(QStringLiteral("title")), params, d->translationContext, name.toUtf8().constData());
    params.endLine();
    // The radio is registered under its name, and its element is kept for editorModified().
    d->components[name] = radio;
    d->componentElements[radio] = element;
    // Slots run in connection order: the radio's "edited" actions first, then, when it is watched,
    // a full resynchronisation from the editor.
    connect(radio, SIGNAL(edited()), this, SLOT(editorModified()));
    if (element.attribute(QStringLiteral("watched")) == QLatin1String("true"))
        connect(radio, SIGNAL(edited()), this, SLOT(synchroniseFromEditor()));

    // Without a group attribute the radio stays ungrouped; an empty group attribute still groups
    // the radio.
    if (!element.hasAttribute(groupAttribute))
        return;
    QButtonGroup* buttonGroup = d->findButtonGroup(parent, group);
    if (!buttonGroup) {
        // The new group is owned by the parent and noted in the index at once, so the next radio
        // with this name finds it without a scan.
        buttonGroup = new QButtonGroup(parent);
        buttonGroup->setObjectName(group);
        d->groupIndexes[parent].groups.insert(group, buttonGroup);
    }
    // Id -1 lets QButtonGroup assign an id itself.
    buttonGroup->addButton(radio->getButton(), -1);
}

void WID_XmlEditor::alignLabels(QWidget* root, bool repaint)
{
    // Delegates to the free function, with the page's widget tree as the root.
    WID_AlignLabels(root, repaint);
}

void WID_AlignLabels(QWidget* root, bool repaint)
{
    // A null root is ignored.
    if (!root)
        return;
    const QByteArray property = dontResizeProperty();
    // QObject::property() looks the name up among the class's declared
    // properties first, which costs more than the rest of a label's visit;
    // the answer is the same for every label of one class, so it is asked
    // once per class. A label without such a declared property is exempt
    // exactly when it carries the dynamic property (a dynamic property never
    // holds an invalid value).
    std::vector<std::pair<const QMetaObject*, bool>> declares;
    // The cache is a short linear list, one entry per label class met.
    auto exempt = [&](const QLabel* label) {
        const QMetaObject* meta = label->metaObject();
        auto known = std::find_if(declares.cbegin(), declares.cend(),
            [meta](const std::pair<const QMetaObject*, bool>& entry) { return entry.first == meta; });
        if (known == declares.cend()) {
            declares.emplace_back(meta, meta->indexOfProperty(property.constData()) >= 0);
            known = declares.cend() - 1;
        }
        // For a declared property, only a valid value makes the label exempt.
        if (known->second)
            return label->property(property.constData()).isValid();
        return label->dynamicPropertyNames().contains(property);
    };
    // Iterative and in document order: widget trees may be deep.
    std::vector<QLabel*> labels;
    // A stack whose children are pushed in reverse, so pops follow document order; non-widget
    // children are skipped.
    std::vector<QObject*> pending { root };
    while (!pending.empty()) {
        QObject* object = pending.back();
        pending.pop_back();
        // A label's own children are not descended into; a root that is itself a label is aligned
        // alone.
        if (auto* label = qobject_cast<QLabel*>(object)) {
            if (!exempt(label))
                labels.push_back(label);
            continue;
        }
        const QObjectList& children = object->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if ((*it)->isWidgetType())
                pending.push_back(*it);
        }
    }
    // A label's size hint lays its text out once and is then kept by the
    // label, so the page layout that follows finds it ready.
    std::vector<int> heights;
    heights.reserve(labels.size());
    // Stays 0 without labels, and the loops below then do nothing.
    int width = 0;
    for (QLabel* label : labels) {
        const QSize hint = label->sizeHint();
        width = qMax(width, hint.width());
        heights.push_back(hint.height());
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Example: hints of 80x16 and 120x18 fix both labels at width 120, with heights 16 and 18.
        labels[i]->setFixedSize(width, heights[i]);
        if (repaint)
            labels[i]->repaint();
    }
}

void WID_MakeLabelNonAligned(QLabel* label)
{
    // A null label is ignored; on a class that declares the property, setProperty() writes the
    // declared one.
    if (label)
        label->setProperty(dontResizeProperty().constData(), QVariant(true));
}
