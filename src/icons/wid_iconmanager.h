// SPDX-License-Identifier: MIT
#pragma once

#include "host/pl_file.h"
#include "vorlanewidgets_export.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QWidget;
struct WID_IconManagerPrivate;

/// \brief The process-wide icon service: finds icon files by name, knows the light or dark
/// appearance, loads and caches icon images, and builds QIcons with generated disabled (and, in the
/// alternative theme, monochrome) pixmaps.
///
/// Use WID_IconManager::instance(); it is created on first use (make that first call on the GUI
/// thread) and never destroyed.
///
/// Names are relative to the resource folders "icons" and "images" below the
/// host's resource root (oswUtil::USAResources), then to the directories added
/// with addSearchDirectory(). "toolbar/add.png" stands for the candidates
/// "toolbar/add.svg" and "toolbar/add.png", SVG first; in the light appearance
/// each candidate is preceded by its light variant ("toolbar/add@light.svg").
/// A name is split at the last dot of its file name: a dot in a directory part
/// ("set.v2/add") does not start an extension, so such a name is treated like
/// one without extension. A relative name that climbs out of the folder it is
/// looked up in ("../x.png", "a/../../x.png") is refused with "Icon name
/// leaves the resource folders: %1."; absolute names are used as they are.
///
/// The appearance is light exactly when the light extension (iconsExtension())
/// is non-empty. With a QApplication the extension lives in the `extension`
/// property of a hidden WID_StyleExtension, so an application style sheet sets
/// it:
/// \code
/// WID_StyleExtension { qproperty-extension: "@light"; }
/// \endcode
/// and a later QApplication::setStyleSheet() with another value changes it.
/// Without a QApplication, setIconsExtension() keeps the value in the manager.
///
/// Caches. The manager owns its caches. Image and icon caches are keyed by
/// name (image: plus ratio and size; icon: plus size) but not by appearance: a
/// host that switches appearance at run time calls clearCaches() afterwards.
/// Both caches share one byte budget (setCacheBudget(), 16 MiB by default,
/// counted in pixel bytes; 0 = unbounded); past it the least recently used
/// entries are dropped. The default holds a few hundred 24-pixel icons at two
/// sizes with their disabled pixmaps at ratios 1 and 2 (about 14 MB), while
/// a host that walks a whole icon theme does not pile it up. A dropped entry is made again from the file it
/// was first made from, with the ratios and the appearance of that time, so an eviction never changes what a
/// request returns (unless the file itself changed). How dropped entries were made is remembered for the last
/// 2,048 of them; past that the record starts again, and an older key is looked up anew as after
/// clearCaches(), so that a host asking for ever new names does not grow the memory. An image cached under
/// two keys (see iconImage) counts twice. Names that were not found are remembered: a later request for them
/// reports the same message again without searching the disk, until clearCaches(), addSearchDirectory() with
/// a new directory, a change of appearance or of the resource root. So a file added after a miss is found
/// after clearCaches().
///
/// Failures are reported through MSG_Scope (English text as identifier, action
/// MSG_Scope::Warning): "Icon image name is empty.", "Icon name is empty.",
/// "Icon not found: %1.", "Icon image could not be read: %1." (a file that
/// exists but does not decode), "Icon name leaves the resource folders: %1."
/// and "Null image in WID_Icon::pixmapLabel()"; the image loaders add "Image
/// too large: %1." for an SVG rendering or a rescaled image over 128 MiB. A
/// failed lookup returns a null image or icon and caches nothing.
///
/// Threads. Everything that makes or returns a QIcon or QPixmap, the screen
/// queries (higherScreenDevicePixelRatio(), the ratios an icon is built for),
/// pixmapLabel() and the construction of a manager while a QApplication exists
/// belong to the GUI thread. The image side may be used from any thread, on the
/// singleton or on managers of its own, concurrently: iconImage(),
/// iconImageMonochrome(), iconFileName(), allIconNames(), iconsExtension(),
/// isLightMode(), isDarkMode(), addSearchDirectory(), clearCachedIcon(),
/// clearCaches() and the cache budget. Other threads see the appearance as the
/// GUI thread last read it from the style extension; setIconsExtension()
/// belongs to the thread that made the manager.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_IconManager
{
public:
    /// The process-wide manager, created on first use.
    static WID_IconManager* instance();

    /// A manager of its own, with its own caches; hosts use instance().
    WID_IconManager();
    virtual ~WID_IconManager();

    WID_IconManager(const WID_IconManager&) = delete;
    WID_IconManager& operator=(const WID_IconManager&) = delete;

    /// Appends a directory searched after the resource folders, as given
    /// (without resolution): a relative directory is looked in relative to
    /// the working directory, and iconFileName() names its files that way;
    /// images and icons are made from the file found there at every ratio.
    /// A directory already present (exact comparison) is not added again.
    void addSearchDirectory(const QString& directory);

    /// The file of one candidate name: an absolute name is only remapped
    /// (oswRemapPath::RemapPath2), without a test; a relative one is the first
    /// readable file below the resource folders, then the search directories.
    /// Without a hit: the generic icon "icons/generic/genericicon.png" below
    /// the resource root when fallback is true (not tested), else "".
    QString iconFileName(const QString& name, bool fallback) const;

    /// The candidate names tried for a name, in order (see above).
    QList<QString> allIconNames(const QString& name) const;

    ///@{
    /// The light extension: "@light" in the light appearance, empty in the dark one.
    QString iconsExtension() const;
    void setIconsExtension(const QString& extension);
    ///@}
    ///@{
    /// The appearance the extension stands for.
    bool isLightMode() const;
    bool isDarkMode() const;
    ///@}

    /// The highest device pixel ratio of all screens, at least 1.0; 1.0
    /// without an application object.
    double higherScreenDevicePixelRatio() const;

    /// The first size of the icon's Normal/Off pixmaps, or an invalid size.
    QSize getIconSize(const QIcon& icon) const;

    /// Looks up, loads and caches the image of an icon at a device pixel ratio
    /// and logical size (the file's own size when invalid). A name found
    /// nowhere gives the generic icon's image; only when that is missing too
    /// is "Icon not found: %1." reported and a null image returned. A file
    /// that cannot be decoded gives "Icon image could not be read: %1." and a
    /// null image, and is not cached.
    QImage iconImage(const QString& name, double ratio, const QSize& size) const;
    /// The same image in monochrome grey; the cached image is not changed.
    QImage iconImageMonochrome(const QString& name, double ratio, const QSize& size) const;

    /// Drops the icon cached for the name without size; sized entries
    /// ("name[16,16]") and cached images stay.
    void clearCachedIcon(const QString& name);
    /// Drops every cached icon and image, so that the next requests read the
    /// files again - for the current appearance after a switch between light
    /// and dark.
    void clearCaches();

    ///@{
    /// The bytes of pixels both caches may hold together; 0 = unbounded (a
    /// negative value counts as 0). Lowering it evicts at once.
    void setCacheBudget(qint64 bytes);
    qint64 cacheBudget() const;
    ///@}
    /// The bytes of pixels the caches hold now.
    qint64 cacheCost() const;

    ///@{
    /// Icons for a name, with pixmaps at 1.0 and at every higher screen ratio
    /// and disabled pixmaps made from them. Icons are cached by the name's base
    /// and the size when valid ("toolbar/add[16,16]"): the colour, the ratio
    /// and the On name do not take part, so the first icon built for a key is
    /// returned for every later request. The colour is carried for callers'
    /// convenience and changes no pixel. A name found nowhere reports
    /// "Icon not found: %1." and gives a null icon (no generic fall-back).
    QIcon addBlendedIcon(const QString& name);
    QIcon addBlendedIcon(const QString& name, const QColor& color);
    QIcon addBlendedIcon(const QString& name, const QColor& color, const QSize& size);
    QIcon addBlendedIcon(const QString& name, const QSize& size);
    QIcon addBlendedIcon(const QString& name, const QWidget* widget);
    QIcon addBlendedIcon(const QString& name, const QWidget* widget, const QSize& size);
    QIcon addBlendedIcon(const PL_FileSpec& file, const QColor& color);
    QIcon addBlendedIcon(const PL_FileSpec& file, const QColor& color, const QSize& size);
    QIcon addBlendedIcon(const PL_FileSpec& file, const QSize& size);
    QIcon addBlendedIcon(const PL_FileSpec& file, const QWidget* widget);
    QIcon addBlendedIcon(const PL_FileSpec& file, const QWidget* widget, const QSize& size);
    ///@}
    /// An uncached icon from an image: its Normal/Off pixmap and disabled copy.
    QIcon addBlendedIcon(const QImage& image, const QColor& color);

    ///@{
    /// As addBlendedIcon, with an optional second file for the On state (an
    /// empty onName for none; a missing On file is silently left out).
    QIcon addBlendedOnOffIcon(
        const QString& onName, const QString& offName, const QColor& color, const QSize& size);
    QIcon addBlendedOnOffIcon(const QString& onName, const QString& offName, const QColor& color);
    QIcon addBlendedOnOffIcon(const QString& onName, const QString& offName, const QWidget* widget);
    ///@}

    /// A monochrome grey copy of a pixmap.
    static QPixmap createMonochromeModeForIcon(const QPixmap& pixmap);
    /// Returns the icon unchanged.
    QIcon createQActionCompatibleIcon(const QIcon& icon) const;
    /// A copy of the icon with every pixmap (all modes and states, each size)
    /// rotated by the angle in degrees; an icon without Normal/Off sizes gives
    /// an empty icon.
    QIcon rotateIcon(const QIcon& icon, int degrees) const;
    /// The colour of the widget's palette for its background role (the Window
    /// colour of a default palette for a null widget).
    static QColor backgroundColor(const QWidget* widget);
    /// A new label showing the icon of the name, owned by the parent if any.
    /// The pixmap is the icon at its own size (never enlarged to the label),
    /// with the screen's pixel ratio. The text is not used.
    QLabel* pixmapLabel(const QString& name, QWidget* parent = nullptr, const char* text = nullptr);

private:
    bool createPixmapForIcon(QIcon& icon, const QString& file, const QSize& size, QIcon::Mode mode,
        QIcon::State state, double ratio, const QColor& color) const;
    bool createOffOnPixmapForIcon(QIcon& icon, const QString& offFile, const QString& onFile,
        const QSize& size, double ratio, const QColor& color) const;
    bool createOffOnPixmapsForIcon(QIcon& icon, const QString& offFile, const QString& onFile,
        const QSize& size, const QColor& color) const;
    void createDisabledModeForIcon(
        QIcon& icon, QPixmap& pixmap, QIcon::State state, const QColor& color) const;

    static QString tr(const char* source, const char* disambiguation = nullptr);
    static QString trUtf8(const char* source, const char* disambiguation = nullptr);

    std::unique_ptr<WID_IconManagerPrivate> d;
};
