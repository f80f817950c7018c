/* Resource, control and timer identifiers shared by korvane.rc and the module. */
#ifndef KORVANE_RESOURCE_IDS_H
#define KORVANE_RESOURCE_IDS_H

#define ICON_SAVER 100

#define STR_PW_PROTECTED_KEY        1000
#define STR_INI_FILE                1001
#define STR_PASSWORD_SECTION        1002
#define STR_PASSWORD_KEY            1003
#define STR_PASSWORD_MISMATCH       1004
#define STR_CHANGE_PASSWORD_CAPTION 1005
#define STR_BAD_OLD_PASSWORD        1006
#define STR_SETTINGS_SECTION        1007
#define STR_NO_HELP_MEMORY          1008
#define STR_HELP_FILE               1009
#define STR_SETTINGS_UNREADABLE     1010
#define STR_SETTINGS_NOT_SAVED      1011
#define STR_PASSWORD_NOT_SAVED      1012

#define DLG_CHANGE_PASSWORD  2000
#define DLG_PASSWORD_PROMPT  2001
#define DLG_INVALID_PASSWORD 2002
#define DLG_CONFIGURE        2003

/* The platform's command ids, for the resource script. */
#ifndef IDOK
#define IDOK     1
#define IDCANCEL 2
#endif

#define ID_OLD_PASSWORD_LABEL    100
#define ID_NEW_PASSWORD_LABEL    101
#define ID_RETYPE_PASSWORD_LABEL 102
#define ID_PROMPT_LABEL          103
#define ID_OLD_PASSWORD          104
#define ID_NEW_PASSWORD          105
#define ID_RETYPE_PASSWORD       106
#define ID_SOUND_ON              106
#define ID_PROMPT_PASSWORD       107
#define ID_ALERT_ICON            108
#define ID_PW_PROTECTED          108
#define ID_SET_PASSWORD          109
#define ID_PASSWORD_HELP         109
#define ID_CONFIGURE_HELP        110
/* The prompt's line saying that the settings could not be read; made by the
 * prompt itself, not by its template. */
#define ID_SETTINGS_UNREADABLE   111

#define PASSWORD_HELP_CONTEXT 9000

#endif
