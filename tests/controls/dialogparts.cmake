vw_add_test(tst_wid_util SOURCES tst_wid_util.cpp)
# The Tab-key test needs window activation.
vw_add_test(tst_wid_okcancelbuttons SOURCES tst_wid_okcancelbuttons.cpp XVFB)
vw_add_test(tst_wid_validators SOURCES tst_wid_validators.cpp)
vw_add_test(tst_wid_layouts SOURCES tst_wid_layouts.cpp)
vw_add_test(tst_wid_separator SOURCES tst_wid_separator.cpp)
vw_add_test(tst_wid_widgetparents SOURCES tst_wid_widgetparents.cpp)
