# Tests of the printed commissioning sheet: the PDF read back by poppler's tools (pdftotext,
# pdfinfo, pdffonts), in English and in Chinese.
quorvex_add_tests(sheet_tests SOURCES test_sheet.cpp test_sheet_chinese.cpp
    LIBS quorvex_sheet quorvex_i18n)
