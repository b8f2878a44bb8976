# Windows: the self-scaling dialog, the check box, the event manager and the
# HUD. Activation and modality need a real window system: those run under Xvfb.
vw_add_test(tst_wid_dialog SOURCES tst_wid_dialog.cpp)
vw_add_test(tst_wid_eventmanager SOURCES tst_wid_eventmanager.cpp XVFB)
vw_add_test(tst_wid_hudwidget SOURCES tst_wid_hudwidget.cpp XVFB)

# The gallery example's window, built from its sources: pages, the run-time
# style switch and the screenshots the gallery writes.
set(vw_gallery_dir "${PROJECT_SOURCE_DIR}/examples/gallery")
file(GLOB vw_gallery_pages CONFIGURE_DEPENDS "${vw_gallery_dir}/page_*.cpp")
vw_add_test(tst_gallery SOURCES tst_gallery.cpp
    "${vw_gallery_dir}/gallerywindow.h" "${vw_gallery_dir}/gallerywindow.cpp" ${vw_gallery_pages})
target_include_directories(tst_gallery PRIVATE "${vw_gallery_dir}")
