/* The texts of the string table, loaded once per mode into fixed buffers. */
#include "settings/settings_store.h"
#include "shell/saver_shell.h"
#include "resource_ids.h"

char pwProtectedKey[PW_PROTECTED_KEY_BYTES];
char iniFile[INI_FILE_BYTES];
char passwordSection[PASSWORD_SECTION_BYTES];
char passwordKey[PASSWORD_KEY_BYTES];
char passwordMismatchText[PASSWORD_MISMATCH_BYTES];
char changePasswordCaption[CHANGE_PASSWORD_CAPTION_BYTES];
char badOldPasswordText[BAD_OLD_PASSWORD_BYTES];
char saverSection[SAVER_SECTION_BYTES];
char noHelpMemoryText[NO_HELP_MEMORY_BYTES];
char helpFile[HELP_FILE_BYTES];
char settingsUnreadableText[SETTINGS_UNREADABLE_BYTES];
char settingsNotSavedText[SETTINGS_NOT_SAVED_BYTES];
char passwordNotSavedText[PASSWORD_NOT_SAVED_BYTES];

char saverTitle[SAVER_TITLE_BYTES] = "Korvane";

void LoadSaverStrings(void)
{
    LoadString(saverInstance, STR_PW_PROTECTED_KEY, pwProtectedKey, PW_PROTECTED_KEY_BYTES);
    LoadString(saverInstance, STR_INI_FILE, iniFile, INI_FILE_BYTES);
    LoadString(saverInstance, STR_PASSWORD_SECTION, passwordSection, PASSWORD_SECTION_BYTES);
    LoadString(saverInstance, STR_PASSWORD_KEY, passwordKey, PASSWORD_KEY_BYTES);
    LoadString(saverInstance, STR_PASSWORD_MISMATCH, passwordMismatchText, PASSWORD_MISMATCH_BYTES);
    LoadString(saverInstance, STR_CHANGE_PASSWORD_CAPTION, changePasswordCaption,
               CHANGE_PASSWORD_CAPTION_BYTES);
    LoadString(saverInstance, STR_BAD_OLD_PASSWORD, badOldPasswordText, BAD_OLD_PASSWORD_BYTES);
    LoadString(saverInstance, STR_HELP_FILE, helpFile, HELP_FILE_BYTES);
    LoadString(saverInstance, STR_NO_HELP_MEMORY, noHelpMemoryText, NO_HELP_MEMORY_BYTES);
    LoadString(saverInstance, STR_SETTINGS_UNREADABLE, settingsUnreadableText, SETTINGS_UNREADABLE_BYTES);
    LoadString(saverInstance, STR_SETTINGS_NOT_SAVED, settingsNotSavedText, SETTINGS_NOT_SAVED_BYTES);
    LoadString(saverInstance, STR_PASSWORD_NOT_SAVED, passwordNotSavedText, PASSWORD_NOT_SAVED_BYTES);
}
