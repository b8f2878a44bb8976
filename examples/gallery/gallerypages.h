// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class GalleryWindow;
class QWidget;

// One factory per page. Pages are designed at 100 % interface scale and are
// scaled by the window's layout walk. They are built anew whenever the style
// changes, so that every icon is fetched for the new appearance.
QWidget* createThemingPage(GalleryWindow* window);
QWidget* createIconsPage(GalleryWindow* window);
QWidget* createDialogPartsPage(GalleryWindow* window);
QWidget* createParentsPage(GalleryWindow* window);
QWidget* createHudPage(GalleryWindow* window);
QWidget* createPresetsPage(GalleryWindow* window);
QWidget* createVoicePage(GalleryWindow* window);
QWidget* createXmlEditorPage(GalleryWindow* window);

// The gallery's preset file, below QStandardPaths::AppDataLocation (made when missing).
QString galleryPresetFile();

// A bold caption for a group of controls, shared by the pages.
QWidget* createSectionTitle(const QString& text, QWidget* parent);
