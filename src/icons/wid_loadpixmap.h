// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <utility>

/// \file
/// \brief Loading of image files at a device pixel ratio.
///
/// Raster artwork is a plain file (brush.png) with optional high-resolution
/// variants beside it that carry the integer ratio N in their name
/// (brush@2x.png, brush@3x.png, ...). The marker goes before the dot that
/// begins the complete suffix of the file name, so archive.tar.gz becomes
/// archive@2x.tar.gz and a file name without a dot gets it at its end
/// (brush@2x); dots in directory names play no part. Vector artwork is an SVG
/// file (complete suffix "svg", any case) rendered at the pixel size needed.
///
/// A missing file, an invalid SVG or an SVG without a size gives a null
/// pixmap or image, silently. The one report is "Image too large: %1."
/// (through MSG_Scope, a warning; %1 is the file name, or the sizes for
/// WID_ScalePixmap_DPIInvariant) when a rendering or a rescaled image would
/// take more than 128 MiB or exceed Qt's size limits: the result is then null.
///
/// Ratios are device pixel ratios (1.0 = standard resolution). A ratio that is
/// not a positive number (0, negative, NaN), wherever it is passed, is treated
/// as 1.0 - except the 0.0 of WID_LoadPixmap_DPIInvariant, which stands for
/// the screens' highest ratio - and a loaded pixelRatio of 0 or below is
/// treated as 1, so no function divides by zero or looks for an "@0x" file.
///
/// \since 0.1

/// \brief A pixmap as read from one variant file, with the ratio N of that variant (1 for the plain
/// file, or when nothing was found).
///
/// The loader sets no device pixel ratio on the pixmap; Qt's reader gives files named "@Nx" the
/// ratio N, others 1.
///
/// \since 0.1
struct VORLANEWIDGETS_EXPORT WID_MultiDPIPixmap
{
    QPixmap pixmap; ///< the file's pixels; null when nothing was read
    qint32 pixelRatio = 1; ///< N of the variant read
};

/// The existing variant file for a ratio: starting at the ratio's ceiling
/// (at most 20) and counting down to 2, the first variant name that exists,
/// with its N; otherwise the name itself with 1, whether or not it exists.
/// Ratios up to 1 test no file. Existence is tested on the name as given, so a
/// relative name is relative to the working directory. The raster loader uses
/// the separator '@'; style-sheet icon paths use '_' (brush_2x.png).
VORLANEWIDGETS_EXPORT std::pair<QString, int> WID_FileNameForPixelRatio(
    const QString& name, double ratio, char separator);

/// Reads the best raster variant for a ratio. A relative name is taken below
/// the application directory's "resources" folder.
VORLANEWIDGETS_EXPORT WID_MultiDPIPixmap WID_LoadPixmapFromRasterFile(const QString& name, double ratio);

/// Rescales a loaded variant to a ratio: by ratio / pixelRatio, unless that
/// factor is within tolerance (+ 0.0001) of 1 or the pixmap is empty.
/// Dimensions are rounded to the nearest pixel, halves away from zero.
VORLANEWIDGETS_EXPORT QPixmap WID_ScalePixmap_DPIInvariant(
    const WID_MultiDPIPixmap& loaded, double ratio, double tolerance);

/// Reads and rescales in one step; the result has the given device pixel
/// ratio, so its logical size is the variant's size divided by its N. A ratio
/// of 0.0 means the highest device pixel ratio of the screens.
VORLANEWIDGETS_EXPORT QPixmap WID_LoadPixmap_DPIInvariant(
    const QString& name, double ratio, double tolerance);

/// Renders an SVG file at a logical size (its own default size when the size
/// is invalid); the drawing is stretched to the size. Other files give a null
/// pixmap. The result has the given device pixel ratio.
VORLANEWIDGETS_EXPORT QPixmap WID_LoadPixmapFromVectorFile(const QString& name, double ratio, QSize size);

///@{
/// SVG files are rendered as WID_LoadPixmapFromVectorFile does; other files
/// are read directly at ratios up to 1, and through their best "@Nx" variant
/// (below the "resources" folder when relative) rescaled to the ratio above 1.
/// The size is used only for SVG files.
VORLANEWIDGETS_EXPORT QPixmap WID_LoadPixmapFromFile(const QString& name, double ratio, QSize size);
VORLANEWIDGETS_EXPORT QPixmap WID_LoadPixmapFromFile(const QString& name, double ratio);
///@}

///@{
/// As WID_LoadPixmapFromFile, as an image. An SVG file that does not render is
/// read by Qt's image readers instead and then scaled by the ratio (without
/// setting a device pixel ratio).
VORLANEWIDGETS_EXPORT QImage WID_LoadImageFromFile(const QString& name, double ratio, QSize size);
VORLANEWIDGETS_EXPORT QImage WID_LoadImageFromFile(const QString& name, double ratio);
///@}

///@{
/// The size in logical units: pixels divided by the device pixel ratio,
/// rounded to the nearest integer with halves away from zero.
VORLANEWIDGETS_EXPORT QSize WID_LogicalSize(const QImage& image);
VORLANEWIDGETS_EXPORT QSize WID_LogicalSize(const QPixmap& pixmap);
///@}

/// Turns the missing-variant marker on or off (off at start). While it is on,
/// a raster file loaded at a ratio above 1 that has no @2x variant is shown in
/// opaque shades of red, and its name is written to the standard output
/// followed by " missing svg". Meant to be set once at start-up by developers
/// who look for artwork still lacking a high-resolution variant. A relative
/// name is judged by the file read below the "resources" folder; pixels are
/// read as ARGB32 (RGB32 and ARGB32_Premultiplied as they are, other formats
/// converted first).
VORLANEWIDGETS_EXPORT void WID_SetMissingIcon(bool& on);
