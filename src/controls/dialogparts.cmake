vw_add_sources(VorlaneWidgets
    wid_layoutsetup_p.h
    wid_gridlayout.h wid_gridlayout.cpp
    wid_hboxlayout.h wid_hboxlayout.cpp
    wid_vboxlayout.h wid_vboxlayout.cpp
    wid_util.h wid_util.cpp wid_colorroles.cpp
    wid_okcancelbuttons.h wid_okcancelbuttons.cpp
    wid_okcancelapplybuttons.h wid_okcancelapplybuttons.cpp
    wid_collapsebutton.h wid_collapsebutton.cpp
    wid_plusminusbuttons.h wid_plusminusbuttons.cpp
    wid_separator.h wid_separator.cpp
    wid_tabwidget.h wid_tabwidget.cpp
    wid_standardlocaledoublevalidator.h wid_standardlocaledoublevalidator.cpp
    wid_doublevalidator.h wid_doublevalidator.cpp
    wid_intvalidator.h wid_intvalidator.cpp
    wid_axiscaptions_p.h wid_axiscaptions.cpp
    wid_squarewidgetparent.h wid_squarewidgetparent.cpp
    wid_axiswidgetparent.h wid_axiswidgetparent.cpp)
