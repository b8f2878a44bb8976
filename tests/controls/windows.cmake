# Windows: the self-scaling dialog, the check box, the event manager and the
# HUD. Activation and modality need a real window system: those run under Xvfb.
vw_add_test(tst_wid_dialog SOURCES tst_wid_dialog.cpp)
vw_add_test(tst_wid_eventmanager SOURCES tst_wid_eventmanager.cpp XVFB)
vw_add_test(tst_wid_hudwidget SOURCES tst_wid_hudwidget.cpp XVFB)
