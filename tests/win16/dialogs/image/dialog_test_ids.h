/* Ids of the dialog manager's test templates, shared by the .rc and the tests. */
#ifndef DIALOG_TEST_IDS_H
#define DIALOG_TEST_IDS_H

#define DLG_TEST          100
#define DLG_TEST_EXTENDED 101
#define DLG_DAMAGED       102
#define DLG_UNKNOWN_CLASS 103
#define DLG_VISIBLE       104
#define DLG_KEYWORDS      105

#define ID_NAME_LABEL 200
#define ID_NAME       201
#define ID_OPTIONS    202
#define ID_SOUND      203
#define ID_LOUD       204
#define ID_DISABLED   205
#define ID_APPLY      206
#define ID_COUNT_LABEL 207
#define ID_COUNT      208
#define ID_ICON       209

#endif
