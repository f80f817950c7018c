/* Resource and control identifiers shared by spin_demo.rc and the demo. */
#ifndef KORVANE_SPIN_DEMO_IDS_H
#define KORVANE_SPIN_DEMO_IDS_H

#define DLG_SPIN_DEMO 100

/* The platform's, for the resource script (windows.h has them for code). */
#ifndef IDOK
#define IDOK 1
#endif

#define ID_VALUE_LABEL 101
#define ID_VALUE       102
#define ID_SPIN        103
#define ID_LIMITS_TEXT 104
#define ID_HOW_TEXT    105

#endif
