vw_add_test(tst_wid_util SOURCES tst_wid_util.cpp)
