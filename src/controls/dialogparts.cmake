vw_add_sources(VorlaneWidgets
    wid_gridlayout.h wid_gridlayout.cpp
    wid_hboxlayout.h wid_hboxlayout.cpp
    wid_vboxlayout.h wid_vboxlayout.cpp
    wid_util.h wid_util.cpp)
