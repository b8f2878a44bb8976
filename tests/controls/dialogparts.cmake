vw_add_test(tst_wid_util SOURCES tst_wid_util.cpp)
# The Tab-key test needs window activation.
vw_add_test(tst_wid_okcancelbuttons SOURCES tst_wid_okcancelbuttons.cpp XVFB)
