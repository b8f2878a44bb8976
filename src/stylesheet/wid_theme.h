// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QObject>
#include <QPalette>
#include <QStringList>

#include <memory>

/// \brief Switches the whole application between the light and the dark appearance in one call.
///
/// \code
/// WID_Theme* theme = WID_Theme::instance();
/// theme->setHostStyleSheet(myRules);              // optional, appended
/// theme->setMacroFiles({overridesJson});          // optional, in order
/// theme->setAppearance(WID_Theme::Dark);          // or Light, FollowSystem
/// \endcode
///
/// setAppearance() expands the library's default theme (then the host's own
/// rules) with WID_QStyleSheetPreparser for the style, with the JSON macro
/// files merged in order, sets the result as the application style sheet,
/// sets an application palette that matches the style (palette()), sets the
/// icon manager's appearance and drops its caches, and emits
/// appearanceChanged(). Setting the style sheet makes Qt restyle and repaint
/// every widget (each styled widget gets QEvent::StyleChange): icons made
/// with WID_ThemedIcon show the new appearance without further work, and the
/// library's own controls (plus/minus, collapse and lock buttons, search
/// fields) make their icons again; a host connects to appearanceChanged()
/// for anything else it draws itself. The interface
/// scale in effect (VorlaneBaseCore::setInterfaceScale) applies to the
/// DPI_SCALE lengths of the sheet.
///
/// FollowSystem takes the dark style when the system is dark: from Qt 6.5 on
/// as Qt reports the colour scheme, before that when the system palette's
/// window colour is darker than its text. While FollowSystem stays selected
/// the theme follows the system's later changes (ThemeChange and
/// ApplicationPaletteChange events).
///
/// The theme is a process-wide object of the GUI thread, created on first use
/// as a child of the QApplication; it needs a QApplication. A default theme
/// file that cannot be read is reported through MSG_Scope (module
/// "WID_Theme") and the host's rules are still applied.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_Theme : public QObject
{
    Q_OBJECT
    /// The appearance asked for; see setAppearance().
    Q_PROPERTY(Appearance appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
    /// Whether the dark style is in effect (read-only).
    Q_PROPERTY(bool dark READ isDark NOTIFY appearanceChanged)

public:
    /// The appearance a host asks for.
    enum Appearance {
        Light, ///< the light style
        Dark, ///< the dark style
        FollowSystem ///< the system's choice, followed while it changes
    };
    Q_ENUM(Appearance)

    /// The theme, created on first use; needs the QApplication.
    static WID_Theme* instance();
    ~WID_Theme() override;

    /// The appearance asked for last; Light before the first call.
    Appearance appearance() const;
    /// Whether the dark style is in effect.
    bool isDark() const;

    ///@{
    /// Rules of the host, expanded with the same macros after the default
    /// theme. Takes effect at the next setAppearance().
    void setHostStyleSheet(const QString& styleSheet);
    QString hostStyleSheet() const;
    ///@}
    ///@{
    /// JSON macro files merged into the style variables, in order.
    void setMacroFiles(const QStringList& files);
    QStringList macroFiles() const;
    ///@}
    /// The default theme file; empty (the default) means the library's own
    /// "styles/default.qss" below the resource root.
    void setDefaultThemeFile(const QString& file);

    /// The expanded application style sheet for a style, as setAppearance()
    /// would set it.
    QString styleSheet(bool dark) const;

    /// The application palette of a style: Window, WindowText, Base,
    /// AlternateBase, Text, Button, ButtonText, BrightText, Highlight,
    /// HighlightedText, Link, LinkVisited, ToolTipBase, ToolTipText,
    /// PlaceholderText, and their Disabled group. Colours the style variables
    /// set (QW_BC, QW_C, QW_SBC, QW_SC) are taken from them.
    QPalette palette(bool dark) const;

    /// \brief A colour pair of the expanded sheet whose contrast (WCAG 2.1) falls short: text below
    /// 4.5:1 on its background (3:1 for :disabled rules), selection text below 4.5:1 on the selection,
    /// borders of controls and focus frames below 3:1 on the surrounding background (unless the
    /// control's own background already stands out by 3:1).
    ///
    /// \since 0.1
    struct ContrastFinding
    {
        QString selector; ///< the rule's selector, as written in the sheet
        QString property; ///< the property holding the foreground colour, such as "color"
        QColor foreground; ///< the text, border or selection-text colour
        QColor background; ///< the colour it is drawn on
        double ratio = 0; ///< their contrast ratio, 1 to 21
        double minimum = 0; ///< the ratio asked for: 4.5 or 3
    };
    /// Checks the sheet setAppearance() would set for a style (default theme,
    /// host rules and macro files included). Colours a rule does not set
    /// come from palette(); values that are no plain colour (gradients are
    /// taken by their stops), transparent or translucent ones are skipped.
    QList<ContrastFinding> checkContrast(bool dark) const;
    /// The WCAG 2.1 contrast ratio of two opaque colours, 1 to 21.
    static double contrastRatio(const QColor& first, const QColor& second);

public Q_SLOTS:
    /// Switches to \p appearance and applies it (also when it is the current one, so
    /// that a call after a change of the system or the files takes effect).
    void setAppearance(WID_Theme::Appearance appearance);
    /// Applies the current appearance again, for example after changing the host
    /// sheet, the macro files or the interface scale.
    void reapply();

Q_SIGNALS:
    /// Emitted after every application of an appearance; \p dark tells the style in effect.
    void appearanceChanged(bool dark);

protected:
    /// Follows the system's colour scheme while FollowSystem is selected.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WID_Theme(QObject* parent);
    bool systemIsDark() const;

    struct Private;
    std::unique_ptr<Private> const d;
};
