/* What the demo's host does with each step the dialog took (the code, the
 * value shown after it and StepSpinValue's status) and with the value that
 * OK accepted. The program prints them; tests record them. Plain types: the
 * host does not see windows.h. */
#ifndef KORVANE_SPIN_DEMO_REPORT_H
#define KORVANE_SPIN_DEMO_REPORT_H

void ReportSpinStep(unsigned code, int value, int status);
void ReportSpinResult(int value);

#endif
