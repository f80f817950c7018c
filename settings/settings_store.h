/* The settings store: control.ini's switches, the string-table texts the
 * module keeps in memory, and the saver's title.
 *
 * control.ini (iniFile):
 *   [saverSection]     Sound        0 = off, anything else on; default 1
 *                      PWProtected  0 = off, anything else on; default 0
 *   [passwordSection]  Password     the encoded password; default ""
 */
#ifndef KORVANE_SETTINGS_STORE_H
#define KORVANE_SETTINGS_STORE_H

#include "windows.h"

/* Buffer sizes in bytes, the terminating NUL included. */
#define PW_PROTECTED_KEY_BYTES         22
#define INI_FILE_BYTES                 13
#define PASSWORD_SECTION_BYTES         22
#define PASSWORD_KEY_BYTES             16
#define PASSWORD_MISMATCH_BYTES        255
#define CHANGE_PASSWORD_CAPTION_BYTES  30
#define BAD_OLD_PASSWORD_BYTES         255
#define SAVER_SECTION_BYTES            40
#define NO_HELP_MEMORY_BYTES           255
#define HELP_FILE_BYTES                13
#define SETTINGS_UNREADABLE_BYTES      80
#define SETTINGS_NOT_SAVED_BYTES       255
#define PASSWORD_NOT_SAVED_BYTES       255
#define SAVER_TITLE_BYTES              40
#define SETTING_TEXT_BYTES             40

/* The key of the sound switch is fixed; it is not in the string table. */
#define SOUND_KEY "Sound"

extern char pwProtectedKey[PW_PROTECTED_KEY_BYTES];
extern char iniFile[INI_FILE_BYTES];
extern char passwordSection[PASSWORD_SECTION_BYTES];
extern char passwordKey[PASSWORD_KEY_BYTES];
extern char passwordMismatchText[PASSWORD_MISMATCH_BYTES];
extern char changePasswordCaption[CHANGE_PASSWORD_CAPTION_BYTES];
extern char badOldPasswordText[BAD_OLD_PASSWORD_BYTES];
/* Loaded by WinMain before either mode runs; names this saver's section and
 * the registered help message. */
extern char saverSection[SAVER_SECTION_BYTES];
extern char noHelpMemoryText[NO_HELP_MEMORY_BYTES];
extern char helpFile[HELP_FILE_BYTES];
extern char settingsUnreadableText[SETTINGS_UNREADABLE_BYTES];
extern char settingsNotSavedText[SETTINGS_NOT_SAVED_BYTES];
extern char passwordNotSavedText[PASSWORD_NOT_SAVED_BYTES];

extern char saverTitle[SAVER_TITLE_BYTES];

extern WORD soundOn;
extern WORD pwProtected;

/* Fills every string buffer except saverSection from the string table. */
void LoadSaverStrings(void);
/* soundOn and pwProtected from control.ini; needs the strings loaded. */
void ReadSaverSettings(void);
/* Writes value as unsigned decimal text under key in section; FALSE when
 * control.ini could not be written. */
BOOL WriteSaverSetting(LPCSTR section, LPCSTR key, WORD value);

#endif
