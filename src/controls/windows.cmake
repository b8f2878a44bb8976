# Windows: the self-scaling dialog, the check box, the event manager and the
# HUD that follows it.
vw_add_sources(VorlaneWidgets
    wid_dialog.h wid_dialog.cpp
    wid_checkbox.h wid_checkbox.cpp
    wid_eventmanager.h wid_eventmanager.cpp
    wid_hudwidget.h wid_hudwidget.cpp)
