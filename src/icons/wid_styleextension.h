// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QString>
#include <QWidget>

#include <memory>

/// \brief A widget that is never shown; it exists so that an application style sheet can set the
/// icon appearance through its `extension` property.
///
/// \code
/// WID_StyleExtension { qproperty-extension: "@light"; }
/// \endcode
/// WID_IconManager creates one (without parent) when the application object is
/// a QApplication and reads the light extension from it.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_StyleExtension : public QWidget
{
    Q_OBJECT
    /// "@light" for the light appearance, empty for the dark one.
    Q_PROPERTY(QString extension READ extension WRITE setExtension)

public:
    /// WID_IconManager makes the one it reads; nothing shows it.
    explicit WID_StyleExtension(QWidget* parent = nullptr);
    ~WID_StyleExtension() override;

    ///@{
    /// The value the style sheet set last.
    QString extension() const;
    void setExtension(const QString& extension);
    ///@}

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
