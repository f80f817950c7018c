/* The spin-arrow demo: a dialog with a number that a spin arrow steps
 * between two limits. */
#ifndef KORVANE_SPIN_DEMO_H
#define KORVANE_SPIN_DEMO_H

#include "demo/spin_demo/spin_demo_report.h"
#include "windows.h"

#define SPIN_DEMO_START_VALUE 50
#define SPIN_DEMO_UPPER_LIMIT 100
#define SPIN_DEMO_LOWER_LIMIT 0
#define SPIN_DEMO_LINE_STEP 1
#define SPIN_DEMO_PAGE_STEP 10
#define SPIN_DEMO_MAX_CHARS 6

extern "C" {
BOOL CALLBACK SPINDEMODIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

#endif
