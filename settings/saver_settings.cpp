/* The two switches of control.ini, in memory and on disk. */
#include "settings/settings_store.h"

WORD soundOn;
WORD pwProtected;

void ReadSaverSettings(void)
{
    soundOn = GetPrivateProfileInt(saverSection, SOUND_KEY, 1, iniFile);
    pwProtected = GetPrivateProfileInt(saverSection, pwProtectedKey, 0, iniFile);
}

BOOL WriteSaverSetting(LPCSTR section, LPCSTR key, WORD value)
{
    char text[SETTING_TEXT_BYTES];

    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, iniFile);
}
